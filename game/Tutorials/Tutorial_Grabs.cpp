/*
 * Runs the grabs lesson as a state machine: EnterState prepares a state, RunCurrentState polls it
 * each frame and ExitState undoes what must not outlast it. Three instruction states play
 * successive stretches of one replay, pausing it between them while the next panel waits. In
 * Normal, ObserveRider marks a jump in which a grab was seen, a load clears the mark, and a clean
 * landing turns a marked jump into a medal. A first wipeout with a grab held goes through
 * ResetAfterCollision and back to Normal.
 */
#include "game/Tutorials/Tutorial_Grabs.h"

#include "engine/core/Log.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/JumpLessonSteps.h"
#include "game/Tutorials/Tutorial_Grabs_UI.h"

namespace {
// Only a wipeout with a grab held fails the lesson.
constexpr LessonFailureRow<Tutorial_Grabs_UI> cFailures[] = {
    {LessonFailure::Wipeout, FailureReport::SatDown, &Tutorial_Grabs_UI::ShowWipeoutPanel},
};
}  // namespace

void Tutorial_Grabs::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                TerrainManager* terrainManager, ReplayManager* replayManager,
                                FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    mState = GrabsTutorialState::None;
    // The cast gives null both for a missing interface and for one of another type, and only the
    // second is logged. The lesson then runs without panels, which is why mUI is tested before its
    // methods are called.
    mUI = dynamic_cast<Tutorial_Grabs_UI*>(pUIManager.Get());
    if (pUIManager && !mUI) eng::log::Error("lesson", "Grabs lesson has another interface");
    // Cleared here and not in Entry, so a restart of the lesson does not bring the wipeout
    // explanation back.
    mShownWipeoutMessage = false;
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(GrabsTutorialState::Entry);
}

void Tutorial_Grabs::OnDisable() {
    Unsubscribe();
    VZLTutorial::OnDisable();
}

// Reached on leaving Normal and again from OnDisable, so it can run when nothing is subscribed.
// Both handlers added on entering Normal must be removed here.
void Tutorial_Grabs::Unsubscribe() {
    CharacterManager::AirTimeEndedInSuccess.Remove(this, &Tutorial_Grabs::HandleJumpSuccess);
    KiteSurfManager::LoadingForJump.Remove(this, &Tutorial_Grabs::OnLoadingForJump);
}

void Tutorial_Grabs::ObserveRider(ActionState action, bool grabbing) {
    if (mState != GrabsTutorialState::Normal) return;
    if (action == ActionState::Jump && grabbing) mLastJumpHadGrab = true;
    if (action != ActionState::Wipeout) {
        // Remembers the grab from the latest frame that was not a wipeout, because the grab value
        // passed in the wipeout frame itself is not used. For example, a Jump frame with grabbing
        // true followed by a Wipeout frame with grabbing false still counts as a wipeout with a
        // grab held.
        mWipeoutWhenGrabbingBoard = grabbing;
    } else if (mWipeoutWhenGrabbingBoard && !mShownWipeoutMessage) {
        // Only the first is the lesson's: later ones are the coordinator's alone.
        Fail(cFailures, LessonFailure::Wipeout);
        // Must follow Fail: entering ResetAfterCollision logs an error if no failure is recorded,
        // and its panel is chosen from that record.
        ChangeTutorialState(GrabsTutorialState::ResetAfterCollision);
    }
}

// A new load starts a new jump, so a grab from an earlier jump that never reached a clean landing
// cannot earn a medal for this one.
void Tutorial_Grabs::OnLoadingForJump(float /*popScore*/, bool /*withinBoundary*/) {
    mLastJumpHadGrab = false;
}

void Tutorial_Grabs::HandleJumpSuccess(float /*maxHeight*/, float /*airTime*/) {
    if (mLastJumpHadGrab) {
        ++mNumSuccessfulGrabs;
        if (Tutorial_Grabs_UI* ui = mUI.Get()) ui->UpdateGrabSuccesses(mNumSuccessfulGrabs);
    }
    // Spends the mark, so a second landing without a new grab adds nothing. With two grabs
    // counted, a marked landing makes three and 3 >= 3 ends the lesson; an unmarked one leaves the
    // count at two and the rider in Normal.
    mLastJumpHadGrab = false;
    if (mNumSuccessfulGrabs >= cGrabsToLand) ChangeTutorialState(GrabsTutorialState::TutorialEnd);
}

void Tutorial_Grabs::ShowStatePanel(GrabsTutorialState state, bool show) {
    using UI = Tutorial_Grabs_UI;
    // States without a row here have no instruction panel; their panels are handled directly in
    // EnterState and ExitState.
    static constexpr StatePanel<UI> cPanels[] = {
        {GrabsTutorialState::InstructionIntro, &UI::ShowInstructionIntroPanel},
        {GrabsTutorialState::InstructionButtons, &UI::ShowInstructionButtonsPanel},
        {GrabsTutorialState::InstructionNoGrabs, &UI::ShowInstructionNoGrabsPanel},
    };
    ShowPanelOfState(mUI.Get(), cPanels, state, show);
}

void Tutorial_Grabs::EnterState(GrabsTutorialState state) {
    Tutorial_Grabs_UI* ui = mUI.Get();
    switch (state) {
        case GrabsTutorialState::Entry:
            // Reset in Entry and not in Normal, so medals survive a wipeout and are lost only when
            // the lesson begins again.
            mNumSuccessfulGrabs = 0;
            EnterEntry(ui);
            break;
        case GrabsTutorialState::InstructionIntro:
        case GrabsTutorialState::InstructionButtons:
        case GrabsTutorialState::InstructionNoGrabs:
            // These three record which scripted presses have been made. Each part starts with them
            // cleared so that its own presses are made once.
            mGrabButtonPressed = mGrabsCycleButtonPressed = mNoGrabsCycleButtonPressed = false;
            ShowStatePanel(state, true);
            if (ui && state == GrabsTutorialState::InstructionIntro) ui->ShowTitleTextPanel(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case GrabsTutorialState::YourTurn:
            EnterPlayersTurn();
            if (ui) ui->ShowYourTurnTextPanel(true, false);
            break;
        case GrabsTutorialState::Normal:
            GiveControlsToPlayer();
            if (ui) {
                ui->ShowTitleTextPanel(false, false);
                // The count is written before the panel appears, so a rider returning after a
                // wipeout sees the medals already earned.
                ui->UpdateGrabSuccesses(mNumSuccessfulGrabs);
                ui->ShowGrabsSuccessPanel(true, false);
            }
            CharacterManager::AirTimeEndedInSuccess.Add(this, &Tutorial_Grabs::HandleJumpSuccess);
            KiteSurfManager::LoadingForJump.Add(this, &Tutorial_Grabs::OnLoadingForJump);
            // Forgets what was seen before this turn; a stale grab flag could otherwise make the
            // first wipeout frame count as a grab failure.
            mLastJumpHadGrab = mWipeoutWhenGrabbingBoard = false;
            ClearFailures();
            break;
        case GrabsTutorialState::ResetAfterCollision:
            if (!AnyFailure()) eng::log::Error("lesson", "How did we get here?");
            mShownFailedMessage = false;
            mShowMeButtonPressed = false;
            break;
        case GrabsTutorialState::TutorialEnd:
            EnterTutorialEnd(ui);
            break;
        case GrabsTutorialState::Restarting:
            EnterRestarting();
            HidePanelsNow<Tutorial_Grabs_UI>(
                ui, {&Tutorial_Grabs_UI::ShowEndTextPanel, &Tutorial_Grabs_UI::ShowInstructionIntroPanel,
                     &Tutorial_Grabs_UI::ShowInstructionButtonsPanel,
                     &Tutorial_Grabs_UI::ShowInstructionNoGrabsPanel,
                     &Tutorial_Grabs_UI::ShowYourTurnTextPanel, &Tutorial_Grabs_UI::ShowTitleTextPanel,
                     &Tutorial_Grabs_UI::ShowGrabsSuccessPanel, &Tutorial_Grabs_UI::ShowWipeoutPanel});
            break;
        case GrabsTutorialState::Skipping:
            EnterSkipping();
            mSkipButtonPressed = false;
            break;
        default:
            break;
    }
}

void Tutorial_Grabs::ExitState(GrabsTutorialState state) {
    Tutorial_Grabs_UI* ui = mUI.Get();
    switch (state) {
        case GrabsTutorialState::YourTurn:
            if (ui) ui->ShowYourTurnTextPanel(false, false);
            break;
        case GrabsTutorialState::Normal:
            Unsubscribe();
            break;
        case GrabsTutorialState::ResetAfterCollision:
            // Hides the panel on leaving, whether or not it was shown during this reset.
            ShowFailurePanel(ui, cFailures, false);
            break;
        case GrabsTutorialState::TutorialEnd:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case GrabsTutorialState::Restarting:
            ExitRestarting();
            break;
        case GrabsTutorialState::Skipping:
            ExitSkipping();
            // Cleared on entry and on exit, so a skip press made while the skip is under way does
            // not carry over into the next state.
            mSkipButtonPressed = false;
            break;
        default:
            break;
    }
}

void Tutorial_Grabs::RunCurrentState(float /*frameTime*/) {
    GameControlsManager* controls = mControlManager.Get();
    const bool instruction = mState == GrabsTutorialState::InstructionIntro ||
                             mState == GrabsTutorialState::InstructionButtons ||
                             mState == GrabsTutorialState::InstructionNoGrabs;
    // Until the part has started, nothing below runs, so no scripted button press is made while
    // the panel is still being read. The callback hides the panel of the current state.
    if (instruction && !mCutsceneStarted) {
        if (!StartPart([this] { ShowStatePanel(mState, false); })) return;
        // The first part starts the replay, and the later two resume it from where the previous
        // part paused it.
        if (mState == GrabsTutorialState::InstructionIntro)
            StartDemonstration();
        else
            UnpauseReplay();
        return;
    }
    // A press is marked made only once the base took it: the grab press is due with the centre press
    // and follows it once the centre button is released.
    const auto press = [this](bool& made, TrickSelectionButton button, float hold, bool performFunction) {
        if (!made) made = PressReleaseTrickSelectorButton(button, hold, performFunction);
    };
    switch (mState) {
        case GrabsTutorialState::Entry:
            RunEntry(GrabsTutorialState::InstructionIntro);
            break;
        case GrabsTutorialState::InstructionIntro:
            jump_lesson::HoldTrickButtonWhileLoading(*this, controls, TrickSelectionButton::BottomLeft);
            if (mStateTimer > pInstructionIntroCutsceneTime) {
                PauseReplay();
                ChangeTutorialState(GrabsTutorialState::InstructionButtons);
            }
            break;
        case GrabsTutorialState::InstructionButtons:
            // The end of the part is tested before the presses, so no new press begins in the
            // frame that leaves the state.
            if (mStateTimer > pInstructionButtonsCutsceneTime) {
                PauseReplay();
                ChangeTutorialState(GrabsTutorialState::InstructionNoGrabs);
                break;
            }
            // With the default times both presses fall due at 0.5 s. The centre press goes first
            // and is held for 0.15 s, so the grab press is taken at about 0.65 s. Swapping the two
            // calls would press the grab button before the selector has cycled.
            if (mStateTimer > pInstructionGrabsCycleButtonPressTime)
                press(mGrabsCycleButtonPressed, TrickSelectionButton::Centre, pCycleButtonReleaseAfterTime,
                      true);
            if (mStateTimer > pInstructionGrabButtonPressTime)
                press(mGrabButtonPressed, TrickSelectionButton::MiddleRight, pInstructionGrabButtonHoldTime,
                      false);
            jump_lesson::HoldTrickButtonWhileLoading(*this, controls, TrickSelectionButton::MiddleLeft);
            break;
        case GrabsTutorialState::InstructionNoGrabs:
            if (mStateTimer > pInstructionNoGrabsCutsceneTime) {
                // The last part stops the replay instead of pausing it, since the player rides
                // next and no later part resumes it.
                StopReplay();
                ChangeTutorialState(GrabsTutorialState::YourTurn);
                break;
            }
            if (mStateTimer > pInstructionNoGrabsCycleButtonPressTime)
                press(mNoGrabsCycleButtonPressed, TrickSelectionButton::Centre, pCycleButtonReleaseAfterTime,
                      true);
            jump_lesson::HoldTrickButtonWhileLoading(*this, controls, TrickSelectionButton::MiddleLeft);
            break;
        case GrabsTutorialState::YourTurn:
            if (mShowMeButtonPressed) ChangeTutorialState(GrabsTutorialState::Normal);
            break;
        case GrabsTutorialState::Normal:
            if (const KiteSurfManager* coordinator = mKiteSurfManager.Get())
                ObserveRider(coordinator->CurrentActionState(), coordinator->RiderIsGrabbingBoard());
            break;
        case GrabsTutorialState::ResetAfterCollision:
            RunResetAfterCollision();
            break;
        case GrabsTutorialState::TutorialEnd:
            RunTutorialEnd();
            break;
        case GrabsTutorialState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
}

// Works over several frames. Nothing happens until the rider is back; then the first pass shows
// the panel and sets both flags, and later passes wait for the button. Testing mShownFailedMessage
// first matters, because mShownWipeoutMessage is already true while the panel is up and would
// otherwise send the rider straight on to Normal.
void Tutorial_Grabs::RunResetAfterCollision() {
    if (!RiderIsBack()) return;
    if (mShownFailedMessage) {
        if (mShowMeButtonPressed) ChangeTutorialState(GrabsTutorialState::Normal);
    } else if (!mShownWipeoutMessage && AnyFailure()) {
        mForceNeutralBar = true;
        ShowFailurePanel(mUI.Get(), cFailures, true);
        mShownWipeoutMessage = mShownFailedMessage = true;
    } else {
        ChangeTutorialState(GrabsTutorialState::Normal);
    }
}
