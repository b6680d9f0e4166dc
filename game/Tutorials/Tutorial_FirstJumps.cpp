/*
 * Runs the first-jumps lesson as a state machine: a recorded demonstration in parts, each
 * introduced by an instruction panel, then a turn for the player in which high enough jumps are
 * counted until the lesson ends. EnterState and ExitState set up and undo a state, while
 * RunCurrentState decides when to move on. The replay is carried across the instruction states,
 * paused between parts and stopped after a last one. Jump results come through a CharacterManager
 * event that is listened to only during Normal.
 */
#include "game/Tutorials/Tutorial_FirstJumps.h"

#include "engine/core/Log.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/Tutorial_FirstJumps_UI.h"

using UI = Tutorial_FirstJumps_UI;

namespace {
// A range test, so the instruction states must stay consecutive in the enum, with InstructionIntro
// first and InstructionAnotherLook last. RunInstruction relies on the same order to index its
// table.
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
    // ExitState has no case for None, so the change to Entry below starts with nothing to undo.
    mState = FirstJumpState::None;
    // The cast gives null for an interface of another type. That is logged, and the lesson carries
    // on without its panels, which is why later uses of the pointer check it first.
    mUI = dynamic_cast<UI*>(pUIManager.Get());
    if (pUIManager && !mUI) eng::log::Error("lesson", "First jumps lesson has another interface");
    mExplained.reset();
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(FirstJumpState::Entry);
}

// Counts a landed jump only when it is strictly higher than the threshold: with
// pJumpHeightForSuccess at 2, a jump of 2.0 is ignored and one of 2.1 counts. Time in the air
// plays no part.
void Tutorial_FirstJumps::HandleJumpSuccess(float maxHeight, float /*airTime*/) {
    // Once the last needed jump has moved the lesson on, a further event must not count or end it
    // a second time.
    if (mState != FirstJumpState::Normal) return;
    if (maxHeight > pJumpHeightForSuccess) {
        ++mNumSuccessfulJumps;
        if (UI* ui = mUI.Get()) ui->UpdateJumpSuccesses(mNumSuccessfulJumps);
    }
    // Inside the physics step: the end panel only shows and the profile is written; nothing goes.
    if (mNumSuccessfulJumps >= cJumpsToLand) ChangeTutorialState(FirstJumpState::TutorialEnd);
}

void Tutorial_FirstJumps::ShowInstructionPanel(FirstJumpState state, bool show) {
    // A new instruction state needs a row here, one in RunInstruction's table and its panel in the
    // Restarting list.
    static constexpr StatePanel<UI> cPanels[] = {
        {FirstJumpState::InstructionIntro, &UI::ShowInstructionIntroPanel},
        {FirstJumpState::InstructionLoadPop, &UI::ShowInstructionLoadPopPanel},
        {FirstJumpState::InstructionSendKite, &UI::ShowInstructionSendKitePanel},
        {FirstJumpState::InstructionInAir, &UI::ShowInstructionInAirPanel},
        {FirstJumpState::InstructionAnotherLook, &UI::ShowInstructionAnotherLookPanel},
    };
    ShowPanelOfState(mUI.Get(), cPanels, state, show);
}

void Tutorial_FirstJumps::EnterState(FirstJumpState state) {
    UI* ui = mUI.Get();
    if (IsInstruction(state)) {
        ShowInstructionPanel(state, true);
        // The title stays up through the whole demonstration; entering Normal or Restarting takes
        // it down.
        if (state == FirstJumpState::InstructionIntro && ui) ui->ShowTitleTextPanel(true, false);
        // Without this, the press and start of the previous part would carry over and
        // RunInstruction would skip StartPart for this one.
        mShowMeButtonPressed = mCutsceneStarted = false;
        return;
    }
    switch (state) {
        case FirstJumpState::Entry:
            // Entry is the only state that clears the count. A rider who has landed two jumps and
            // is then reset after a collision returns to Normal with two still shown.
            mNumSuccessfulJumps = 0;
            EnterEntry(ui);
            break;
        case FirstJumpState::YourTurn:
            EnterPlayersTurn();
            if (ui) ui->ShowYourTurnTextPanel(true, false);
            break;
        case FirstJumpState::Normal:
            GiveControlsToPlayer();
            // Paired with the Remove in ExitState; each way out of Normal must pass through there,
            // or the handler stays registered.
            CharacterManager::AirTimeEndedInSuccess.Add(this, &Tutorial_FirstJumps::HandleJumpSuccess);
            ClearFailures();
            if (ui) {
                ui->ShowTitleTextPanel(false, false);
                ui->SetJumpSuccessesTitle(pJumpHeightForSuccess);
                ui->UpdateJumpSuccesses(mNumSuccessfulJumps);
                ui->ShowJumpSuccessPanel(true, false);
            }
            break;
        case FirstJumpState::ResetAfterCollision:
            EnterResetAfterCollision();
            break;
        case FirstJumpState::TutorialEnd:
            EnterTutorialEnd(ui);
            break;
        case FirstJumpState::Restarting:
            EnterRestarting();
            // Covers the panels of many states, so a restart need not know which one is up. A
            // panel left out of this list could remain over the restarted lesson.
            HidePanelsNow<UI>(
                ui, {&UI::ShowEndTextPanel, &UI::ShowInstructionIntroPanel, &UI::ShowInstructionLoadPopPanel,
                     &UI::ShowInstructionSendKitePanel, &UI::ShowInstructionInAirPanel,
                     &UI::ShowInstructionAnotherLookPanel, &UI::ShowYourTurnTextPanel,
                     &UI::ShowJumpSuccessPanel, &UI::ShowFailedTextPanel_TerrainCollision,
                     &UI::ShowFailedTextPanel_Wipeout, &UI::ShowTitleTextPanel});
            break;
        case FirstJumpState::Skipping:
            EnterSkipping();
            break;
        default:
            break;
    }
}

// Instruction states have no case here, because their panel is hidden by the callback
// RunInstruction gives to StartPart.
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
            ExitResetAfterCollision(ui);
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

// One value from the recording drives both the pop bar and the held jump button, which keeps the
// two in step.
void Tutorial_FirstJumps::UpdatePopBarAndButton() {
    const bool loading = UpdateReplayPopBar();
    if (mControlManager)
        mControlManager->SimulateTrickSelectorButtonPress(TrickSelectionButton::BottomLeft, loading, false);
}

// Works in two phases. Until StartPart returns true the instruction waits; then the replay is set
// going and later frames compare mStateTimer with the part's length.
void Tutorial_FirstJumps::RunInstruction() {
    if (!mCutsceneStarted) {
        if (!StartPart([this] { ShowInstructionPanel(mState, false); })) return;
        // The intro begins the demonstration, while the load, send-kite and in-air parts go on
        // from where the part before them paused it.
        if (mState == FirstJumpState::InstructionIntro)
            StartDemonstration();
        else
            UnpauseReplay();
        return;
    }
    // Rows must follow the enum order of the instruction states. The table is built on each call
    // because the lengths are member values.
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
    // The distance from InstructionIntro is the row: a state two places after it reads parts[2],
    // which leads to InstructionInAir.
    const auto& part = parts[static_cast<int>(mState) - static_cast<int>(FirstJumpState::InstructionIntro)];
    // With a length of 5, a timer at exactly 5.0 still plays the part and the first frame beyond
    // it ends the part.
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
    // Parts that lead to the player's turn stop the replay; the others only pause it so that the
    // next one can resume.
    if (part.last)
        StopReplay();
    else
        PauseReplay();
    ChangeTutorialState(part.next);
}

void Tutorial_FirstJumps::RunCurrentState(float /*frameTime*/) {
    if (IsInstruction(mState)) {
        RunInstruction();
        return;
    }
    switch (mState) {
        case FirstJumpState::Entry:
            RunEntry(FirstJumpState::InstructionIntro);
            break;
        case FirstJumpState::YourTurn:
            if (mShowMeButtonPressed) ChangeTutorialState(FirstJumpState::Normal);
            break;
        case FirstJumpState::Normal:
            // A state change already waiting takes this frame, so a failure is looked for only
            // when there is none.
            if (!TakeNextState()) CheckForFailure();
            break;
        case FirstJumpState::ResetAfterCollision:
            RunResetAfterCollision(mUI.Get());
            break;
        case FirstJumpState::TutorialEnd:
            RunTutorialEnd();
            break;
        case FirstJumpState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
}
