/*
 * Runs the board-starts lesson as a state machine. EnterState and ExitState set up and undo each
 * state, while RunCurrentState moves it on by button presses and by mStateTimer. Four
 * demonstration parts share one replay, which is paused while the next instruction is read, and
 * then the player rides two legs in the Normal state. Collision handlers do not change state
 * themselves: they record a crossing or a failure in mNextState, and RunNormal acts on it.
 * mGoneRight and mGoneLeft keep the legs in order and choose the line that the offscreen marker
 * points at.
 */
#include "game/Tutorials/Tutorial_BoardStarts.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Shared/Constants.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/LessonClock.h"
#include "game/Tutorials/Tutorial_BoardStarts_UI.h"

namespace {
// The riding area left before the kite crash, which it outranks.
constexpr LessonFailureRow<Tutorial_BoardStarts_UI> cFailures[] = {
    {LessonFailure::Boundary, FailureReport::TerrainBoundary,
     &Tutorial_BoardStarts_UI::ShowFailedTextPanel_Boundary},
    {LessonFailure::KiteCollision, FailureReport::KiteCollision,
     &Tutorial_BoardStarts_UI::ShowFailedTextPanel_KiteCollision},
};

// Without a profile this gives Invalid, which matches neither scheme. OnControlSettingsChanged
// then swaps nothing, and entering ParkKite falls through to the device panel.
CustomUserSetting_Options KiteControlScheme() {
    Pallix* profile = Pallix::instance();
    return profile ? profile->ControlSettings().kiteControlSetting() : CustomUserSetting_Options::Invalid;
}
}  // namespace

// Builds the finish lines, marker, riding area and replay for one run of the lesson. The base call
// comes first because the steps after it read mKiteSurfManager and pUIManager, which are not set
// here.
void Tutorial_BoardStarts::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                      KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                      TerrainManager* terrainManager, ReplayManager* replayManager,
                                      FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    mFinishLineRight = MakeFinishLine(kiterStartPos + pFinishLineOffsetRight);
    mFinishLineLeft = MakeFinishLine(kiterStartPos + pFinishLineOffsetLeft);
    mState = mNextState = BoardStartState::None;
    mGoneLeft = mGoneRight = false;
    mShowKiteTracers = true;
    // The marker starts on the right line, the first leg's target. It needs both the line and the
    // rider's transform, so it is left out if either is absent; entering Normal picks the target
    // again for each leg.
    if (eng::GameObject* right = mFinishLineRight.Get(); right && mKiteSurfManager)
        InitialiseOffscreenMarker(&right->GetTransform(), &mKiteSurfManager->RiderTransform());
    // A null mUI is tolerated: the panel calls in this class test it first, so with another
    // interface the lesson still steps through its states without its own panels.
    mUI = dynamic_cast<Tutorial_BoardStarts_UI*>(pUIManager.Get());
    if (pUIManager && !mUI) eng::log::Error("lesson", "Board starts lesson has another interface");
    // The riding area holds both lines with room to turn beyond each.
    const eng::Vector3 right = kiterStartPos + pFinishLineOffsetRight;
    const eng::Vector3 left = kiterStartPos + pFinishLineOffsetLeft;
    // The area is centred midway between the lines, and the distance between them plus the margin
    // becomes its x size. With offsets of (20, 0, 30) and (-20, 0, 30) the centre is 30 m along z
    // from the start and the width is 40 + 35 = 75 m, which leaves 17.5 m beyond each line.
    InitialiseBoundaryAtPositionWithSizeAndSpacing(
        (right + left) * 0.5f, {(right - left).Magnitude() + cBoundaryMarginX, 0.0f, cBoundarySizeZ},
        cBoundaryInnerSpacing, cBoundaryOuterSpacing);
    InitialiseReplay(cReplayPath);
    // Comes last because entering Entry uses mUI and clears the leg flags set up above.
    ChangeTutorialState(BoardStartState::Entry);
}

// Creates one line under the lesson's own transform and then places it. An unnamed template and a
// failed instantiation both end in the logged null; OnCharacterOverFinishLine needs both lines and
// ignores contacts if one is missing.
eng::GameObject* Tutorial_BoardStarts::MakeFinishLine(eng::Vector3 at) {
    eng::GameObject* line =
        pFinishLinePrefab.empty()
            ? nullptr
            : eng::Templates::Instantiate(GetGameObject().GetScene(), pFinishLinePrefab, &GetTransform());
    if (!line) {
        eng::log::Error("lesson", "Board starts lesson has no finish line template");
        return nullptr;
    }
    line->GetTransform().SetPosition(at);
    return line;
}

void Tutorial_BoardStarts::Cleanup() {
    VZLTutorial::Cleanup();
    // The lines were instantiated by this lesson, so it destroys them too. Resetting each
    // reference lets FinishLineRight and FinishLineLeft return null afterwards.
    for (eng::Ref<eng::GameObject>* line : {&mFinishLineRight, &mFinishLineLeft}) {
        if (eng::GameObject* obj = line->Get()) GetGameObject().GetScene().Destroy(obj);
        line->Reset();
    }
    ChangeTutorialState(BoardStartState::None);
}

void Tutorial_BoardStarts::OnEnable() {
    VZLTutorial::OnEnable();
    KiteManager::KiteCollidedWithTerrain.Add(this, &Tutorial_BoardStarts::OnKiteCollidedWithTerrain);
}

void Tutorial_BoardStarts::OnDisable() {
    KiteManager::KiteCollidedWithTerrain.Remove(this, &Tutorial_BoardStarts::OnKiteCollidedWithTerrain);
    // This listener is added on entering Normal and normally removed on leaving it. Removing it
    // here as well covers a lesson that is disabled in the middle of a leg.
    CharacterManager::CharacterCollidedWithTerrain.Remove(this,
                                                          &Tutorial_BoardStarts::OnCharacterOverFinishLine);
    VZLTutorial::OnDisable();
}

// Swaps the park-the-kite panel when the player changes the kite control while reading it. The
// swap happens only if the other scheme's panel is showing, so a change made in another state
// brings up no panel. Both calls are immediate, so the two texts do not fade across each other.
void Tutorial_BoardStarts::OnControlSettingsChanged(CustomUserSetting theSettingChanged) {
    VZLTutorial::OnControlSettingsChanged(theSettingChanged);
    Tutorial_BoardStarts_UI* ui = mUI.Get();
    if (ui && theSettingChanged == CustomUserSetting::KiteControl) {
        const CustomUserSetting_Options scheme = KiteControlScheme();
        if (ui->ShowingParkKiteTextPanel_TouchBar() &&
            scheme == CustomUserSetting_Options::KiteControl_Accelerometer) {
            ui->ShowParkKiteTextPanel_TouchBar(false, true);
            ui->ShowParkKiteTextPanel_Device(true, true);
        } else if (ui->ShowingParkKiteTextPanel_Device() &&
                   scheme == CustomUserSetting_Options::KiteControl_ThumbBar) {
            ui->ShowParkKiteTextPanel_TouchBar(true, true);
            ui->ShowParkKiteTextPanel_Device(false, true);
        }
    }
    RefreshClockFaceDigits();
}

void Tutorial_BoardStarts::OnControlLayoutsEnded() {
    VZLTutorial::OnControlLayoutsEnded();
    RefreshClockFaceDigits();
}

// Clears what an interrupted demonstration leaves behind: the bar touch display, the paused
// tracers and the trail already drawn. It goes through pUIManager since ShowBarTouch belongs to
// the base interface and needs no cast.
void Tutorial_BoardStarts::SkipReplay() {
    VZLTutorial::SkipReplay();
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->ShowBarTouch(false, true);
    RefreshClockFaceDigits();
    mPauseKiteTracers = false;
    ClearKiteTracers();
}

// Chooses the digits from mState, so it has to be called again after a change of control setting
// or layout. The riding, failure and skipping states pass true; the demonstration parts, the turn
// panels and the end pass false. Entry leaves the digits as they are.
void Tutorial_BoardStarts::RefreshClockFaceDigits() {
    switch (mState) {
        case BoardStartState::Entry:
            break;
        case BoardStartState::Normal:
        case BoardStartState::ResetAfterCollision:
        case BoardStartState::Skipping:
            SetClockFaceDigits(true);
            break;
        default:
            SetClockFaceDigits(false);
            break;
    }
}

// Makes the rider's present position the place a later reset returns to. Called once on entering
// Normal it fixes the start of the leg; called every frame it makes the reset point follow the
// rider.
void Tutorial_BoardStarts::SetResetPositionToRider() {
    if (KiteSurfManager* coordinator = mKiteSurfManager.Get())
        coordinator->SetTutorialCharacterResetPosition(coordinator->RiderTransform().Position());
}

// Counts a touch of either the line or one of its buoys, and only in Normal. Both lines carry the
// same tags, so the nearer one is taken as the line that was crossed: a rider 3 m from the left
// line and 40 m from the right one has crossed the left.
void Tutorial_BoardStarts::OnCharacterOverFinishLine(const eng::Collider& terrainCollider) {
    const std::string& tag = terrainCollider.Tag();
    if (mState != BoardStartState::Normal ||
        (tag != Constants::TAG_TERRAIN_FINISH_LINE && tag != Constants::TAG_TERRAIN_FINISH_LINE_BUOY))
        return;
    KiteSurfManager* coordinator = mKiteSurfManager.Get();
    const eng::GameObject* right = mFinishLineRight.Get();
    const eng::GameObject* left = mFinishLineLeft.Get();
    if (!coordinator || !right || !left) return;
    const eng::Vector3 rider = coordinator->RiderTransform().Position();
    const float toLeft = (rider - left->GetTransform().Position()).Magnitude();
    const float toRight = (rider - right->GetTransform().Position()).Magnitude();
    if (toLeft < toRight) {
        // The left line counts only after the right one. Touching it first changes nothing, and
        // neither does touching the right line again on the second leg, so repeated contacts with
        // one line are harmless.
        if (mGoneRight && !mGoneLeft) {
            mGoneLeft = true;
            mNextState = BoardStartState::End;
        }
    } else if (!mGoneRight) {  // a tie counts as the right line
        mGoneRight = true;
        mNextState = BoardStartState::YourTurnLeft;
    }
}

// A kite touching a finish line is no crash. After a leg is done a crash costs nothing, as the
// reset point is moved to the rider. During a leg it is a failure, unless leaving the riding area
// has already been recorded.
void Tutorial_BoardStarts::OnKiteCollidedWithTerrain(const std::string& colliderTag) {
    if (colliderTag == Constants::TAG_TERRAIN_FINISH_LINE) return;
    if (mState == BoardStartState::YourTurnLeft || mState == BoardStartState::End) {
        SetResetPositionToRider();
    } else if (mState == BoardStartState::Normal && !HasFailed(LessonFailure::Boundary)) {
        Fail(cFailures, LessonFailure::KiteCollision);
        // RunNormal makes the change on its next run. HasFailed is already true by then, so the
        // reset that may follow the crash is not taken for a boundary failure.
        mNextState = BoardStartState::ResetAfterCollision;
    }
}

void Tutorial_BoardStarts::EnterState(BoardStartState state) {
    using UI = Tutorial_BoardStarts_UI;
    UI* ui = mUI.Get();
    switch (state) {
        case BoardStartState::Entry:
            mGoneLeft = mGoneRight = false;
            EnterEntry(ui);
            break;
        case BoardStartState::StartRight:
            lesson_clock::InitialiseAtDome(ui, WindowDome());
            if (ui) {
                ui->ShowStartRightTextPanel(true, false);
                ui->ShowTitleTextPanel(true, false);
            }
            // Clears the press that closed the previous panel. If it were kept, this part would
            // start at once and its instruction would never be read.
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case BoardStartState::GetPlaningRight:
            // Holds the kite's trail while the replay stands still; RunCurrentState releases it
            // when the replay goes on.
            mPauseKiteTracers = true;
            if (ui) ui->ShowGetPlaningTextPanel(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case BoardStartState::ParkKite:
            mPauseKiteTracers = true;
            if (ui) {
                // Only the thumb bar has its own text here. The accelerometer and an Invalid
                // scheme both get the device panel.
                if (KiteControlScheme() == CustomUserSetting_Options::KiteControl_ThumbBar)
                    ui->ShowParkKiteTextPanel_TouchBar(true, false);
                else
                    ui->ShowParkKiteTextPanel_Device(true, false);
            }
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case BoardStartState::StartLeft:
            if (ui) ui->ShowStartLeftTextPanel(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case BoardStartState::YourTurnRight:
            ShowGameControls(true, false);
            TutorialDemonstrationCompleted();
            if (ui) ui->ShowYourTurnRightTextPanel(true, false);
            mShowMeButtonPressed = false;
            break;
        case BoardStartState::Normal:
            // Contacts are heard only during a leg. The matching Remove is in ExitState, so the
            // two must stay paired, as Normal is entered again after each failure and for the
            // second leg.
            CharacterManager::CharacterCollidedWithTerrain.Add(
                this, &Tutorial_BoardStarts::OnCharacterOverFinishLine);
            GiveControlsToPlayer();
            RefreshClockFaceDigits();
            if (ui) ui->ShowClockFace(true, false);
            // The leg starts where the rider is now, and this is where a failure during the leg
            // sends them back to.
            SetResetPositionToRider();
            if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) {
                // Before the right line is crossed the target is the right line, afterwards the
                // left. The flags outlive a failure, so a crash on the second leg leads back to
                // the left line.
                eng::GameObject* line = mGoneRight ? mFinishLineLeft.Get() : mFinishLineRight.Get();
                if (line) marker->SetTarget(&line->GetTransform());
            }
            // Must be done for every attempt: RunNormal and OnKiteCollidedWithTerrain both test
            // HasFailed, and an old failure would hide a new one.
            ClearFailures();
            break;
        case BoardStartState::ResetAfterCollision:
            EnterFailure();
            break;
        case BoardStartState::YourTurnLeft:
            // Holds the bar neutral while the panel between the legs is up; ExitState lets it go.
            mForceNeutralBar = true;
            if (ui) ui->ShowYourTurnLeftTextPanel(true, false);
            mShowMeButtonPressed = false;
            break;
        case BoardStartState::End:
            EnterTutorialEnd(ui);
            break;
        case BoardStartState::Restarting:
            EnterRestarting();
            // A restart can come while one of several panels is up, so all of them are hidden at
            // once instead of working out which one shows.
            HidePanelsNow<UI>(
                ui, {&UI::ShowEndTextPanel, &UI::ShowGetPlaningTextPanel, &UI::ShowStartLeftTextPanel,
                     &UI::ShowStartRightTextPanel, &UI::ShowTitleTextPanel, &UI::ShowYourTurnRightTextPanel,
                     &UI::ShowYourTurnLeftTextPanel, &UI::ShowParkKiteTextPanel_TouchBar,
                     &UI::ShowParkKiteTextPanel_Device, &UI::ShowFailedTextPanel_Boundary,
                     &UI::ShowFailedTextPanel_KiteCollision});
            break;
        case BoardStartState::Skipping:
            EnterSkipping();  // the skip latch stays until the next entry
            break;
        default:
            break;
    }
}

void Tutorial_BoardStarts::ExitState(BoardStartState state) {
    Tutorial_BoardStarts_UI* ui = mUI.Get();
    switch (state) {
        case BoardStartState::Normal:
            // Marker, clock face and listener belong to the ride alone. RunNormal refreshes the
            // first two while it runs, so they have to be switched off here when it stops.
            if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(false);
            if (ui) ui->ShowClockFace(false, false);  // the next panel is read without it
            CharacterManager::CharacterCollidedWithTerrain.Remove(
                this, &Tutorial_BoardStarts::OnCharacterOverFinishLine);
            break;
        case BoardStartState::ResetAfterCollision:
            ShowFailurePanel(ui, cFailures, false);
            break;
        case BoardStartState::YourTurnLeft:
            mForceNeutralBar = false;
            break;
        case BoardStartState::End:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case BoardStartState::Restarting:
            ExitRestarting();
            break;
        case BoardStartState::Skipping:
            ExitSkipping();
            break;
        default:
            break;
    }
}

// Waits for a button on an instruction panel and returns true on the one frame when the part
// starts. False means either that no button has been pressed or that the lesson has moved to
// Skipping, so callers must leave the state alone after it. If both buttons are pressed, show-me
// wins.
bool Tutorial_BoardStarts::StartPart(void (Tutorial_BoardStarts_UI::*hide)(bool, bool)) {
    if (!mShowMeButtonPressed && !mSkipButtonPressed) return false;
    Tutorial_BoardStarts_UI* ui = mUI.Get();
    if (ui) {
        (ui->*hide)(false, false);
        // ParkKite passes the bar's panel whichever one is up, so the device panel is hidden with
        // it.
        if (hide == &Tutorial_BoardStarts_UI::ShowParkKiteTextPanel_TouchBar)
            ui->ShowParkKiteTextPanel_Device(false, false);
    }
    if (!mShowMeButtonPressed) {
        if (ui) ui->ShowClockFace(false, false);
        ChangeTutorialState(BoardStartState::Skipping);
        return false;
    }
    mCutsceneStarted = true;
    // The timer has also run while the panel was read. Starting it again measures the part from
    // the press: after 10 s of reading, GetPlaningRight still follows about 6 s into the replay
    // with the default pStartPlaningTime.
    mStateTimer = 0.0f;
    return true;
}

// Runs one step of the present state. Each demonstration part has two phases, told apart by
// mCutsceneStarted: waiting in StartPart, then playing until its time is up. With the default
// times the parts cover roughly 0 to 6, 6 to 10, 10 to 14.5 and 14.5 to 29.5 s of the replay.
void Tutorial_BoardStarts::RunCurrentState(float /*frameTime*/) {
    Tutorial_BoardStarts_UI* ui = mUI.Get();
    const auto hideClockAfterAWhile = [&] {
        // With 4 s set, the clock face is visible for the first 4 of the 6 s in StartRight and the
        // first 4 of the 15 s in StartLeft.
        if (mStateTimer > cClockFaceShownTime && ui) ui->ShowClockFace(false, false);
    };
    switch (mState) {
        case BoardStartState::Entry:
            RunEntry(BoardStartState::StartRight);
            break;
        case BoardStartState::StartRight:
            if (!mCutsceneStarted) {
                if (!StartPart(&Tutorial_BoardStarts_UI::ShowStartRightTextPanel)) break;
                // The digits come with the dive they point at, not over the panel being read.
                RefreshClockFaceDigits();
                if (ui) ui->ShowClockFace(true, false);
                PlayReplay();
                ShowGameControls(true, true);
                ShowBarTouch(true, false);
                mUpdateAccelerometerDisplay = true;
            } else if (mStateTimer > pStartPlaningTime) {
                // Pausing keeps the place in the replay, so the next part can go on from it. Only
                // StartLeft, the last part, stops it.
                PauseReplay();
                ChangeTutorialState(BoardStartState::GetPlaningRight);
            } else {
                hideClockAfterAWhile();
            }
            break;
        case BoardStartState::GetPlaningRight:
            if (!mCutsceneStarted) {
                if (!StartPart(&Tutorial_BoardStarts_UI::ShowGetPlaningTextPanel)) break;
                UnpauseReplay();
                mPauseKiteTracers = false;
            } else if (mStateTimer > pStartParkKiteTime) {
                PauseReplay();
                ChangeTutorialState(BoardStartState::ParkKite);
            }
            break;
        case BoardStartState::ParkKite:
            if (!mCutsceneStarted) {
                if (!StartPart(&Tutorial_BoardStarts_UI::ShowParkKiteTextPanel_TouchBar)) break;
                UnpauseReplay();
                mPauseKiteTracers = false;
            } else if (mStateTimer > pStartDiveLeftTime) {
                PauseReplay();
                ShowBarTouch(false, false);
                ChangeTutorialState(BoardStartState::StartLeft);
            }
            break;
        case BoardStartState::StartLeft:
            if (!mCutsceneStarted) {
                if (!StartPart(&Tutorial_BoardStarts_UI::ShowStartLeftTextPanel)) break;
                if (ui) ui->ShowClockFace(true, false);
                UnpauseReplay();
                ShowBarTouch(true, false);
            } else if (mStateTimer > pGoingLeftTime) {
                StopReplay();
                ShowBarTouch(false, false);
                ChangeTutorialState(BoardStartState::YourTurnRight);
            } else {
                hideClockAfterAWhile();
            }
            break;
        case BoardStartState::YourTurnRight:
            // Skip is not tested here, since the demonstration is already over and this panel only
            // waits for the player to begin.
            if (!mShowMeButtonPressed) break;
            if (ui) ui->ShowYourTurnRightTextPanel(false, false);
            ChangeTutorialState(BoardStartState::Normal);
            break;
        case BoardStartState::Normal:
            RunNormal();
            break;
        case BoardStartState::ResetAfterCollision:
            if (RunFailure(ui, cFailures)) ChangeTutorialState(BoardStartState::Normal);
            break;
        case BoardStartState::YourTurnLeft:
            SetResetPositionToRider();
            // The second leg starts from the water, so a press made in the air waits until the
            // rider is down. The press is not cleared meanwhile and need not be repeated.
            if (mShowMeButtonPressed && mKiteSurfManager && mKiteSurfManager->RiderIsInWater()) {
                if (ui) ui->ShowYourTurnLeftTextPanel(false, false);
                ChangeTutorialState(BoardStartState::Normal);
            }
            break;
        case BoardStartState::End:
            SetResetPositionToRider();
            RunTutorialEnd();
            break;
        case BoardStartState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
}

// Settles one frame of a leg in a fixed order: a reset of the rider first, then a crossing or
// crash noted by the handlers, and only then the normal display.
void Tutorial_BoardStarts::RunNormal() {
    KiteSurfManager* coordinator = mKiteSurfManager.Get();
    // A kite crash can itself lead to a reset. Leaving that case out lets it go through mNextState
    // below and keeps its own failure message.
    if (!HasFailed(LessonFailure::KiteCollision) && coordinator &&
        coordinator->CurrentActionState() == ActionState::ResetCharacterPosition) {
        // Out of the riding area, or reset for another reason such as a buoy.
        Fail(cFailures, LessonFailure::Boundary);
        ChangeTutorialState(BoardStartState::ResetAfterCollision);
    } else if (mNextState != BoardStartState::None) {
        ChangeTutorialState(mNextState);
    } else {
        // Marker and clock face show only while the rider is in the water. They go during a jump,
        // and also if there is no coordinator.
        const bool inWater = coordinator && coordinator->RiderIsInWater();
        if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(inWater);
        if (Tutorial_BoardStarts_UI* ui = mUI.Get()) ui->ShowClockFace(inWater, false);
    }
}
