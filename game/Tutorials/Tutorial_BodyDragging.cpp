/*
 * Runs the body-dragging lesson: an intro, a replay shown in two dives, then a ride in which the
 * player drags to the beach. RunCurrentState advances the states by buttons and mStateTimer, while
 * the ride itself ends through the collision handlers, which change state directly. Landing leads
 * to End, and a kite crash leads to ResetAfterCollision and back to Normal. The remaining distance
 * to the shore is refreshed on each frame of the ride, and the clock face is shown or hidden after
 * every step from the state then in force.
 */
#include "game/Tutorials/Tutorial_BodyDragging.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Geometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/LessonClock.h"
#include "game/Tutorials/Tutorial_BodyDragging_UI.h"

namespace {
// A kite crash is the only failure in this table; the edge of the riding area has no row and no
// message here.
constexpr LessonFailureRow<Tutorial_BodyDragging_UI> cFailures[] = {
    {LessonFailure::KiteCollision, FailureReport::KiteCollision,
     &Tutorial_BodyDragging_UI::ShowFailedTextPanel_KiteCollision},
};
}  // namespace

void Tutorial_BodyDragging::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                       KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                       TerrainManager* terrainManager, ReplayManager* replayManager,
                                       FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    // Assigned directly, so no exit step runs for whatever state an earlier run ended in.
    mState = BodyDragState::None;
    mShowKiteTracers = true;
    mKiteTracersInLocalSpace = true;
    mBodyDragUI = dynamic_cast<Tutorial_BodyDragging_UI*>(pUIManager.Get());
    if (pUIManager && !mBodyDragUI) eng::log::Error("lesson", "Body dragging lesson has another interface");
    // The crash message is explained once; after the first failure this flag lets later ones go
    // straight back to the ride.
    mHaveShownKiteCollisionMessage = false;
    InitialiseReplay(cReplayPath);
    // Stays after the cast, because entering Entry uses mBodyDragUI.
    ChangeTutorialState(BodyDragState::Entry);
}

void Tutorial_BodyDragging::OnControlSettingsChanged(CustomUserSetting theSettingChanged) {
    VZLTutorial::OnControlSettingsChanged(theSettingChanged);
    RefreshClockFaceDigits();
}

void Tutorial_BodyDragging::OnControlLayoutsEnded() {
    VZLTutorial::OnControlLayoutsEnded();
    RefreshClockFaceDigits();
}

// Removes what a cut-off demonstration leaves on screen. The title goes at once, as YourTurn,
// which would otherwise hide it, may be reached by another way than the dives.
void Tutorial_BodyDragging::SkipReplay() {
    VZLTutorial::SkipReplay();
    RefreshClockFaceDigits();
    mPauseKiteTracers = false;
    ClearKiteTracers();
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->ShowTitleTextPanel(false, true);
}

// In the dives the answer depends on mCutsceneStarted, so the clock face is away while the
// instruction is read and comes with the replay. RunCurrentState asks again on each run.
bool Tutorial_BodyDragging::ClockFaceShows() const {
    switch (mState) {
        case BodyDragState::DiveRight:
        case BodyDragState::DiveLeft:
            return mCutsceneStarted;
        case BodyDragState::Normal:
            return true;
        default:
            return false;
    }
}

// Passes true for the player's own states and for skipping, false for the dives and the end. Entry
// and Intro leave the digits alone; the clock is not placed at the dome until Intro is left.
void Tutorial_BodyDragging::RefreshClockFaceDigits() {
    switch (mState) {
        case BodyDragState::Entry:
        case BodyDragState::Intro:
            break;
        case BodyDragState::Normal:
        case BodyDragState::YourTurn:
        case BodyDragState::ResetAfterCollision:
        case BodyDragState::Skipping:
            SetClockFaceDigits(true);
            break;
        default:
            SetClockFaceDigits(false);
            break;
    }
}

// Casts a ray at height 0 from below or above the rider, straight along the forward axis, and
// measures to the first collider in list order that it hits, not the nearest of all. The stand-off
// is taken off and the rest is cut to whole metres: with a stand-off of 5, a hit at 57.8 gives 52,
// and one at 3.2 gives -1. No hit within cBeachRayLength gives no value.
std::optional<int> Tutorial_BodyDragging::DistanceToBeach(eng::Vector3 rider,
                                                          const std::vector<eng::Collider*>& land) {
    const eng::Ray ray({rider.x, 0.0f, rider.z}, eng::Vector3::Forward());
    eng::RaycastHit hit;
    for (const eng::Collider* collider : land)
        if (collider && collider->Raycast(ray, hit, cBeachRayLength))
            return static_cast<int>(std::trunc(hit.distance - cBeachStandOff));
    return std::nullopt;
}

void Tutorial_BodyDragging::UpdateDistanceToBeach() {
    const KiteSurfManager* coordinator = mKiteSurfManager.Get();
    const TerrainManager* terrain = mTerrainManager.Get();
    const CharacterManager* rider = coordinator ? coordinator->pCharacterManager.Get() : nullptr;
    Tutorial_BodyDragging_UI* ui = mBodyDragUI.Get();
    // If the rider, terrain or interface is absent, or the ray hits nothing, the panel keeps its
    // last number instead of showing a false zero.
    if (!rider || !terrain || !ui) return;
    if (const std::optional<int> metres =
            DistanceToBeach(rider->CharacterPosition(), terrain->TerrainColliders()))
        ui->UpdateBeachDistance(std::max(*metres, 0));  // nearer than the stand-off is at the shore
}

void Tutorial_BodyDragging::OnCharacterCollidedWithTerrain(const eng::Collider& terrainCollider) {
    // The riding area's boxes are not the shore: the rider meets them after every reset.
    if (mState != BodyDragState::Normal ||
        KiteSurfManager::CollisionWithTerrainBoundary(terrainCollider.Tag()))
        return;
    // Any other terrain counts as the shore, whatever its tag, and finishes the ride.
    ChangeTutorialState(BodyDragState::End);
}

// Every kite contact during the ride is a crash, whatever was touched. Once the state has left
// Normal the test turns away further contacts from the same crash.
void Tutorial_BodyDragging::OnKiteCollidedWithTerrain(const std::string& /*colliderTag*/) {
    if (mState != BodyDragState::Normal) return;
    Fail(cFailures, LessonFailure::KiteCollision);
    ChangeTutorialState(BodyDragState::ResetAfterCollision);
}

void Tutorial_BodyDragging::EnterState(BodyDragState state) {
    using UI = Tutorial_BodyDragging_UI;
    UI* ui = mBodyDragUI.Get();
    switch (state) {
        case BodyDragState::Entry:
            EnterEntry(ui);
            break;
        case BodyDragState::Intro:
            if (ui) {
                ui->ShowIntroTextPanel(true, false);
                ui->ShowTitleTextPanel(true, false);
            }
            mShowMeButtonPressed = false;
            break;
        case BodyDragState::DiveRight:
            if (ui) ui->ShowDiveRightTextPanel(true, false);
            // Forgets the press that closed the last panel, so that this dive waits for its own.
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case BodyDragState::DiveLeft:
            if (ui) ui->ShowDiveLeftTextPanel(true, false);
            mPauseKiteTracers = true;
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case BodyDragState::YourTurn:
            RefreshClockFaceDigits();
            ShowGameControls(true, false);
            TutorialDemonstrationCompleted();
            if (ui) ui->ShowYourTurnTextPanel(true, false);
            // Done before the distance panel is shown, so that it opens with the present distance
            // and not an old one.
            UpdateDistanceToBeach();
            if (ui) {
                ui->ShowTitleTextPanel(false, false);
                ui->ShowBeachDistancePanel(true, false);
            }
            mShowMeButtonPressed = false;
            break;
        case BodyDragState::Normal:
            GiveControlsToPlayer();
            // Both collision events are heard only during the ride. ExitState removes both, and
            // Normal is entered again after each crash, so the pairs must stay matched.
            CharacterManager::CharacterCollidedWithTerrain.Add(
                this, &Tutorial_BodyDragging::OnCharacterCollidedWithTerrain);
            KiteManager::KiteCollidedWithTerrain.Add(this, &Tutorial_BodyDragging::OnKiteCollidedWithTerrain);
            ClearFailures();
            break;
        case BodyDragState::ResetAfterCollision:
            EnterFailure();
            break;
        case BodyDragState::End:
            if (ui) {
                ui->ShowEndTextPanel(true, false);
                ui->ShowBeachDistancePanel(false, false);
            }
            mShowMeButtonPressed = false;
            // Success is reported as soon as the rider lands, not when the end panel is closed;
            // ExitTutorial waits for that press.
            TutorialSuccessfullyCompleted();
            break;
        case BodyDragState::Restarting:
            EnterRestarting();
            HidePanelsNow<UI>(ui,
                              {&UI::ShowDiveLeftTextPanel, &UI::ShowDiveRightTextPanel, &UI::ShowEndTextPanel,
                               &UI::ShowIntroTextPanel, &UI::ShowTitleTextPanel, &UI::ShowBeachDistancePanel,
                               &UI::ShowYourTurnTextPanel, &UI::ShowFailedTextPanel_KiteCollision});
            break;
        case BodyDragState::Skipping:
            EnterSkipping();
            // Uses up the skip press, so that an instruction panel shown later does not take it
            // for a new one.
            mSkipButtonPressed = false;
            break;
        default:
            break;
    }
}

void Tutorial_BodyDragging::ExitState(BodyDragState state) {
    VZLTutorial_UI* ui = pUIManager.Get();
    switch (state) {
        case BodyDragState::Intro: {
            const WindWindowDome* dome = WindowDome();
            // Placed on the way out of Intro, which comes before both DiveRight and Skipping, so
            // the clock is in position on either path.
            lesson_clock::InitialiseAtDome(ui, dome);
            break;
        }
        case BodyDragState::DiveLeft:
            // The bar touch display comes on in DiveRight and stays through both dives, so it is
            // put away here, also when the second dive is skipped.
            if (ui) ui->ShowBarTouch(false, false);
            break;
        case BodyDragState::Normal:
            CharacterManager::CharacterCollidedWithTerrain.Remove(
                this, &Tutorial_BodyDragging::OnCharacterCollidedWithTerrain);
            KiteManager::KiteCollidedWithTerrain.Remove(this,
                                                        &Tutorial_BodyDragging::OnKiteCollidedWithTerrain);
            break;
        case BodyDragState::ResetAfterCollision:
            // Set on leaving, not on entering, since RunCurrentState reads the flag throughout the
            // first failure to decide whether to show the message.
            mHaveShownKiteCollisionMessage = true;
            break;
        case BodyDragState::Restarting:
            ExitRestarting();
            break;
        case BodyDragState::Skipping:
            ExitSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_BodyDragging::RunCurrentState(float /*frameTime*/) {
    Tutorial_BodyDragging_UI* ui = mBodyDragUI.Get();
    switch (mState) {
        case BodyDragState::Entry:
            RunEntry(BodyDragState::Intro);
            break;
        case BodyDragState::Intro:
            if (!mShowMeButtonPressed && !mSkipButtonPressed) break;
            if (ui) ui->ShowIntroTextPanel(false, false);
            // Show-me wins if both buttons have been pressed, as the skip is taken only without
            // it.
            ChangeTutorialState(mShowMeButtonPressed ? BodyDragState::DiveRight : BodyDragState::Skipping);
            break;
        case BodyDragState::DiveRight:
            if (!mCutsceneStarted) {
                if (!StartPart([ui] {
                        if (ui) ui->ShowDiveRightTextPanel(false, false);
                    }))
                    break;
                PlayReplay();
                ShowGameControls(true, true);
                ShowBarTouch(true, false);
                RefreshClockFaceDigits();
                mUpdateAccelerometerDisplay = true;
            } else if (mStateTimer > pReplayDiveLeftTime) {
                // The replay is held here and goes on from the same place in DiveLeft, which stops
                // it for good.
                PauseReplay();
                ChangeTutorialState(BodyDragState::DiveLeft);
            }
            break;
        case BodyDragState::DiveLeft:
            if (!mCutsceneStarted) {
                if (!StartPart([ui] {
                        if (ui) ui->ShowDiveLeftTextPanel(false, false);
                    }))
                    break;
                UnpauseReplay();
                mPauseKiteTracers = false;
            } else if (mStateTimer > cDiveLeftPlayTime) {
                StopReplay();
                ChangeTutorialState(BodyDragState::YourTurn);
            }
            break;
        case BodyDragState::YourTurn:
            if (!mShowMeButtonPressed) break;
            if (ui) ui->ShowYourTurnTextPanel(false, false);
            ChangeTutorialState(BodyDragState::Normal);
            break;
        case BodyDragState::Normal:
            UpdateDistanceToBeach();
            break;
        case BodyDragState::ResetAfterCollision:
            // Nothing happens until the rider is back. The first crash then runs its message to
            // the end before the ride resumes, while later ones resume at once.
            if (!RiderIsBack()) break;
            if (mHaveShownKiteCollisionMessage) {
                ChangeTutorialState(BodyDragState::Normal);
            } else if (RunFailure(ui, cFailures)) {
                ShowFailurePanel(ui, cFailures, false);
                ChangeTutorialState(BodyDragState::Normal);
            }
            break;
        case BodyDragState::End:
            // The player no longer steers once ashore, so the bar is held neutral while the end
            // panel waits for its button.
            mForceNeutralBar = true;
            if (!mShowMeButtonPressed) break;
            if (ui) ui->ShowEndTextPanel(false, false);
            ExitTutorial();
            break;
        case BodyDragState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
    // The digits come with the parts of the demonstration and the ride they point the way in, and
    // go while a panel is read: over it they would cover its text and buttons.
    if (ui) ui->ShowClockFace(ClockFaceShows(), false);
}
