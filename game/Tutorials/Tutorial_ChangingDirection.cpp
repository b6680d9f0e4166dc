/*
 * Leads the rider out through a finish line on the right and back over a come-back line, then the
 * same on the left, after a demonstration in two parts. Contacts set flags for how far a tack has
 * got: leaving the finish line outward, leaving it inward, then touching the come-back line, and
 * only that order completes it. The completed flags choose the marker's target, the outward
 * direction and the progress cleared on entering Normal, so a failure repeats the current tack and
 * keeps a finished one. Normal takes queued failures before looking for new ones.
 */
#include "game/Tutorials/Tutorial_ChangingDirection.h"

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
#include "game/Tutorials/LessonCourse.h"
#include "game/Tutorials/Tutorial_ChangingDirection_UI.h"

namespace {
// A buoy outranks leaving the area, turning late and a fall; the kite crash comes last.
constexpr LessonFailureRow<Tutorial_ChangingDirection_UI> cFailures[] = {
    {LessonFailure::CourseBoundary, FailureReport::CourseBoundary,
     &Tutorial_ChangingDirection_UI::ShowFailedTextPanel_CourseBoundary},
    {LessonFailure::WrongWay, FailureReport::TerrainBoundary,
     &Tutorial_ChangingDirection_UI::ShowFailedTextPanel_WrongWay},
    {LessonFailure::TurnSooner, FailureReport::TerrainBoundary,
     &Tutorial_ChangingDirection_UI::ShowFailedTextPanel_TurnSooner},
    {LessonFailure::SatDown, FailureReport::SatDown,
     &Tutorial_ChangingDirection_UI::ShowFailedTextPanel_SatDown},
    {LessonFailure::KiteCollision, FailureReport::KiteCollision,
     &Tutorial_ChangingDirection_UI::ShowFailedTextPanel_KiteCollision},
};

}  // namespace

void Tutorial_ChangingDirection::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                            KiteSurfManager* kiteSurfManager,
                                            GameControlsManager* controlsManager,
                                            TerrainManager* terrainManager, ReplayManager* replayManager,
                                            FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    // With None as the state to leave, the change to Entry at the end runs no exit work from an
    // earlier use.
    mState = ChangingDirectionState::None;
    // A missing interface and one of another type both give null and are logged. The lesson still
    // runs, so direct calls on mUI are checked first.
    mUI = dynamic_cast<Tutorial_ChangingDirection_UI*>(pUIManager.Get());
    if (!mUI) eng::log::Error("lesson", "Changing direction lesson has no changing direction interface");
    // Right is +X, so the come-back lines are moved towards the start from either side. With
    // finish lines at x = 100 and -100 from the start and a distance of 20, they stand at 80 and
    // -80.
    const eng::Vector3 inward{pComeBackDistance, 0.0f, 0.0f};
    mFinishLineRight = MakeLine(pFinishLinePrefab, kiterStartPos + pFinishLineOffsetRight);
    mComeBackLineRight = MakeLine(pComeBackLinePrefab, kiterStartPos + pFinishLineOffsetRight - inward);
    mFinishLineLeft = MakeLine(pFinishLinePrefab, kiterStartPos + pFinishLineOffsetLeft);
    mComeBackLineLeft = MakeLine(pComeBackLinePrefab, kiterStartPos + pFinishLineOffsetLeft + inward);
    // The first tack goes right, so the marker begins there. If that line could not be made, no
    // marker is set up here.
    if (eng::GameObject* right = mFinishLineRight.Get(); right && mKiteSurfManager)
        InitialiseOffscreenMarker(&right->GetTransform(), &mKiteSurfManager->RiderTransform());
    const eng::Vector3 right = kiterStartPos + pFinishLineOffsetRight;
    const eng::Vector3 left = kiterStartPos + pFinishLineOffsetLeft;
    // The boundary is centred halfway between the finish lines and is wider than the gap between
    // them by cBoundaryExtraX, which leaves room beyond each line to turn. Lines at x = 100 and
    // -100 give a centre of 0 and a width of 200 plus that extra.
    InitialiseBoundaryAtPositionWithSizeAndSpacing(
        (right + left) * 0.5f, {eng::Vector3::Distance(right, left) + cBoundaryExtraX, 0.0f, cBoundarySizeZ},
        cBoundaryInnerToMiddle, cBoundaryMiddleToOuter);
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(ChangingDirectionState::Entry);
}

// Returns null when no template is named, without a log entry, or when it cannot be instantiated,
// with one. The callers store the null, and later code copes with a missing line.
eng::GameObject* Tutorial_ChangingDirection::MakeLine(const std::string& prefab, eng::Vector3 at) {
    if (prefab.empty()) return nullptr;
    eng::GameObject* line = eng::Templates::Instantiate(GetGameObject().GetScene(), prefab, &GetTransform());
    if (!line) {
        eng::log::Error("lesson", "Changing direction lesson has no line template");
        return nullptr;
    }
    line->GetTransform().SetPosition(at);
    return line;
}

// Destroys the lines this lesson made and clears the references, so that a later Initialise starts
// with none. The change to None then runs the current state's exit, which drops the rider's
// subscriptions if that state was Normal; no exit step reads the lines.
void Tutorial_ChangingDirection::Cleanup() {
    VZLTutorial::Cleanup();
    eng::Scene& scene = GetGameObject().GetScene();
    for (eng::Ref<eng::GameObject>* line :
         {&mFinishLineRight, &mFinishLineLeft, &mComeBackLineRight, &mComeBackLineLeft}) {
        if (eng::GameObject* made = line->Get()) scene.Destroy(made);
        *line = nullptr;
    }
    ChangeTutorialState(ChangingDirectionState::None);
}

void Tutorial_ChangingDirection::OnEnable() {
    VZLTutorial::OnEnable();
    KiteManager::KiteCollidedWithTerrain.Add(this, &Tutorial_ChangingDirection::OnKiteCollidedWithTerrain);
}

// The rider's events are dropped here too, in case the lesson is disabled while Normal is running.
void Tutorial_ChangingDirection::OnDisable() {
    KiteManager::KiteCollidedWithTerrain.Remove(this, &Tutorial_ChangingDirection::OnKiteCollidedWithTerrain);
    StopListeningToRider();
    VZLTutorial::OnDisable();
}

// Can be called whether or not the events are subscribed: the flag makes a second call do nothing.
// Both events are added and removed as a pair, so one flag stands for both.
void Tutorial_ChangingDirection::StopListeningToRider() {
    if (!mListeningToRider) return;
    CharacterManager::CharacterCollidedWithTerrain.Remove(
        this, &Tutorial_ChangingDirection::OnCharacterCollidedWithTerrain);
    CharacterManager::CharacterStoppedCollidingWithTerrain.Remove(
        this, &Tutorial_ChangingDirection::OnCharacterStoppedCollidingWithTerrain);
    mListeningToRider = false;
}

void Tutorial_ChangingDirection::SkipReplay() {
    VZLTutorial::SkipReplay();
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->ShowBarTouch(false, true);
}

// True between leaving a finish line outward and leaving it inward again, for the tack under way.
// The right tack is looked at until it is complete and the left only after that, so a stray pass
// of the left line during the first tack does not count.
bool Tutorial_ChangingDirection::InTurningZone() const {
    if (!mCompletedRightTack) return mGoneThroughRight && !mComingBackRight;
    if (!mCompletedLeftTack) return mGoneThroughLeft && !mComingBackLeft;
    return false;
}

// Tells which of a pair of lines was touched, since both carry the same tag. The squared distances
// give the same order as the distances, and a tie goes right. If one line is missing the other is
// taken; if both are, right.
bool Tutorial_ChangingDirection::NearerRight(eng::Vector3 rider, const eng::GameObject* right,
                                             const eng::GameObject* left) {
    if (!left) return true;
    if (!right) return false;
    return eng::Vector3::SqrDistance(rider, right->GetTransform().Position()) <=
           eng::Vector3::SqrDistance(rider, left->GetTransform().Position());
}

// Keeps the rider's own x and y but takes z from the left finish line, so that a reset puts him
// level with the course. A rider at (12, 0, 30) with the line at z = 5 gets (12, 0, 5). Without
// that line his own z stays.
void Tutorial_ChangingDirection::SetTutorialResetPosition() {
    KiteSurfManager* coordinator = mKiteSurfManager.Get();
    if (!coordinator) return;
    eng::Vector3 at = coordinator->RiderTransform().Position();
    if (const eng::GameObject* left = mFinishLineLeft.Get()) at.z = left->GetTransform().Position().z;
    coordinator->SetTutorialCharacterResetPosition(at);
}

// Called when contact with a finish line ends, so the velocity tells on which side he left it. On
// the right, leaving with x = 4 sets mGoneThroughRight and leaving later with x = -3 sets
// mComingBackRight; on the left the signs are reversed. A rider who touches the line and turns
// back within it leaves inward, and no outward pass is recorded.
void Tutorial_ChangingDirection::CrossFinishLine(eng::Vector3 rider, eng::Vector3 velocity) {
    if (mState != ChangingDirectionState::Normal) return;
    if (NearerRight(rider, mFinishLineRight.Get(), mFinishLineLeft.Get())) {
        if (!mGoneThroughRight) {
            if (velocity.x > 0.0f) mGoneThroughRight = true;
        } else if (!mComingBackRight && velocity.x < 0.0f) {
            mComingBackRight = true;
        }
    } else if (!mGoneThroughLeft) {
        if (velocity.x < 0.0f) mGoneThroughLeft = true;
    } else if (!mComingBackLeft && velocity.x > 0.0f) {
        mComingBackLeft = true;
    }
}

// The rider also meets this line on his way out. Nothing happens then, because the coming-back
// flag is set only after he has passed the finish line both ways.
void Tutorial_ChangingDirection::TouchComeBackLine(eng::Vector3 rider) {
    if (mState != ChangingDirectionState::Normal) return;
    // Inside the rider's contact: state changes and profile writes only, nothing destroyed.
    if (NearerRight(rider, mComeBackLineRight.Get(), mComeBackLineLeft.Get())) {
        if (mComingBackRight && !mCompletedRightTack)
            ChangeTutorialState(ChangingDirectionState::YourTurnLeft);
    } else if (mComingBackLeft && mCompletedRightTack && !mCompletedLeftTack) {
        // The left tack can finish the lesson only after the right one is complete.
        ChangeTutorialState(ChangingDirectionState::TutorialEnd);
    }
}

// The failure is recorded at once, but the state change waits for RunNormal to take mNextState.
void Tutorial_ChangingDirection::TouchBuoy() {
    if (mState != ChangingDirectionState::Normal) return;
    Fail(cFailures, LessonFailure::CourseBoundary);
    mNextState = ChangingDirectionState::ResetAfterCollision;
}

void Tutorial_ChangingDirection::OnCharacterCollidedWithTerrain(const eng::Collider& collider) {
    const std::string& tag = collider.Tag();
    if (tag == "Tag_TerrainTutorialCollider") {
        if (KiteSurfManager* coordinator = mKiteSurfManager.Get())
            TouchComeBackLine(coordinator->RiderTransform().Position());
    } else if (tag == "Tag_TerrainBuoy") {
        TouchBuoy();
    }
}

void Tutorial_ChangingDirection::OnCharacterStoppedCollidingWithTerrain(const eng::Collider& collider) {
    const std::string& tag = collider.Tag();
    // The line's own buoys count as part of it, so brushing one on the way past also registers the
    // pass.
    if (tag != "Tag_TerrainFinishLine" && tag != "Tag_TerrainFinishLineBuoy") return;
    if (KiteSurfManager* coordinator = mKiteSurfManager.Get())
        CrossFinishLine(coordinator->RiderTransform().Position(), coordinator->RiderDirection());
}

// Course pieces never count as a crash. Between the tacks and after the end a crash costs nothing
// and only moves the reset position to where the rider is. In Normal it fails the attempt, unless
// another failure has been recorded already, which then keeps its own message.
void Tutorial_ChangingDirection::OnKiteCollidedWithTerrain(const std::string& colliderTag) {
    if (lesson_course::CoursePiece(colliderTag)) return;
    if (mState == ChangingDirectionState::YourTurnLeft || mState == ChangingDirectionState::TutorialEnd) {
        SetTutorialResetPosition();
    } else if (mState == ChangingDirectionState::Normal && !AnyFailure()) {
        Fail(cFailures, LessonFailure::KiteCollision);
        ChangeTutorialState(ChangingDirectionState::ResetAfterCollision);
    }
}

void Tutorial_ChangingDirection::EnterState(ChangingDirectionState state) {
    using UI = Tutorial_ChangingDirection_UI;
    UI* ui = mUI.Get();
    switch (state) {
        case ChangingDirectionState::Entry:
            // A restarted lesson has to ride both tacks again; elsewhere these flags are only ever
            // set.
            mCompletedRightTack = mCompletedLeftTack = false;
            EnterEntry(ui);
            break;
        case ChangingDirectionState::GiveInstructionRight:
            if (ui) {
                ui->ShowInstructionRightTextPanel(true, false);
                ui->ShowTitleTextPanel(true, false);
            }
            // Clears the answer to the previous panel, which would otherwise start this part
            // unread, and puts RunCurrentState back into its waiting phase.
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case ChangingDirectionState::GiveInstructionLeft:
            if (ui) ui->ShowInstructionLeftTextPanel(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case ChangingDirectionState::YourTurnRight:
            EnterPlayersTurn();
            if (ui) ui->ShowYourTurnRightTextPanel(true, false);
            break;
        case ChangingDirectionState::Normal:
            // The check keeps each handler registered once, so that a single contact is not
            // handled twice.
            if (!mListeningToRider) {
                CharacterManager::CharacterCollidedWithTerrain.Add(
                    this, &Tutorial_ChangingDirection::OnCharacterCollidedWithTerrain);
                CharacterManager::CharacterStoppedCollidingWithTerrain.Add(
                    this, &Tutorial_ChangingDirection::OnCharacterStoppedCollidingWithTerrain);
                mListeningToRider = true;
            }
            GiveControlsToPlayer();
            // Normal serves both tacks, and the completed right tack is what turns the marker to
            // the left line. It is aimed here but shown by RunNormal.
            if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) {
                eng::GameObject* target =
                    mCompletedRightTack ? mFinishLineLeft.Get() : mFinishLineRight.Get();
                if (target) marker->SetTarget(&target->GetTransform());
            }
            SetTutorialResetPosition();
            // A failure restarts only the tack under way.
            if (!mCompletedRightTack) mGoneThroughRight = mComingBackRight = false;
            // Also runs as the second tack begins, which wipes anything the left line recorded
            // during the first.
            if (!mCompletedLeftTack) mGoneThroughLeft = mComingBackLeft = false;
            // A failure kept from the last attempt would make the kite handler ignore every crash
            // in this one.
            ClearFailures();
            break;
        case ChangingDirectionState::ResetAfterCollision:
            EnterFailure();
            break;
        case ChangingDirectionState::YourTurnLeft:
            // The player reads the next instruction without steering, with the bar held neutral.
            // Leaving this state releases the bar, and Normal gives the controls back.
            if (mControlManager) mControlManager->DisableGameControls();
            // Set before Normal is entered again, since that is where the marker's target and the
            // flags to clear are chosen from it.
            mCompletedRightTack = true;
            if (ui) ui->ShowYourTurnLeftTextPanel(true, false);
            mForceNeutralBar = true;
            mShowMeButtonPressed = false;
            break;
        case ChangingDirectionState::TutorialEnd:
            mCompletedLeftTack = true;
            EnterTutorialEnd(ui);
            break;
        case ChangingDirectionState::Restarting:
            PauseReplay();
            // The state being left may not hide its own panels, so the whole set is listed, with
            // the bar touch display and the title. A new panel belongs in this list too.
            HidePanelsNow<UI>(
                ui, {&UI::ShowBarTouch, &UI::ShowEndTextPanel, &UI::ShowInstructionRightTextPanel,
                     &UI::ShowInstructionLeftTextPanel, &UI::ShowFailedTextPanel_SatDown,
                     &UI::ShowFailedTextPanel_CourseBoundary, &UI::ShowFailedTextPanel_WrongWay,
                     &UI::ShowFailedTextPanel_TurnSooner, &UI::ShowFailedTextPanel_KiteCollision,
                     &UI::ShowTitleTextPanel, &UI::ShowYourTurnRightTextPanel, &UI::ShowYourTurnLeftTextPanel,
                     &UI::ShowTurnTextPanel});
            EnterRestarting();
            break;
        case ChangingDirectionState::Skipping:
            mSkipButtonPressed = false;
            EnterSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_ChangingDirection::ExitState(ChangingDirectionState state) {
    Tutorial_ChangingDirection_UI* ui = mUI.Get();
    switch (state) {
        case ChangingDirectionState::Normal:
            // Unsubscribing inside the rider's own contact notification is safe.
            StopListeningToRider();
            if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(false);
            if (ui) ui->ShowTurnTextPanel(false, false);
            break;
        case ChangingDirectionState::ResetAfterCollision:
            ShowFailurePanel(ui, cFailures, false);
            break;
        case ChangingDirectionState::YourTurnLeft:
            if (ui) ui->ShowYourTurnLeftTextPanel(false, false);
            // Without this the bar would still be held neutral when the second tack starts.
            mForceNeutralBar = false;
            break;
        case ChangingDirectionState::YourTurnRight:
            if (ui) ui->ShowYourTurnRightTextPanel(false, false);
            break;
        case ChangingDirectionState::TutorialEnd:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case ChangingDirectionState::Restarting:
            ExitRestarting();
            break;
        case ChangingDirectionState::Skipping:
            ExitSkipping();
            break;
        default:
            break;
    }
}

// One frame of the ride. The order matters: a queued failure first, then a reset the coordinator
// has begun, and only then the turn prompt and the fall check, which apply to the turning zone
// alone.
void Tutorial_ChangingDirection::RunNormal(const LessonRiderSample& rider) {
    KiteSurfManager* coordinator = mKiteSurfManager.Get();
    Tutorial_ChangingDirection_UI* ui = mUI.Get();
    // Leaving here also keeps a reset that follows a buoy or a fall from being recorded below as a
    // second failure.
    if (TakeNextState()) return;  // only a failure asks: for ResetAfterCollision
    if (!coordinator) return;
    if (coordinator->CurrentActionState() == ActionState::ResetCharacterPosition) {
        // Beyond a line the rider turned too late; anywhere else he rode out of the area.
        Fail(cFailures, InTurningZone() ? LessonFailure::TurnSooner : LessonFailure::WrongWay);
        ChangeTutorialState(ChangingDirectionState::ResetAfterCollision);
        return;
    }
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(true);
    if (!InTurningZone()) return;
    // Makes one test serve both tacks. On the left outward is -1, so a velocity of -4 gives 4 and
    // he is still heading out, while 3 gives -3 and he has turned.
    const float outward = mCompletedRightTack ? -1.0f : 1.0f;
    const bool headingOut = rider.velocity.x * outward > 0.0f;
    // The prompt goes away as soon as he turns, and gives way to the area warning while that is
    // showing.
    if (ui) ui->ShowTurnTextPanel(headingOut && !rider.areaWarningShowing, false);
    if (rider.inWater) {
        Fail(cFailures, LessonFailure::SatDown);
        // The failure panel waits for the next frame, when TakeNextState moves the lesson on; the
        // reset itself is asked for now.
        mNextState = ChangingDirectionState::ResetAfterCollision;
        coordinator->ForceTutorialCharacterReset();
    }
}

void Tutorial_ChangingDirection::RunCurrentState(float /*frameTime*/) {
    Tutorial_ChangingDirection_UI* ui = mUI.Get();
    KiteSurfManager* coordinator = mKiteSurfManager.Get();
    switch (mState) {
        case ChangingDirectionState::Entry:
            RunEntry(ChangingDirectionState::GiveInstructionRight);
            break;
        case ChangingDirectionState::GiveInstructionRight:
            // Until the part starts, each frame only looks for a button. Either one hides the
            // panel, and skip wins if both have been pressed.
            if (!mCutsceneStarted) {
                if (!mShowMeButtonPressed && !mSkipButtonPressed) break;
                if (ui) ui->ShowInstructionRightTextPanel(false, false);
                if (mSkipButtonPressed) {
                    ChangeTutorialState(ChangingDirectionState::Skipping);
                    break;
                }
                mShowMeButtonPressed = false;
                PlayReplay();
                ShowGameControls(true, true);
                ShowBarTouch(true, false);
                mUpdateAccelerometerDisplay = true;
                mCutsceneStarted = true;
                // The timer has been running while the panel was read. Without a new start, eight
                // seconds of reading would already exceed a part of five seconds and end it on the
                // next frame.
                mStateTimer = 0.0f;
            } else if (mStateTimer > pInstructionRightCutsceneTime) {
                // Paused rather than stopped, because the left instruction continues the same
                // recording from this point.
                PauseReplay();
                ChangeTutorialState(ChangingDirectionState::GiveInstructionLeft);
            }
            break;
        case ChangingDirectionState::GiveInstructionLeft:
            if (!mCutsceneStarted) {
                if (!mShowMeButtonPressed && !mSkipButtonPressed) break;
                if (ui) ui->ShowInstructionLeftTextPanel(false, false);
                if (mSkipButtonPressed) {
                    ChangeTutorialState(ChangingDirectionState::Skipping);
                    break;
                }
                mShowMeButtonPressed = false;
                // Continues the recording from where the right part paused it; the control
                // displays were brought up with that part.
                UnpauseReplay();
                ShowBarTouch(true, false);
                mCutsceneStarted = true;
                mStateTimer = 0.0f;
            } else if (mStateTimer > pInstructionLeftCutsceneTime) {
                StopReplay();
                ChangeTutorialState(ChangingDirectionState::YourTurnRight);
            }
            break;
        case ChangingDirectionState::YourTurnRight:
            if (mShowMeButtonPressed) ChangeTutorialState(ChangingDirectionState::Normal);
            break;
        case ChangingDirectionState::Normal:
            RunNormal(LessonRiderSample::Of(coordinator));
            break;
        case ChangingDirectionState::ResetAfterCollision:
            // Goes back to Normal without repeating an instruction; the completed flags decide
            // which tack is ridden again.
            if (RunFailure(ui, cFailures, true)) ChangeTutorialState(ChangingDirectionState::Normal);
            break;
        case ChangingDirectionState::YourTurnLeft:
            // Refreshed each frame while the panel waits, so that a reset uses the rider's latest
            // position and not the start of the first tack.
            SetTutorialResetPosition();
            if (mShowMeButtonPressed) ChangeTutorialState(ChangingDirectionState::Normal);
            break;
        case ChangingDirectionState::TutorialEnd:
            SetTutorialResetPosition();
            RunTutorialEnd();
            break;
        case ChangingDirectionState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
}
