#include "game/Tutorials/Tutorial_FirstJumps.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Tutorial_FirstJumps_UI.h"

using UI = Tutorial_FirstJumps_UI;

namespace {
bool IsInstruction(FirstJumpState s) {
    return s >= FirstJumpState::InstructionIntro && s <= FirstJumpState::InstructionAnotherLook;
}
}  // namespace

void Tutorial_FirstJumps::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                     KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                     TerrainManager* terrainManager, ReplayManager* replayManager,
                                     FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    mState = FirstJumpState::None;
    mUI = dynamic_cast<UI*>(pUIManager.Get());
    if (pUIManager && !mUI) eng::log::Error("lesson", "First jumps lesson has another interface");
    mShownCrashTerrainMessage = mShownWipeoutMessage = false;
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(FirstJumpState::Entry);
}

void Tutorial_FirstJumps::Cleanup() {
    VZLTutorial::Cleanup();
    ChangeTutorialState(FirstJumpState::None);
}

void Tutorial_FirstJumps::RunTutorialState() {
    RunState(eng::Time::DeltaTime());
}

void Tutorial_FirstJumps::RunState(float frameTime) {
    RunBaseServices(frameTime);
    RunCurrentState();
    mStateTimer += frameTime;
}

void Tutorial_FirstJumps::RestartTutorial() {
    VZLTutorial::RestartTutorial();
    ChangeTutorialState(FirstJumpState::Restarting);
}

void Tutorial_FirstJumps::SkipReplay() {
    VZLTutorial::SkipReplay();
    ShowBarTouch(false, true);
}

void Tutorial_FirstJumps::HandleJumpSuccess(float maxHeight, float /*airTime*/) {
    if (mState != FirstJumpState::Normal) return;
    if (maxHeight > pJumpHeightForSuccess) {
        ++mNumSuccessfulJumps;
        if (UI* ui = mUI.Get()) ui->UpdateJumpSuccesses(mNumSuccessfulJumps);
    }
    // Inside the physics step: the end panel only shows and the profile is written; nothing goes.
    if (mNumSuccessfulJumps >= cJumpsToLand) ChangeTutorialState(FirstJumpState::TutorialEnd);
}

void Tutorial_FirstJumps::ShowInstructionPanel(FirstJumpState state, bool show) {
    UI* ui = mUI.Get();
    if (!ui) return;
    switch (state) {
        case FirstJumpState::InstructionIntro:
            ui->ShowInstructionIntroPanel(show, false);
            break;
        case FirstJumpState::InstructionLoadPop:
            ui->ShowInstructionLoadPopPanel(show, false);
            break;
        case FirstJumpState::InstructionSendKite:
            ui->ShowInstructionSendKitePanel(show, false);
            break;
        case FirstJumpState::InstructionInAir:
            ui->ShowInstructionInAirPanel(show, false);
            break;
        case FirstJumpState::InstructionAnotherLook:
            ui->ShowInstructionAnotherLookPanel(show, false);
            break;
        default:
            break;
    }
}

void Tutorial_FirstJumps::ChangeTutorialState(FirstJumpState next) {
    if (next == mState) return;
    ExitState(mState);
    mState = next;
    mNextState = FirstJumpState::None;
    mStateTimer = 0.0f;
    EnterState(next);
}

void Tutorial_FirstJumps::EnterState(FirstJumpState state) {
    UI* ui = mUI.Get();
    if (IsInstruction(state)) {
        ShowInstructionPanel(state, true);
        if (state == FirstJumpState::InstructionIntro && ui) ui->ShowTitleTextPanel(true, false);
        mShowMeButtonPressed = mCutsceneStarted = false;
        return;
    }
    switch (state) {
        case FirstJumpState::Entry: {
            mNumSuccessfulJumps = 0;
            const Pallix* profile = Pallix::instance();
            if (ui) ui->InitialiseTutorialPanels(profile && profile->LastTutorialWatched() >= mID);
            mCutsceneStarted = mSkipButtonPressed = mShowMeButtonPressed = false;
            break;
        }
        case FirstJumpState::YourTurn:
            ShowGameControls(true, false);
            ShowBarTouch(false, false);
            TutorialDemonstrationCompleted();
            if (ui) ui->ShowYourTurnTextPanel(true, false);
            mShowMeButtonPressed = false;
            break;
        case FirstJumpState::Normal:
            if (mControlManager) mControlManager->EnableGameControls();
            mForceNeutralBar = false;
            CharacterManager::AirTimeEndedInSuccess.Add(this, &Tutorial_FirstJumps::HandleJumpSuccess);
            mFailedWipeout = mFailedTerrain = false;
            if (ui) {
                ui->ShowTitleTextPanel(false, false);
                ui->SetJumpSuccessesTitle(pJumpHeightForSuccess);
                ui->UpdateJumpSuccesses(mNumSuccessfulJumps);
                ui->ShowJumpSuccessPanel(true, false);
            }
            break;
        case FirstJumpState::ResetAfterCollision:
            if (!mFailedWipeout && !mFailedTerrain)
                eng::log::Error("lesson", "What fail message should be displayed?");
            mShownFailedMessage = false;
            mShowMeButtonPressed = false;
            break;
        case FirstJumpState::TutorialEnd:
            if (ui) {
                ui->ShowEndTextPanel(true, false);
                ui->ShowTitleTextPanel(false, false);
            }
            TutorialSuccessfullyCompleted();
            mShowMeButtonPressed = false;
            mForceNeutralBar = true;
            break;
        case FirstJumpState::Restarting:
            EnterRestarting();
            if (ui) {
                ui->ShowEndTextPanel(false, true);
                ui->ShowInstructionIntroPanel(false, true);
                ui->ShowInstructionLoadPopPanel(false, true);
                ui->ShowInstructionSendKitePanel(false, true);
                ui->ShowInstructionInAirPanel(false, true);
                ui->ShowInstructionAnotherLookPanel(false, true);
                ui->ShowYourTurnTextPanel(false, true);
                ui->ShowJumpSuccessPanel(false, true);
                ui->ShowFailedTextPanel_TerrainCollision(false, true);
                ui->ShowFailedTextPanel_Wipeout(false, true);
                ui->ShowTitleTextPanel(false, true);
            }
            break;
        case FirstJumpState::Skipping:
            EnterSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_FirstJumps::ExitState(FirstJumpState state) {
    UI* ui = mUI.Get();
    switch (state) {
        case FirstJumpState::YourTurn:
            if (ui) ui->ShowYourTurnTextPanel(false, false);
            break;
        case FirstJumpState::Normal:
            CharacterManager::AirTimeEndedInSuccess.Remove(this, &Tutorial_FirstJumps::HandleJumpSuccess);
            break;
        case FirstJumpState::ResetAfterCollision:
            if (!ui) break;
            if (mFailedTerrain)
                ui->ShowFailedTextPanel_TerrainCollision(false, false);
            else if (mFailedWipeout)
                ui->ShowFailedTextPanel_Wipeout(false, false);
            break;
        case FirstJumpState::TutorialEnd:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case FirstJumpState::Restarting:
            ExitRestarting();
            break;
        case FirstJumpState::Skipping:
            ExitSkipping();
            mSkipButtonPressed = false;
            break;
        default:
            break;
    }
}

void Tutorial_FirstJumps::UpdatePopBarAndButton() {
    const bool loading = UpdateReplayPopBar();
    if (mControlManager)
        mControlManager->SimulateTrickSelectorButtonPress(TrickSelectionButton::BottomLeft, loading, false);
}

void Tutorial_FirstJumps::RunInstruction() {
    if (!mCutsceneStarted) {
        if (!mShowMeButtonPressed && !mSkipButtonPressed) return;
        ShowInstructionPanel(mState, false);
        if (!mShowMeButtonPressed) {
            ChangeTutorialState(FirstJumpState::Skipping);
            return;
        }
        if (mState == FirstJumpState::InstructionIntro) {
            ShowGameControls(true, true);
            ShowBarTouch(true, false);
            mUpdateAccelerometerDisplay = true;
            PlayReplay();
        } else {
            UnpauseReplay();
        }
        mCutsceneStarted = true;
        mStateTimer = 0.0f;
        return;
    }
    const struct {
        float length;
        bool loads;  // the pop bar and the held jump button follow the recorded load
        bool last;
        FirstJumpState next;
    } parts[] = {
        {pInstructionIntroCutsceneTime, false, false, FirstJumpState::InstructionLoadPop},
        {pInstructionLoadPopCutsceneTime, true, false, FirstJumpState::InstructionSendKite},
        {pInstructionSendKiteCutsceneTime, true, false, FirstJumpState::InstructionInAir},
        {pInstructionInAirCutsceneTime, false, true, FirstJumpState::YourTurn},
        {pInstructionAnotherLookCutsceneTime, true, true, FirstJumpState::YourTurn},
    };
    const auto& part = parts[static_cast<int>(mState) - static_cast<int>(FirstJumpState::InstructionIntro)];
    if (mStateTimer <= part.length) {
        if (part.loads) UpdatePopBarAndButton();
        return;
    }
    if (part.loads) {
        // A part cut mid-load must not leave the button held or the bar up over the next panel.
        HidePopBar();
        if (mControlManager)
            mControlManager->SimulateTrickSelectorButtonPress(TrickSelectionButton::BottomLeft, false, false);
    }
    if (part.last)
        StopReplay();
    else
        PauseReplay();
    ChangeTutorialState(part.next);
}

void Tutorial_FirstJumps::RunResetAfterCollision() {
    if (!mKiteSurfManager || mKiteSurfManager->CurrentActionState() != ActionState::Default) return;
    UI* ui = mUI.Get();
    if (mShownFailedMessage) {
        if (mShowMeButtonPressed) ChangeTutorialState(FirstJumpState::Normal);
    } else if (mFailedWipeout && !mShownWipeoutMessage) {
        mForceNeutralBar = true;
        if (ui) ui->ShowFailedTextPanel_Wipeout(true, false);
        mShownWipeoutMessage = mShownFailedMessage = true;
    } else if (mFailedTerrain && !mShownCrashTerrainMessage) {
        mForceNeutralBar = true;
        if (ui) ui->ShowFailedTextPanel_TerrainCollision(true, false);
        mShownCrashTerrainMessage = mShownFailedMessage = true;
    } else {
        // A kind already explained shows nothing again.
        ChangeTutorialState(FirstJumpState::Normal);
    }
}

void Tutorial_FirstJumps::RunCurrentState() {
    if (IsInstruction(mState)) {
        RunInstruction();
        return;
    }
    switch (mState) {
        case FirstJumpState::Entry:
            if (mControlManager) mControlManager->DisableGameControls();
            ChangeTutorialState(FirstJumpState::InstructionIntro);
            TutorialSessionStarted();
            break;
        case FirstJumpState::YourTurn:
            if (mShowMeButtonPressed) ChangeTutorialState(FirstJumpState::Normal);
            break;
        case FirstJumpState::Normal:
            if (mNextState != FirstJumpState::None) {
                mForceNeutralBar = true;
                ChangeTutorialState(mNextState);
            } else if (const KiteSurfManager* coordinator = mKiteSurfManager.Get()) {
                if (coordinator->CurrentActionState() == ActionState::CrashIntoTerrain) {
                    mFailedTerrain = true;
                    OnFail_TerrainBoundary();
                    mNextState = FirstJumpState::ResetAfterCollision;
                } else if (coordinator->CurrentActionState() == ActionState::Wipeout) {
                    mFailedWipeout = true;
                    OnFail_SatDown();
                    mNextState = FirstJumpState::ResetAfterCollision;
                }
            }
            break;
        case FirstJumpState::ResetAfterCollision:
            RunResetAfterCollision();
            break;
        case FirstJumpState::TutorialEnd:
            if (mShowMeButtonPressed) {
                ExitTutorial();
                ChangeTutorialState(FirstJumpState::None);
            }
            break;
        case FirstJumpState::Restarting:
            if (RestartFinished()) ChangeTutorialState(FirstJumpState::Entry);
            break;
        default:
            break;
    }
}
