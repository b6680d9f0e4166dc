/*
 * Runs the lesson as a state machine: Entry, four instructions that each wait and then play a
 * stretch of one shared replay, the player's turn, and Normal, where landings are counted.
 * EnterState sets up a state's panels and flags, RunCurrentState decides when to leave it, and
 * ExitState undoes what must not outlast it. The replay is paused between instructions and stopped
 * after the last, so their order matters. In Normal the landing event leads through
 * HandleJumpSuccess to MarkTrick, which requests the end through mNextState.
 */
#include "game/Tutorials/Tutorial_AdvancedJumping.h"

#include "engine/core/Log.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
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
    // Set before Entry is requested, so a state left from an earlier run is not taken for the one
    // being exited.
    mState = mNextState = AdvancedJumpingState::None;
    // An interface of another type is logged and leaves mUI null. The lesson still runs then,
    // without its panels, which is why uses of mUI test it or pass it on as possibly null.
    mUI = dynamic_cast<Tutorial_AdvancedJumping_UI*>(pUIManager.Get());
    if (pUIManager && !mUI) eng::log::Error("lesson", "Advanced jumping lesson has another interface");
    mExplained.reset();
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(AdvancedJumpingState::Entry);
}

// Covers a lesson disabled while in Normal, whose ExitState has not run: the static event would
// otherwise keep a handler on this object.
void Tutorial_AdvancedJumping::OnDisable() {
    CharacterManager::AirTimeEndedInSuccess.Remove(this, &Tutorial_AdvancedJumping::HandleJumpSuccess);
    VZLTutorial::OnDisable();
}

// The event's height and air time are not needed; trick and take-off side come from the rider's
// jump data, which must still describe the jump just landed. Without it nothing is marked.
void Tutorial_AdvancedJumping::HandleJumpSuccess(float /*maxHeight*/, float /*airTime*/) {
    const JumpData* jump = mKiteSurfManager ? mKiteSurfManager->GetJumpData() : nullptr;
    if (!jump || !jump->TrickDescription()) {
        eng::log::Error("lesson", "A landing without its jump's trick");
        return;
    }
    MarkTrick(jump->TrickDescription()->TrickType(), jump->ToesideTakeoff());
}

// Trick and side must match together: a toeside back 360 counts, but a heelside back 360 fits no
// branch and leaves done null. Landing a trick again just sets its flag again, so repeats do no
// harm.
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
    // Only a request: Normal takes it in its own frame. Changing state here would remove the
    // landing handler while its event is still being raised.
    if (mHeelBack180Done && mHeelFront360Done && mToeBack360Done)
        mNextState = AdvancedJumpingState::TutorialEnd;
}

void Tutorial_AdvancedJumping::ShowStatePanel(AdvancedJumpingState state, bool show) {
    using UI = Tutorial_AdvancedJumping_UI;
    // Pairs each instruction with its panel once, so the panel EnterState opens is the one
    // RunCurrentState later closes. A new instruction state needs a row here.
    static constexpr StatePanel<UI> cPanels[] = {
        {AdvancedJumpingState::InstructionIntro, &UI::ShowInstructionIntroPanel},
        {AdvancedJumpingState::InstructionStraightJump, &UI::ShowInstructionStraightJumpPanel},
        {AdvancedJumpingState::InstructionNoCycle, &UI::ShowInstructionNoCyclePanel},
        {AdvancedJumpingState::InstructionNoJumps, &UI::ShowInstructionNoJumpsPanel},
    };
    ShowPanelOfState(mUI.Get(), cPanels, state, show);
}

void Tutorial_AdvancedJumping::EnterState(AdvancedJumpingState state) {
    using UI = Tutorial_AdvancedJumping_UI;
    UI* ui = mUI.Get();
    switch (state) {
        case AdvancedJumpingState::Entry:
            // Marks are cleared here and not in Normal, so tricks already landed still count when
            // Normal is entered again after a crash. The tally panel is reset alongside to agree
            // with them.
            mHeelBack180Done = mHeelFront360Done = mToeBack360Done = false;
            if (ui) ui->ResetJumpSuccessesPanel();
            EnterEntry(ui);
            break;
        case AdvancedJumpingState::InstructionIntro:
        case AdvancedJumpingState::InstructionStraightJump:
        case AdvancedJumpingState::InstructionNoCycle:
        case AdvancedJumpingState::InstructionNoJumps:
            // Each part makes its own presses, so a flag left set by the part before would
            // suppress them.
            mCycleButtonPressed1 = mCycleButtonPressed2 = mCycleButtonPressed3 = false;
            ShowStatePanel(state, true);
            if (ui && state == AdvancedJumpingState::InstructionIntro) ui->ShowTitleTextPanel(true, false);
            // With mCutsceneStarted still true from the part before, RunCurrentState would skip
            // the wait for this instruction and go straight to timing its part.
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case AdvancedJumpingState::YourTurn:
            EnterPlayersTurn();
            if (ui) ui->ShowYourTurnTextPanel(true, false);
            break;
        case AdvancedJumpingState::Normal:
            GiveControlsToPlayer();
            CharacterManager::AirTimeEndedInSuccess.Add(this, &Tutorial_AdvancedJumping::HandleJumpSuccess);
            // Failures noted before the player had control must not trigger a reset in the first
            // frame of Normal.
            ClearFailures();
            if (ui) {
                ui->ShowTitleTextPanel(false, false);
                ui->ShowJumpSuccessPanel(true, false);
            }
            break;
        case AdvancedJumpingState::ResetAfterCollision:
            EnterResetAfterCollision();
            break;
        case AdvancedJumpingState::TutorialEnd:
            EnterTutorialEnd(ui);
            break;
        case AdvancedJumpingState::Restarting:
            EnterRestarting();
            // A restart can come from different states, so the whole set is hidden without working
            // out which panels are open.
            HidePanelsNow<UI>(
                ui,
                {&UI::ShowEndTextPanel, &UI::ShowInstructionIntroPanel, &UI::ShowInstructionStraightJumpPanel,
                 &UI::ShowInstructionNoCyclePanel, &UI::ShowInstructionNoJumpsPanel,
                 &UI::ShowYourTurnTextPanel, &UI::ShowFailedTextPanel_TerrainCollision,
                 &UI::ShowFailedTextPanel_Wipeout, &UI::ShowTitleTextPanel, &UI::ShowJumpSuccessPanel});
            break;
        case AdvancedJumpingState::Skipping:
            EnterSkipping();
            break;
        default:
            break;
    }
}

// The instruction states have no case here: their panels are closed by the callback given to
// StartPart as the demonstration part begins.
void Tutorial_AdvancedJumping::ExitState(AdvancedJumpingState state) {
    Tutorial_AdvancedJumping_UI* ui = mUI.Get();
    switch (state) {
        case AdvancedJumpingState::YourTurn:
            if (ui) ui->ShowYourTurnTextPanel(false, false);
            break;
        case AdvancedJumpingState::Normal:
            // Pairs with the Add on entering Normal. Without it, landings outside Normal would
            // count and the next entry would add the handler a second time.
            CharacterManager::AirTimeEndedInSuccess.Remove(this,
                                                           &Tutorial_AdvancedJumping::HandleJumpSuccess);
            break;
        case AdvancedJumpingState::ResetAfterCollision:
            ExitResetAfterCollision(ui);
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

// The result lands in the caller's own flag, which limits each timed press to one per part.
void Tutorial_AdvancedJumping::PressCycleButton(bool& pressed) {
    // Marked only once taken: a press still held by the base is tried again next frame.
    pressed =
        PressReleaseTrickSelectorButton(TrickSelectionButton::Centre, pCycleButtonReleaseAfterTime, true);
}

void Tutorial_AdvancedJumping::RunCurrentState(float /*frameTime*/) {
    GameControlsManager* controls = mControlManager.Get();
    const bool instruction = mState == AdvancedJumpingState::InstructionIntro ||
                             mState == AdvancedJumpingState::InstructionStraightJump ||
                             mState == AdvancedJumpingState::InstructionNoCycle ||
                             mState == AdvancedJumpingState::InstructionNoJumps;
    // Until the part has started, an instruction is handled here and returns early, so the timed
    // cases below see only a running demonstration.
    if (instruction && !mCutsceneStarted) {
        if (!StartPart([this] { ShowStatePanel(mState, false); })) return;
        // The first instruction starts the replay; the later ones resume it where the previous
        // part paused it.
        if (mState == AdvancedJumpingState::InstructionIntro)
            StartDemonstration();
        else
            UnpauseReplay();
        return;
    }
    switch (mState) {
        case AdvancedJumpingState::Entry:
            RunEntry(AdvancedJumpingState::InstructionIntro);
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
            // With the defaults the presses fall at 1 s and 2 s, each held 0.25 s. The second
            // waits for the first to be taken: if that is delayed until 2.1 s, the second comes in
            // a later frame, never in the same one.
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
                // The last part stops the replay instead of pausing it, as the rider is handed to
                // the player next.
                StopReplay();
                ChangeTutorialState(AdvancedJumpingState::YourTurn);
            }
            break;
        case AdvancedJumpingState::YourTurn:
            if (mShowMeButtonPressed) ChangeTutorialState(AdvancedJumpingState::Normal);
            break;
        case AdvancedJumpingState::Normal:
            // A requested state goes first, so a failure in the same frame as the third landing
            // does not take the end away.
            if (!TakeNextState()) CheckForFailure();
            break;
        case AdvancedJumpingState::ResetAfterCollision:
            RunResetAfterCollision(mUI.Get());
            break;
        case AdvancedJumpingState::TutorialEnd:
            RunTutorialEnd();
            break;
        case AdvancedJumpingState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
}
