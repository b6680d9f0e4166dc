#include "game/Tutorials/Tutorial_AdvancedJumping.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/JumpLessonSteps.h"
#include "game/Tutorials/Tutorial_AdvancedJumping_UI.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/JumpData.h"

void Tutorial_AdvancedJumping::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                          KiteSurfManager* kiteSurfManager,
                                          GameControlsManager* controlsManager,
                                          TerrainManager* terrainManager, ReplayManager* replayManager,
                                          FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    mState = mNextState = AdvancedJumpingState::None;
    mUI = dynamic_cast<Tutorial_AdvancedJumping_UI*>(pUIManager.Get());
    if (pUIManager && !mUI) eng::log::Error("lesson", "Advanced jumping lesson has another interface");
    mShownCrashTerrainMessage = mShownWipeoutMessage = false;
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(AdvancedJumpingState::Entry);
}

void Tutorial_AdvancedJumping::Cleanup() {
    VZLTutorial::Cleanup();
    ChangeTutorialState(AdvancedJumpingState::None);
}

void Tutorial_AdvancedJumping::OnDisable() {
    CharacterManager::AirTimeEndedInSuccess.Remove(this, &Tutorial_AdvancedJumping::HandleJumpSuccess);
    VZLTutorial::OnDisable();
}

void Tutorial_AdvancedJumping::RunTutorialState() {
    RunState(eng::Time::DeltaTime());
}

void Tutorial_AdvancedJumping::RunState(float frameTime) {
    RunBaseServices(frameTime);
    RunCurrentState();
    mStateTimer += frameTime;
}

void Tutorial_AdvancedJumping::RestartTutorial() {
    VZLTutorial::RestartTutorial();
    ChangeTutorialState(AdvancedJumpingState::Restarting);
}

void Tutorial_AdvancedJumping::SkipReplay() {
    VZLTutorial::SkipReplay();
    ShowBarTouch(false, true);
}

void Tutorial_AdvancedJumping::HandleJumpSuccess(float /*maxHeight*/, float /*airTime*/) {
    const JumpData* jump = mKiteSurfManager ? mKiteSurfManager->GetJumpData() : nullptr;
    if (!jump || !jump->TrickDescription()) {
        eng::log::Error("lesson", "A landing without its jump's trick");
        return;
    }
    MarkTrick(jump->TrickDescription()->TrickType(), jump->ToesideTakeoff());
}

void Tutorial_AdvancedJumping::MarkTrick(AirTrickType trick, bool toeside) {
    bool* done = nullptr;
    if (toeside && trick == AirTrickType::BACK_360)
        done = &mToeBack360Done;
    else if (!toeside && trick == AirTrickType::BACK_180)
        done = &mHeelBack180Done;
    else if (!toeside && trick == AirTrickType::FRONT_360)
        done = &mHeelFront360Done;
    if (!done) return;
    *done = true;
    if (Tutorial_AdvancedJumping_UI* ui = mUI.Get()) ui->UpdateJumpSuccessesForSuccessfulJump(trick, toeside);
    if (mHeelBack180Done && mHeelFront360Done && mToeBack360Done)
        mNextState = AdvancedJumpingState::TutorialEnd;
}

void Tutorial_AdvancedJumping::ChangeTutorialState(AdvancedJumpingState next) {
    if (next == mState) return;
    ExitState(mState);
    mState = next;
    mNextState = AdvancedJumpingState::None;
    mStateTimer = 0.0f;
    EnterState(next);
}

void Tutorial_AdvancedJumping::ShowStatePanel(AdvancedJumpingState state, bool show) {
    Tutorial_AdvancedJumping_UI* ui = mUI.Get();
    if (!ui) return;
    switch (state) {
        case AdvancedJumpingState::InstructionIntro:
            ui->ShowInstructionIntroPanel(show, false);
            break;
        case AdvancedJumpingState::InstructionStraightJump:
            ui->ShowInstructionStraightJumpPanel(show, false);
            break;
        case AdvancedJumpingState::InstructionNoCycle:
            ui->ShowInstructionNoCyclePanel(show, false);
            break;
        case AdvancedJumpingState::InstructionNoJumps:
            ui->ShowInstructionNoJumpsPanel(show, false);
            break;
        default:
            break;
    }
}

void Tutorial_AdvancedJumping::EnterState(AdvancedJumpingState state) {
    Tutorial_AdvancedJumping_UI* ui = mUI.Get();
    switch (state) {
        case AdvancedJumpingState::Entry: {
            mHeelBack180Done = mHeelFront360Done = mToeBack360Done = false;
            const Pallix* profile = Pallix::instance();
            if (ui) {
                ui->ResetJumpSuccessesPanel();
                ui->InitialiseTutorialPanels(profile && profile->LastTutorialWatched() >= mID);
            }
            mCutsceneStarted = mSkipButtonPressed = mShowMeButtonPressed = false;
            break;
        }
        case AdvancedJumpingState::InstructionIntro:
        case AdvancedJumpingState::InstructionStraightJump:
        case AdvancedJumpingState::InstructionNoCycle:
        case AdvancedJumpingState::InstructionNoJumps:
            mCycleButtonPressed1 = mCycleButtonPressed2 = mCycleButtonPressed3 = false;
            ShowStatePanel(state, true);
            if (ui && state == AdvancedJumpingState::InstructionIntro) ui->ShowTitleTextPanel(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case AdvancedJumpingState::YourTurn:
            ShowGameControls(true, false);
            ShowBarTouch(false, false);
            TutorialDemonstrationCompleted();
            if (ui) ui->ShowYourTurnTextPanel(true, false);
            mShowMeButtonPressed = false;
            break;
        case AdvancedJumpingState::Normal:
            if (mControlManager) mControlManager->EnableGameControls();
            mForceNeutralBar = false;
            CharacterManager::AirTimeEndedInSuccess.Add(this, &Tutorial_AdvancedJumping::HandleJumpSuccess);
            mFailedWipeout = mFailedTerrain = false;
            if (ui) {
                ui->ShowTitleTextPanel(false, false);
                ui->ShowJumpSuccessPanel(true, false);
            }
            break;
        case AdvancedJumpingState::ResetAfterCollision:
            if (!mFailedWipeout && !mFailedTerrain)
                eng::log::Error("lesson", "What fail message should be displayed?");
            mShownFailedMessage = false;
            mShowMeButtonPressed = false;
            break;
        case AdvancedJumpingState::TutorialEnd:
            if (ui) {
                ui->ShowEndTextPanel(true, false);
                ui->ShowTitleTextPanel(false, false);
            }
            TutorialSuccessfullyCompleted();
            mShowMeButtonPressed = false;
            mForceNeutralBar = true;
            break;
        case AdvancedJumpingState::Restarting:
            EnterRestarting();
            if (ui) {
                using Show = void (Tutorial_AdvancedJumping_UI::*)(bool, bool);
                const Show panels[] = {&Tutorial_AdvancedJumping_UI::ShowEndTextPanel,
                                       &Tutorial_AdvancedJumping_UI::ShowInstructionIntroPanel,
                                       &Tutorial_AdvancedJumping_UI::ShowInstructionStraightJumpPanel,
                                       &Tutorial_AdvancedJumping_UI::ShowInstructionNoCyclePanel,
                                       &Tutorial_AdvancedJumping_UI::ShowInstructionNoJumpsPanel,
                                       &Tutorial_AdvancedJumping_UI::ShowYourTurnTextPanel,
                                       &Tutorial_AdvancedJumping_UI::ShowFailedTextPanel_TerrainCollision,
                                       &Tutorial_AdvancedJumping_UI::ShowFailedTextPanel_Wipeout,
                                       &Tutorial_AdvancedJumping_UI::ShowTitleTextPanel,
                                       &Tutorial_AdvancedJumping_UI::ShowJumpSuccessPanel};
                for (const Show hide : panels) (ui->*hide)(false, true);
            }
            break;
        case AdvancedJumpingState::Skipping:
            EnterSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_AdvancedJumping::ExitState(AdvancedJumpingState state) {
    Tutorial_AdvancedJumping_UI* ui = mUI.Get();
    switch (state) {
        case AdvancedJumpingState::YourTurn:
            if (ui) ui->ShowYourTurnTextPanel(false, false);
            break;
        case AdvancedJumpingState::Normal:
            CharacterManager::AirTimeEndedInSuccess.Remove(this,
                                                           &Tutorial_AdvancedJumping::HandleJumpSuccess);
            break;
        case AdvancedJumpingState::ResetAfterCollision:
            if (!ui) break;
            if (mFailedTerrain)
                ui->ShowFailedTextPanel_TerrainCollision(false, false);
            else if (mFailedWipeout)
                ui->ShowFailedTextPanel_Wipeout(false, false);
            break;
        case AdvancedJumpingState::TutorialEnd:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case AdvancedJumpingState::Restarting:
            ExitRestarting();
            break;
        case AdvancedJumpingState::Skipping:
            ExitSkipping();
            mSkipButtonPressed = false;
            break;
        default:
            break;
    }
}

bool Tutorial_AdvancedJumping::StartPart() {
    if (!mShowMeButtonPressed && !mSkipButtonPressed) return false;
    ShowStatePanel(mState, false);
    if (!mShowMeButtonPressed) {
        ChangeTutorialState(AdvancedJumpingState::Skipping);
        return false;
    }
    mCutsceneStarted = true;
    mStateTimer = 0.0f;
    return true;
}

void Tutorial_AdvancedJumping::PressCycleButton(bool& pressed) {
    // Marked only once taken: a press still held by the base is tried again next frame.
    pressed =
        PressReleaseTrickSelectorButton(TrickSelectionButton::Centre, pCycleButtonReleaseAfterTime, true);
}

void Tutorial_AdvancedJumping::RunCurrentState() {
    GameControlsManager* controls = mControlManager.Get();
    const bool instruction = mState == AdvancedJumpingState::InstructionIntro ||
                             mState == AdvancedJumpingState::InstructionStraightJump ||
                             mState == AdvancedJumpingState::InstructionNoCycle ||
                             mState == AdvancedJumpingState::InstructionNoJumps;
    if (instruction && !mCutsceneStarted) {
        if (!StartPart()) return;
        if (mState == AdvancedJumpingState::InstructionIntro) {
            ShowGameControls(true, true);
            ShowBarTouch(true, false);
            mUpdateAccelerometerDisplay = true;
            PlayReplay();
        } else {
            UnpauseReplay();
        }
        return;
    }
    switch (mState) {
        case AdvancedJumpingState::Entry:
            if (controls) controls->DisableGameControls();
            ChangeTutorialState(AdvancedJumpingState::InstructionIntro);
            TutorialSessionStarted();
            break;
        case AdvancedJumpingState::InstructionIntro:
            if (mStateTimer > pInstructionIntroCutsceneTime) {
                PauseReplay();
                ChangeTutorialState(AdvancedJumpingState::InstructionStraightJump);
            } else if (!mCycleButtonPressed3 && mStateTimer > pInstructionIntroCycleButtonPressTime) {
                PressCycleButton(mCycleButtonPressed3);
            }
            break;
        case AdvancedJumpingState::InstructionStraightJump:
            if (mStateTimer > pInstructionStraightJumpCutsceneTime) {
                PauseReplay();
                ChangeTutorialState(AdvancedJumpingState::InstructionNoCycle);
                break;
            }
            if (!mCycleButtonPressed1 && mStateTimer > pInstructionStraightJumpCycleButtonPressTime1)
                PressCycleButton(mCycleButtonPressed1);
            else if (mCycleButtonPressed1 && !mCycleButtonPressed2 &&
                     mStateTimer > pInstructionStraightJumpCycleButtonPressTime2)
                PressCycleButton(mCycleButtonPressed2);
            jump_lesson::HoldTrickButtonWhileLoading(*this, controls, TrickSelectionButton::MiddleRight);
            break;
        case AdvancedJumpingState::InstructionNoCycle:
            if (mStateTimer > pInstructionNoCycleCutsceneTime) {
                PauseReplay();
                ChangeTutorialState(AdvancedJumpingState::InstructionNoJumps);
                break;
            }
            jump_lesson::HoldTrickButtonWhileLoading(*this, controls, TrickSelectionButton::MiddleLeft);
            break;
        case AdvancedJumpingState::InstructionNoJumps:
            if (mStateTimer > pInstructionNoJumpsCutsceneTime) {
                StopReplay();
                ChangeTutorialState(AdvancedJumpingState::YourTurn);
            }
            break;
        case AdvancedJumpingState::YourTurn:
            if (mShowMeButtonPressed) ChangeTutorialState(AdvancedJumpingState::Normal);
            break;
        case AdvancedJumpingState::Normal:
            RunNormal();
            break;
        case AdvancedJumpingState::ResetAfterCollision:
            RunResetAfterCollision();
            break;
        case AdvancedJumpingState::TutorialEnd:
            if (!mShowMeButtonPressed) break;
            ExitTutorial();
            ChangeTutorialState(AdvancedJumpingState::None);
            break;
        case AdvancedJumpingState::Restarting:
            if (RestartFinished()) ChangeTutorialState(AdvancedJumpingState::Entry);
            break;
        default:
            break;
    }
}

void Tutorial_AdvancedJumping::RunNormal() {
    if (mNextState != AdvancedJumpingState::None) {
        mForceNeutralBar = true;
        ChangeTutorialState(mNextState);
        return;
    }
    const ActionState action = mKiteSurfManager ? mKiteSurfManager->CurrentActionState() : ActionState::None;
    if (action == ActionState::CrashIntoTerrain) {
        mFailedTerrain = true;
        OnFail_TerrainBoundary();
        mNextState = AdvancedJumpingState::ResetAfterCollision;
    } else if (action == ActionState::Wipeout) {
        mFailedWipeout = true;
        OnFail_SatDown();
        mNextState = AdvancedJumpingState::ResetAfterCollision;
    }
}

void Tutorial_AdvancedJumping::RunResetAfterCollision() {
    if (!mKiteSurfManager || mKiteSurfManager->CurrentActionState() != ActionState::Default) return;
    Tutorial_AdvancedJumping_UI* ui = mUI.Get();
    if (mShownFailedMessage) {
        if (mShowMeButtonPressed) ChangeTutorialState(AdvancedJumpingState::Normal);
    } else if (mFailedWipeout && !mShownWipeoutMessage) {
        mForceNeutralBar = true;
        if (ui) ui->ShowFailedTextPanel_Wipeout(true, false);
        mShownWipeoutMessage = mShownFailedMessage = true;
    } else if (mFailedTerrain && !mShownCrashTerrainMessage) {
        mForceNeutralBar = true;
        if (ui) ui->ShowFailedTextPanel_TerrainCollision(true, false);
        mShownCrashTerrainMessage = mShownFailedMessage = true;
    } else {
        ChangeTutorialState(AdvancedJumpingState::Normal);
    }
}
