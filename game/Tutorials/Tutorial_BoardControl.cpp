/*
 * Runs the lesson as a state machine: EnterState sets up a state's panels, controls and flags,
 * RunCurrentState polls for what ends it, and ExitState undoes what must not outlast it. The path
 * leads from Entry through the demonstration, the practice for tilt players and a prompt before
 * each leg into Normal, where UpdateHeading judges the riding and StartNewHeading steps through
 * the headings. A failure goes to ResetAfterCollision and back to Normal, while mGoneLeft
 * remembers which leg is being ridden. The kite's collision event and a changed control setting
 * can also move the state from outside the frame update.
 */
#include "game/Tutorials/Tutorial_BoardControl.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/LessonCourse.h"
#include "game/Tutorials/Tutorial_BoardControl_UI.h"

namespace {
// A crash into land outranks leaving the course, which outranks the kite crash.
constexpr LessonFailureRow<Tutorial_BoardControl_UI> cFailures[] = {
    {LessonFailure::TerrainCollision, FailureReport::TerrainBoundary,
     &Tutorial_BoardControl_UI::ShowFailedTextPanel_TerrainCollision},
    {LessonFailure::NotFollowing, FailureReport::CourseBoundary,
     &Tutorial_BoardControl_UI::ShowFailedTextPanel_NotFollowing},
    {LessonFailure::KiteCollision, FailureReport::KiteCollision,
     &Tutorial_BoardControl_UI::ShowFailedTextPanel_KiteCollision},
};

}  // namespace

// The change to Entry has to stay last, because entering a state already uses the interface
// reference and the settings prepared above it.
void Tutorial_BoardControl::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                       KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                       TerrainManager* terrainManager, ReplayManager* replayManager,
                                       FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    mState = BoardControlState::None;
    // The cast gives null for an interface of another type. The lesson then logs the error and
    // carries on, so code that calls through mUI tests it first.
    mUI = dynamic_cast<Tutorial_BoardControl_UI*>(pUIManager.Get());
    if (!mUI) eng::log::Error("lesson", "Board control lesson has no board control interface");
    // The off-screen marker is given two transforms, the heading object's and the rider's, so it
    // is set up only when both owners exist.
    if (eng::GameObject* marker = pHeadingObj.Get(); marker && mKiteSurfManager)
        InitialiseOffscreenMarker(&marker->GetTransform(), &mKiteSurfManager->RiderTransform());
    if (Tutorial_BoardControl_UI* ui = mUI.Get()) ui->SetWarningPanelImage();
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(BoardControlState::Entry);
}

// The event belongs to the KiteManager class and not to one kite, so each Add here needs the
// matching Remove in OnDisable, or a disabled lesson would still be called.
void Tutorial_BoardControl::OnEnable() {
    VZLTutorial::OnEnable();
    KiteManager::KiteCollidedWithTerrain.Add(this, &Tutorial_BoardControl::OnKiteCollidedWithTerrain);
}

void Tutorial_BoardControl::OnDisable() {
    KiteManager::KiteCollidedWithTerrain.Remove(this, &Tutorial_BoardControl::OnKiteCollidedWithTerrain);
    VZLTutorial::OnDisable();
}

void Tutorial_BoardControl::SkipReplay() {
    VZLTutorial::SkipReplay();
    // The bar touch display was switched on when the demonstration began, and skipping bypasses
    // the timed end that would have hidden it.
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->ShowBarTouch(false, true);
}

// The setting is read afresh on each call, so a change made during the lesson takes effect at
// once. Without a profile the answer is false and the button variants are used.
bool Tutorial_BoardControl::SteeringByTilt() const {
    Pallix* profile = Pallix::instance();
    return profile && profile->ControlSettings().boardControlSetting() ==
                          CustomUserSetting_Options::BoardControl_Accelerometer;
}

// Runs for a change of any setting, since the argument is not examined here. If the panel on
// screen already suits the control in force, none of the branches applies and only the warning
// image is set again.
void Tutorial_BoardControl::OnControlSettingsChanged(CustomUserSetting theSettingChanged) {
    VZLTutorial::OnControlSettingsChanged(theSettingChanged);
    Tutorial_BoardControl_UI* ui = mUI.Get();
    if (!ui) return;
    const bool tilt = SteeringByTilt();
    // The panel on screen swaps to the variant of the control now in force.
    if (ui->ShowingIntroTextPanel_Device() && !tilt) {
        ui->ShowIntroTextPanel_Buttons(true, true);
        ui->ShowIntroTextPanel_Device(false, true);
    } else if (ui->ShowingIntroTextPanel_Buttons() && tilt) {
        ui->ShowIntroTextPanel_Buttons(false, true);
        ui->ShowIntroTextPanel_Device(true, true);
    } else if (ui->ShowingYourTurnLeftTextPanel_Device() && !tilt) {
        ui->ShowYourTurnLeftTextPanel_Buttons(true, true);
        ui->ShowYourTurnLeftTextPanel_Device(false, true);
    } else if (ui->ShowingYourTurnLeftTextPanel_Buttons() && tilt) {
        ui->ShowYourTurnLeftTextPanel_Buttons(false, true);
        ui->ShowYourTurnLeftTextPanel_Device(true, true);
    } else if (ui->ShowingYourTurnRightTextPanel_Device() && !tilt) {
        ui->ShowYourTurnRightTextPanel_Buttons(true, true);
        ui->ShowYourTurnRightTextPanel_Device(false, true);
    } else if (ui->ShowingYourTurnRightTextPanel_Buttons() && tilt) {
        ui->ShowYourTurnRightTextPanel_Buttons(false, true);
        ui->ShowYourTurnRightTextPanel_Device(true, true);
    } else if (mState == BoardControlState::YourTurnTilt && !tilt) {
        // Must be set before the state change, because ExitState reads it to remove the tilt panel
        // at once. Practising the tilt has no point once the board is steered by buttons, so the
        // lesson moves on to the left leg's prompt.
        mForcingGameStateChange = true;
        ChangeTutorialState(BoardControlState::YourTurnLeft);
    }
    ui->SetWarningPanelImage();
}

// Sine gives X and cosine gives Z, so 60 degrees yields about (0.87, 0, 0.5), across and downwind,
// and 120 yields (0.87, 0, -0.5), across and upwind. A negative angle mirrors X only.
eng::Vector3 Tutorial_BoardControl::HeadingDirection(float heading) {
    const float rad = heading * eng::mathf::cDeg2Rad;
    return {eng::mathf::Sin(rad), 0.0f, eng::mathf::Cos(rad)};
}

// Makes the rider's present position the place a later reset returns to. The prompts and the end
// call it every frame so that the position keeps up with a moving rider.
void Tutorial_BoardControl::SetResetPositionToRider() {
    if (KiteSurfManager* coordinator = mKiteSurfManager.Get())
        coordinator->SetTutorialCharacterResetPosition(coordinator->RiderTransform().Position());
}

void Tutorial_BoardControl::ShowWarning(bool show) {
    if (Tutorial_BoardControl_UI* ui = mUI.Get())
        ui->ShowWarningPanel(
            mHeadDownwind ? BoardControlWarningType::HeadDownwind : BoardControlWarningType::HeadUpwind, show,
            false);
}

// Called on entering Normal, with mYourTurnStarted false to begin a leg, and then by UpdateHeading
// each time a heading's distance is covered.
void Tutorial_BoardControl::StartNewHeading() {
    if (!mYourTurnStarted) {
        // The left leg begins downwind, the right one upwind, both straight across the wind.
        mHeadDownwind = !mGoneLeft;
        // Both angles start equal, so the first frame sees no change of heading and the marker
        // starts straight across instead of swinging in from the previous leg's angle.
        mCurrentHeading = mPreviousHeading = mGoneLeft ? cBoardStartAngle : -cBoardStartAngle;
        mYourTurnStarted = true;
        mTimesHeadingChanged = 0;
        mThisHeadingTime = 0.0f;
    } else {
        ++mTimesHeadingChanged;
        mHeadDownwind = !mHeadDownwind;
        // The counter starts at 0 on the first heading, so it reaches 4 when the fourth is
        // completed. The left leg therefore runs downwind, upwind, downwind, upwind, and the right
        // leg the reverse.
        if (mTimesHeadingChanged >= 4) {
            if (!mGoneLeft) {
                // Set before the change of state, because the next entry into Normal takes the
                // side and the first direction from this flag. A failure on the right leg leaves
                // it set, so the left leg need not be ridden again.
                mGoneLeft = true;
                ChangeTutorialState(BoardControlState::YourTurnRight);
            } else {
                ChangeTutorialState(BoardControlState::End);
            }
        }
    }
    // Clearing the distance keeps the length test in UpdateHeading from firing again on the next
    // frame. The two timers restart so that each heading is judged by itself.
    mDistanceCoveredZ = 0.0f;
    mWrongWayTime = 0.0f;
    mIncorrectHeadingTime = 0.0f;
}

void Tutorial_BoardControl::UpdateHeading(float frameTime, const LessonRiderSample& rider) {
    // The sum is positive on a downwind heading and negative on an upwind one, hence the two
    // limits. The rest of the frame is skipped because StartNewHeading may have left Normal.
    if (mDistanceCoveredZ > pDistanceToCoverPerHeading || mDistanceCoveredZ < -pDistanceToCoverPerHeading) {
        StartNewHeading();
        return;
    }
    // Touching the water restarts the settling period. A rider who is neither in the water nor up
    // on the board keeps the time gathered so far, and that time also carries over from one
    // heading to the next.
    if (rider.inWater) mUpOnBoardTime = 0.0f;
    if (rider.upOnBoard) mUpOnBoardTime += frameTime;

    const float side = mGoneLeft ? 1.0f : -1.0f;  // the leg's sign of X
    const bool settling = mUpOnBoardTime < cUserSettlingPeriod;
    float wanted = side * cBoardStartAngle;
    // While settling, the target is straight across the wind and the distance is held at zero, so
    // a fall after 15 m means that the whole distance of this heading must be covered again.
    if (settling)
        mDistanceCoveredZ = 0.0f;
    else
        wanted = side * (mHeadDownwind ? cDownwindAngle : cUpwindAngle);
    // A new target restarts the easing time, whether it comes from the next heading or from the
    // end of settling.
    if (wanted != mPreviousHeading) {
        mPreviousHeading = wanted;
        mThisHeadingTime = 0.0f;
    } else {
        mThisHeadingTime += frameTime;
    }
    // The rate builds up over the first half second and then stays at one frame's share of the
    // gap. With 0.02 s frames and a swing from -90 to -60, a frame at full rate closes 2% of the
    // gap, at most 0.6 degrees.
    mCurrentHeading = eng::mathf::Lerp(mCurrentHeading, wanted,
                                       eng::mathf::Clamp(2.0f * mThisHeadingTime, 0.0f, 1.0f) * frameTime);
    const eng::Vector3 heading = HeadingDirection(mCurrentHeading);
    // The direction has no vertical part, so the marker stays at the rider's own height.
    if (eng::GameObject* marker = pHeadingObj.Get())
        marker->GetTransform().SetPosition(rider.position + heading * cHeadingMarkerDistance);

    if (settling) {
        // The timer doubles as a sign that a hint may be showing, so the hide call is made once
        // and not on every settling frame.
        if (mIncorrectHeadingTime > 0.0f) {
            mIncorrectHeadingTime = 0.0f;
            ShowWarning(false);
        }
        return;
    }
    const float dz = rider.stepDelta.z;
    // Only steps in the wanted direction count, and steps back are not subtracted: +0.3, -0.1 and
    // +0.2 m on a downwind heading add up to 0.5 m. Nothing counts while the area warning is
    // showing.
    if (!rider.areaWarningShowing && ((mHeadDownwind && dz > 0.0f) || (!mHeadDownwind && dz < 0.0f)))
        mDistanceCoveredZ += dz;
    if (!rider.upOnBoard) return;

    // The product is negative when the rider moves across the wind away from the leg's side, for
    // example with X velocity +3 on the left leg, where side is -1.
    if (rider.velocity.x * side < 0.0f) {
        mWrongWayTime += frameTime;
        if (mWrongWayTime > cWrongWayWarnTime) {
            // The heading hint gives way to the area warning, so the two do not compete for the
            // player's attention.
            ShowWarning(false);
            if (KiteSurfManager* coordinator = mKiteSurfManager.Get())
                coordinator->ForceShowKiteAreaWarningTutorial(true, false);
        }
        if (mWrongWayTime > cWrongWayFailTime) {
            // The failure is recorded before the state changes, so that the failure state is
            // entered with its reason already known.
            Fail(cFailures, LessonFailure::NotFollowing);
            if (KiteSurfManager* coordinator = mKiteSurfManager.Get())
                coordinator->ForceTutorialCharacterReset();
            ChangeTutorialState(BoardControlState::ResetAfterCollision);
        }
        return;
    }
    const eng::Vector3 flat{rider.velocity.x, 0.0f, rider.velocity.z};
    const float speed = flat.Magnitude();
    // Below a negligible speed there is no direction to compare, so the rider counts as on the
    // heading. This also avoids a division by zero.
    const float cosine = speed > 1e-4f ? eng::Vector3::Dot(flat / speed, heading) : 1.0f;
    // The clamp keeps rounding from pushing the cosine past 1, where acos would return NaN. Riding
    // at -90 against a heading of -60 gives a cosine of 0.87 and 30 degrees apart, which is beyond
    // the tolerance.
    const float apart = std::acos(eng::mathf::Clamp(cosine, -1.0f, 1.0f)) / eng::mathf::cDeg2Rad;
    if (apart > cHeadingTolerance) {
        mIncorrectHeadingTime += frameTime;
        if (rider.areaWarningShowing)
            ShowWarning(false);
        else if (mIncorrectHeadingTime > cOffHeadingWarnTime)
            ShowWarning(true);
    } else if (mIncorrectHeadingTime > 0.0f) {
        mIncorrectHeadingTime = 0.0f;
        ShowWarning(false);
    }
}

// Contacts with pieces of the course are ignored. In Normal a kite crash counts only if neither
// higher-ranking failure has been recorded, and in the other states except End it has no effect.
void Tutorial_BoardControl::OnKiteCollidedWithTerrain(const std::string& colliderTag) {
    if (lesson_course::CoursePiece(colliderTag)) return;
    if (mState == BoardControlState::End) {
        SetResetPositionToRider();
    } else if (mState == BoardControlState::Normal && !HasFailed(LessonFailure::TerrainCollision) &&
               !HasFailed(LessonFailure::NotFollowing)) {
        // Inside the kite's contact: a state change and a profile write, nothing destroyed.
        Fail(cFailures, LessonFailure::KiteCollision);
        ChangeTutorialState(BoardControlState::ResetAfterCollision);
    }
}

void Tutorial_BoardControl::EnterState(BoardControlState state) {
    using UI = Tutorial_BoardControl_UI;
    UI* ui = mUI.Get();
    const bool tilt = SteeringByTilt();
    switch (state) {
        case BoardControlState::Entry:
            EnterEntry(ui);
            mGoneLeft = false;
            mForcingGameStateChange = false;
            break;
        case BoardControlState::Accelerometer:
            if (ui) {
                if (tilt)
                    ui->ShowIntroTextPanel_Device(true, false);
                else
                    ui->ShowIntroTextPanel_Buttons(true, false);
                ui->ShowTitleTextPanel(true, false);
            }
            // The panel names the edging control: it is on screen while the player reads, as the
            // demonstration will work it (the demonstration's own pictures come with its start).
            if (mControlManager) mControlManager->ShowGameControls(true);
            // A press left over from an earlier panel would dismiss this one at once, so the flag
            // is cleared on entry, as in the other states that wait for the button.
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case BoardControlState::YourTurnTilt:
            if (ui) ui->ShowYourTurnTiltPanelA(true, false);
            mShowMeButtonPressed = false;
            ShowGameControls(true, false);
            // The accelerometer is centred once and then kept from recentring itself, so that the
            // neutral position does not shift during the practice. ExitState allows it again.
            if (mControlManager) mControlManager->CentreAccelerometer();
            SetAllowAutoRecenteringAccelerometer(false);
            break;
        case BoardControlState::YourTurnLeft:
            ShowGameControls(true, false);
            TutorialDemonstrationCompleted();
            if (ui) {
                if (tilt)
                    ui->ShowYourTurnLeftTextPanel_Device(true, false);
                else
                    ui->ShowYourTurnLeftTextPanel_Buttons(true, false);
            }
            mShowMeButtonPressed = false;
            break;
        case BoardControlState::Normal:
            SetResetPositionToRider();
            GiveControlsToPlayer();
            // A failure left over from the last attempt would make OnKiteCollidedWithTerrain
            // ignore a kite crash in this one.
            ClearFailures();
            // Makes StartNewHeading begin the leg from its first heading, also after a failure on
            // a later one.
            mYourTurnStarted = false;
            StartNewHeading();
            break;
        case BoardControlState::ResetAfterCollision:
            EnterFailure();
            break;
        case BoardControlState::YourTurnRight:
            if (mControlManager) mControlManager->DisableGameControls();
            if (ui) {
                if (tilt)
                    ui->ShowYourTurnRightTextPanel_Device(true, false);
                else
                    ui->ShowYourTurnRightTextPanel_Buttons(true, false);
            }
            mForceNeutralBar = true;
            mShowMeButtonPressed = false;
            break;
        case BoardControlState::End:
            if (ui) {
                ui->ShowEndTextPanel(true, false);
                ui->ShowTitleTextPanel(false, false);
            }
            mShowMeButtonPressed = false;
            TutorialSuccessfullyCompleted();
            break;
        case BoardControlState::Restarting:
            PauseReplay();
            HidePanelsNow<UI>(
                ui, {&UI::ShowBarTouch, &UI::ShowEndTextPanel, &UI::ShowIntroTextPanel_Buttons,
                     &UI::ShowIntroTextPanel_Device, &UI::ShowTitleTextPanel, &UI::ShowYourTurnTiltPanelA,
                     &UI::ShowYourTurnLeftTextPanel_Buttons, &UI::ShowYourTurnLeftTextPanel_Device,
                     &UI::ShowYourTurnRightTextPanel_Buttons, &UI::ShowYourTurnRightTextPanel_Device,
                     &UI::ShowFailedTextPanel_KiteCollision, &UI::ShowFailedTextPanel_NotFollowing,
                     &UI::ShowFailedTextPanel_TerrainCollision});
            // The warning's method takes a type as well and so does not fit the list above. The
            // type has no effect when hiding.
            if (ui) ui->ShowWarningPanel(BoardControlWarningType::HeadDownwind, false, true);
            EnterRestarting();
            break;
        case BoardControlState::Skipping:
            mSkipButtonPressed = false;
            EnterSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_BoardControl::ExitState(BoardControlState state) {
    Tutorial_BoardControl_UI* ui = mUI.Get();
    switch (state) {
        case BoardControlState::Normal:
            if (ui) ui->ShowWarningPanel(BoardControlWarningType::HeadDownwind, false, false);
            if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(false);
            break;
        case BoardControlState::ResetAfterCollision:
            ShowFailurePanel(ui, cFailures, false);
            break;
        case BoardControlState::YourTurnTilt:
            SetAllowAutoRecenteringAccelerometer(true);
            if (ui) ui->ShowYourTurnTiltPanelA(false, mForcingGameStateChange);
            break;
        case BoardControlState::End:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case BoardControlState::Restarting:
            ExitRestarting();
            break;
        case BoardControlState::Skipping:
            ExitSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_BoardControl::RunCurrentState(float frameTime) {
    Tutorial_BoardControl_UI* ui = mUI.Get();
    KiteSurfManager* coordinator = mKiteSurfManager.Get();
    const bool tilt = SteeringByTilt();
    switch (mState) {
        case BoardControlState::Entry:
            RunEntry(BoardControlState::Accelerometer);
            break;
        case BoardControlState::Accelerometer:
            if (!mCutsceneStarted) {
                if (!mShowMeButtonPressed && !mSkipButtonPressed) break;
                if (ui) {
                    ui->ShowIntroTextPanel_Buttons(false, false);
                    ui->ShowIntroTextPanel_Device(false, false);
                }
                // Skip is tested first and wins if both buttons were pressed.
                if (mSkipButtonPressed) {
                    ChangeTutorialState(BoardControlState::Skipping);
                    break;
                }
                mShowMeButtonPressed = false;
                PlayReplay();
                ShowGameControls(true, true);
                ShowBarTouch(true, false);
                mCutsceneStarted = true;
                // The timer has been running while the player read the panel. Restarting it makes
                // the demonstration's length and the tilt window count from the start of playback.
                mStateTimer = 0.0f;
                break;
            }
            if (mStateTimer > pShowAccelerometerTime) {
                StopReplay();
                ShowBarTouch(false, false);
                // Only players who steer by tilting get the practice; the others go straight to
                // the left leg's prompt.
                ChangeTutorialState(tilt ? BoardControlState::YourTurnTilt : BoardControlState::YourTurnLeft);
                break;
            }
            // The recording drives the tilt gauge only inside its tilting window.
            mUpdateAccelerometerDisplay =
                !tilt || (mStateTimer > cTiltWindowStart && mStateTimer < cTiltWindowEnd);
            break;
        case BoardControlState::YourTurnTilt:
            if (mShowMeButtonPressed) ChangeTutorialState(BoardControlState::YourTurnLeft);
            break;
        case BoardControlState::YourTurnLeft:
        case BoardControlState::YourTurnRight:
            SetResetPositionToRider();
            if (mShowMeButtonPressed) {
                // Both legs share this branch, and the setting may have changed while the prompt
                // was up, so all four variants are hidden without asking which one is showing.
                if (ui) {
                    ui->ShowYourTurnLeftTextPanel_Buttons(false, false);
                    ui->ShowYourTurnLeftTextPanel_Device(false, false);
                    ui->ShowYourTurnRightTextPanel_Buttons(false, false);
                    ui->ShowYourTurnRightTextPanel_Device(false, false);
                }
                ChangeTutorialState(BoardControlState::Normal);
            }
            break;
        case BoardControlState::Normal: {
            const ActionState action = coordinator ? coordinator->CurrentActionState() : ActionState::Default;
            if (action == ActionState::CrashIntoTerrain) {
                Fail(cFailures, LessonFailure::TerrainCollision);
                ChangeTutorialState(BoardControlState::ResetAfterCollision);
            } else if (action == ActionState::ResetCharacterPosition) {
                // A rider being put back by the game is treated as having left the course.
                Fail(cFailures, LessonFailure::NotFollowing);
                ChangeTutorialState(BoardControlState::ResetAfterCollision);
            } else {
                if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(true);
                UpdateHeading(frameTime, LessonRiderSample::Of(coordinator));
            }
            break;
        }
        case BoardControlState::ResetAfterCollision:
            // Entering Normal again restarts the current leg, since mGoneLeft is left as it was.
            if (RunFailure(ui, cFailures, true)) ChangeTutorialState(BoardControlState::Normal);
            break;
        case BoardControlState::End:
            SetResetPositionToRider();
            mForceNeutralBar = true;
            RunTutorialEnd();
            break;
        case BoardControlState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
}
