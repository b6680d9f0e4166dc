/*
 * Runs the lesson as a state machine: entering a state sets up its panels and flags,
 * RunCurrentState waits for a button or a timer or checks the rider, and leaving takes things down
 * again. Contacts arrive as events between frames. The rider's handler moves mColliderIdx along
 * pTurnColliders or records a failure, and leaves the outcome in mNextState for the next Normal
 * frame to take. A failure passes through ResetAfterCollision back to Normal, which starts again
 * at gate 0.
 */
#include "game/Tutorials/Tutorial_CarvingTurns.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Shared/Constants.h"
#include "game/Tutorials/Tutorial_CarvingTurns_UI.h"

using UI = Tutorial_CarvingTurns_UI;

namespace {
// A wrong gate outranks the buoy, the buoy a fall and a fall the kite crash.
constexpr LessonFailureRow<UI> cFailures[] = {
    {LessonFailure::WrongWay, FailureReport::TerrainBoundary, &UI::ShowFailedTextPanel_WrongWay},
    {LessonFailure::WrongWayLeftRight, FailureReport::TerrainBoundary,
     &UI::ShowFailedTextPanel_WrongWayLeftRight},
    {LessonFailure::CourseBoundary, FailureReport::CourseBoundary, &UI::ShowFailedTextPanel_Boundary},
    {LessonFailure::SatDown, FailureReport::SatDown, &UI::ShowFailedTextPanel_SatDown},
    {LessonFailure::KiteCollision, FailureReport::KiteCollision, &UI::ShowFailedTextPanel_KiteCollision},
};
}  // namespace

// The base class goes first because the steps after it use what it stores, such as
// mKiteSurfManager. The change to Entry comes last, once the marker and the replay have been set
// up.
void Tutorial_CarvingTurns::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                       KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                       TerrainManager* terrainManager, ReplayManager* replayManager,
                                       FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    // Starting from None gives the change to Entry no exit work to do for a state left from an
    // earlier use.
    mState = CarvingTurnState::None;
    // An interface of another type gives null, and the lesson carries on without its own panels,
    // which is why direct calls on mUI are checked first. Having no interface at all is not
    // logged.
    mUI = dynamic_cast<UI*>(pUIManager.Get());
    if (pUIManager && !mUI) eng::log::Error("lesson", "Carving turns lesson has another interface");
    // The marker needs something to point at and the rider to point from. This is only its first
    // target; Normal aims it at gate 0 each time it is entered.
    if (mKiteSurfManager && pFirstRightCollider)
        InitialiseOffscreenMarker(&pFirstRightCollider->GetGameObject().GetTransform(),
                                  &mKiteSurfManager->RiderTransform());
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(CarvingTurnState::Entry);
}

// The kite is heard in all states because a crash matters both during the ride and after the end;
// its handler sorts them by mState.
void Tutorial_CarvingTurns::OnEnable() {
    VZLTutorial::OnEnable();
    KiteManager::KiteCollidedWithTerrain.Add(this, &Tutorial_CarvingTurns::OnKiteCollidedWithTerrain);
}

// Leaving Normal is what usually ends the rider's subscription. It is dropped here as well, so
// that a lesson disabled in the middle of a ride leaves no handler behind.
void Tutorial_CarvingTurns::OnDisable() {
    KiteManager::KiteCollidedWithTerrain.Remove(this, &Tutorial_CarvingTurns::OnKiteCollidedWithTerrain);
    CharacterManager::CharacterCollidedWithTerrain.Remove(
        this, &Tutorial_CarvingTurns::OnCharacterCollidedWithTerrain);
    VZLTutorial::OnDisable();
}

// Makes the place where the rider is now the one a reset returns him to. Normal calls it once, to
// fix the start of the course; TutorialEnd calls it each frame, so that the place follows him.
void Tutorial_CarvingTurns::SetResetPositionToRider() {
    if (KiteSurfManager* coordinator = mKiteSurfManager.Get())
        coordinator->SetTutorialCharacterResetPosition(coordinator->RiderTransform().Position());
}

// An index outside the list, or a gate that no longer exists, leaves the marker on its previous
// target.
void Tutorial_CarvingTurns::AimMarkerAtGate(int index) {
    QVAOffscreenMarker* marker = mOffscreenMarker.Get();
    if (!marker || index < 0 || static_cast<size_t>(index) >= pTurnColliders.size()) return;
    if (eng::Collider* gate = pTurnColliders[static_cast<size_t>(index)].Get())
        marker->SetTarget(&gate->GetGameObject().GetTransform());
}

// Callers record the failure with Fail first. The reset is asked for at once, but the state
// changes only when Normal next calls TakeNextState, so a contact handler that comes through here
// does not leave Normal in the middle of its own notification.
void Tutorial_CarvingTurns::FailAndReset() {
    mNextState = CarvingTurnState::ResetAfterCollision;
    if (KiteSurfManager* coordinator = mKiteSurfManager.Get()) coordinator->ForceTutorialCharacterReset();
}

void Tutorial_CarvingTurns::OnCharacterCollidedWithTerrain(const eng::Collider& terrainCollider) {
    if (mState != CarvingTurnState::Normal) return;
    const std::string& tag = terrainCollider.Tag();
    if (tag == Constants::TAG_TERRAIN_TUTORIAL_COLLIDER) {
        // The tag only says that this is a gate; which gate it is comes from comparing addresses
        // with the list.
        const auto found = std::find_if(pTurnColliders.begin(), pTurnColliders.end(),
                                        [&](const auto& gate) { return gate.Get() == &terrainCollider; });
        // A tagged collider off the list is a wrong gate of the other group.
        const int gate =
            found == pTurnColliders.end() ? -1 : static_cast<int>(found - pTurnColliders.begin());
        // Only the expected gate counts, so one already passed is as wrong as one further on. With
        // five gates, touching gate 4 while mColliderIdx is 4 raises it to 5, the size of the
        // list, and queues the end; any earlier gate moves the marker to the next one instead.
        if (gate == mColliderIdx) {
            ++mColliderIdx;
            if (static_cast<size_t>(mColliderIdx) == pTurnColliders.size())
                mNextState = CarvingTurnState::TutorialEnd;
            else
                AimMarkerAtGate(mColliderIdx);
            return;
        }
        // The two groups are compared to choose the message. With gate 1 expected, gate 2 is in
        // the same group and gives WrongWay, while gate 3 is in the other and gives
        // WrongWayLeftRight. An index of -1 fails the range test and so counts with the gates
        // after cLastRightGate.
        const bool expectedRight = mColliderIdx <= cLastRightGate;
        const bool riddenRight = gate >= 0 && gate <= cLastRightGate;
        Fail(cFailures,
             expectedRight != riddenRight ? LessonFailure::WrongWayLeftRight : LessonFailure::WrongWay);
        FailAndReset();
    } else if (tag == Constants::TAG_TERRAIN_BUOY) {
        // The coordinator resets the rider at a buoy itself.
        Fail(cFailures, LessonFailure::CourseBoundary);
        mNextState = CarvingTurnState::ResetAfterCollision;
    }
}

// The kite may touch the course's own pieces without penalty. Any other terrain is a crash: during
// the ride it fails the attempt and changes state at once rather than through mNextState, and
// after the end it only moves the reset position to the rider. A buoy contact already recorded in
// this attempt keeps the crash from being added.
void Tutorial_CarvingTurns::OnKiteCollidedWithTerrain(const std::string& terrainTag) {
    if (terrainTag == Constants::TAG_TERRAIN_FINISH_LINE ||
        terrainTag == Constants::TAG_TERRAIN_TUTORIAL_COLLIDER || terrainTag == Constants::TAG_TERRAIN_BUOY)
        return;
    if (mState == CarvingTurnState::TutorialEnd) {
        SetResetPositionToRider();
    } else if (mState == CarvingTurnState::Normal && !HasFailed(LessonFailure::CourseBoundary)) {
        Fail(cFailures, LessonFailure::KiteCollision);
        ChangeTutorialState(CarvingTurnState::ResetAfterCollision);
    }
}

// Does nothing once an outcome is queued, so a last gate or a failure met earlier is not followed
// by a fall as well.
void Tutorial_CarvingTurns::CheckForFall(bool riderInWater) {
    if (mState != CarvingTurnState::Normal || mNextState != CarvingTurnState::None) return;
    // The rider may begin in the water, so being there is no fall until he has been up once. Over
    // four frames of water, water, up, water, the third arms the check and the fourth fails the
    // attempt.
    if (!mHasStarted) {
        mHasStarted = !riderInWater;
        return;
    }
    if (!riderInWater) return;
    Fail(cFailures, LessonFailure::SatDown);
    FailAndReset();
}

void Tutorial_CarvingTurns::EnterState(CarvingTurnState state) {
    UI* ui = mUI.Get();
    switch (state) {
        case CarvingTurnState::Entry:
            EnterEntry(ui);
            break;
        case CarvingTurnState::InstructionIntro:
            if (ui) {
                ui->ShowInstructionIntroPanel(true, false);
                ui->ShowTitleTextPanel(true, false);
            }
            // A press left over from the panel before would answer this one before the player had
            // read it, and a leftover mCutsceneStarted would make PlayPart time a part that has
            // not begun.
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case CarvingTurnState::InstructionHeelToe:
            if (ui) ui->ShowInstructionHeelToToePanel(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case CarvingTurnState::InstructionToeside_A:
            if (ui) ui->ShowInstructionToesidePanel_A(true, false);
            // No part of the demonstration belongs to this panel, so mCutsceneStarted is left for
            // InstructionToeside_B to clear.
            mShowMeButtonPressed = false;
            break;
        case CarvingTurnState::InstructionToeside_B:
            if (ui) ui->ShowInstructionToesidePanel_B(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case CarvingTurnState::InstructionToeHeel:
            if (ui) ui->ShowInstructionToeToHeelPanel(true, false);
            mShowMeButtonPressed = mCutsceneStarted = false;
            break;
        case CarvingTurnState::YourTurn:
            EnterPlayersTurn();
            if (ui) ui->ShowYourTurnTextPanel(true, false);
            break;
        case CarvingTurnState::Normal:
            GiveControlsToPlayer();
            CharacterManager::CharacterCollidedWithTerrain.Add(
                this, &Tutorial_CarvingTurns::OnCharacterCollidedWithTerrain);
            // Each entry is a fresh attempt at the whole course, after a failure too. The failures
            // must be cleared with it: a CourseBoundary kept from the last attempt would make the
            // kite handler ignore crashes in this one.
            mColliderIdx = 0;
            AimMarkerAtGate(0);
            ClearFailures();
            // Disarms the fall check until the rider has been seen out of the water in this
            // attempt.
            mHasStarted = false;
            if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(true);
            SetResetPositionToRider();
            break;
        case CarvingTurnState::ResetAfterCollision:
            EnterFailure();
            break;
        case CarvingTurnState::TutorialEnd:
            EnterTutorialEnd(ui);
            break;
        case CarvingTurnState::Restarting:
            // The list below covers the panels of Tutorial_CarvingTurns_UI and the title, since
            // the state being left may not hide its own. A panel added to the lesson has to be
            // added there too.
            EnterRestarting();
            HidePanelsNow<UI>(
                ui,
                {&UI::ShowEndTextPanel, &UI::ShowInstructionIntroPanel, &UI::ShowInstructionHeelToToePanel,
                 &UI::ShowInstructionToesidePanel_A, &UI::ShowInstructionToesidePanel_B,
                 &UI::ShowInstructionToeToHeelPanel, &UI::ShowFailedTextPanel_WrongWay,
                 &UI::ShowFailedTextPanel_WrongWayLeftRight, &UI::ShowFailedTextPanel_SatDown,
                 &UI::ShowFailedTextPanel_Boundary, &UI::ShowFailedTextPanel_KiteCollision,
                 &UI::ShowTitleTextPanel, &UI::ShowYourTurnTextPanel});
            break;
        case CarvingTurnState::Skipping:
            EnterSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_CarvingTurns::ExitState(CarvingTurnState state) {
    UI* ui = mUI.Get();
    // InstructionHeelToe, InstructionToeside_B and InstructionToeHeel have no case here because
    // PlayPart is given the job of hiding their panels when their part starts.
    switch (state) {
        case CarvingTurnState::InstructionIntro:
            if (ui) ui->ShowInstructionIntroPanel(false, false);
            break;
        case CarvingTurnState::InstructionToeside_A:
            if (ui) ui->ShowInstructionToesidePanel_A(false, false);
            break;
        case CarvingTurnState::YourTurn:
            if (ui) ui->ShowYourTurnTextPanel(false, false);
            break;
        case CarvingTurnState::Normal:
            CharacterManager::CharacterCollidedWithTerrain.Remove(
                this, &Tutorial_CarvingTurns::OnCharacterCollidedWithTerrain);
            if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(false);
            break;
        case CarvingTurnState::ResetAfterCollision:
            ShowFailurePanel(ui, cFailures, false);
            break;
        case CarvingTurnState::TutorialEnd:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case CarvingTurnState::Restarting:
            ExitRestarting();
            break;
        case CarvingTurnState::Skipping:
            ExitSkipping();
            // The press is used up here, so that an instruction shown later does not take it for a
            // new one.
            mSkipButtonPressed = false;
            break;
        default:
            break;
    }
}

// Serves one instruction in two phases, told apart by mCutsceneStarted: first waiting for the
// player's answer to the panel, then timing the part. Called each frame; show names the panel to
// hide, and next follows when the part has run for more than length seconds.
void Tutorial_CarvingTurns::PlayPart(void (UI::*show)(bool, bool), float length, bool first, bool last,
                                     CarvingTurnState next) {
    if (!mCutsceneStarted) {
        // The callback hides the panel. As long as StartPart returns false, nothing has begun and
        // the next frame asks again.
        if (!StartPart([this, show] {
                if (UI* ui = mUI.Get()) (ui->*show)(false, false);
            }))
            return;
        // All parts belong to one recording. The first starts it and brings up the control
        // displays; later ones go on from where the previous part paused it.
        if (!first) {
            UnpauseReplay();
            return;
        }
        PlayReplay();
        ShowGameControls(true, true);
        ShowBarTouch(true, false);
        mUpdateAccelerometerDisplay = true;
    } else if (mStateTimer > length) {
        // Pausing keeps the place in the recording for the next part, while the last part has none
        // to keep it for.
        if (last)
            StopReplay();
        else
            PauseReplay();
        ChangeTutorialState(next);
    }
}

void Tutorial_CarvingTurns::RunCurrentState(float /*frameTime*/) {
    switch (mState) {
        case CarvingTurnState::Entry:
            RunEntry(CarvingTurnState::InstructionIntro);
            break;
        case CarvingTurnState::InstructionIntro:
            PlayPart(&UI::ShowInstructionIntroPanel, pInstructionIntroCutsceneTime, true, false,
                     CarvingTurnState::InstructionHeelToe);
            break;
        case CarvingTurnState::InstructionHeelToe:
            PlayPart(&UI::ShowInstructionHeelToToePanel, pInstructionHeelToToeCutsceneTime, false, false,
                     CarvingTurnState::InstructionToeside_A);
            break;
        case CarvingTurnState::InstructionToeside_A:
            // Nothing plays here: show-me moves straight on.
            if (mShowMeButtonPressed)
                ChangeTutorialState(CarvingTurnState::InstructionToeside_B);
            else if (mSkipButtonPressed)
                ChangeTutorialState(CarvingTurnState::Skipping);
            break;
        case CarvingTurnState::InstructionToeside_B:
            PlayPart(&UI::ShowInstructionToesidePanel_B, pInstructionToesideCutsceneTime, false, false,
                     CarvingTurnState::InstructionToeHeel);
            break;
        case CarvingTurnState::InstructionToeHeel:
            PlayPart(&UI::ShowInstructionToeToHeelPanel, pInstructionToeToHeelCutsceneTime, false, true,
                     CarvingTurnState::YourTurn);
            break;
        case CarvingTurnState::YourTurn:
            if (mShowMeButtonPressed) ChangeTutorialState(CarvingTurnState::Normal);
            break;
        case CarvingTurnState::Normal:
            // Takes what the contact handlers queued since the last frame. When it does, Normal is
            // over and the fall check must not run.
            if (TakeNextState()) break;
            if (const KiteSurfManager* coordinator = mKiteSurfManager.Get())
                CheckForFall(coordinator->RiderIsInWater());
            break;
        case CarvingTurnState::ResetAfterCollision:
            // A failed attempt goes straight back to riding, without the YourTurn panel.
            if (RunFailure(mUI.Get(), cFailures)) ChangeTutorialState(CarvingTurnState::Normal);
            break;
        case CarvingTurnState::TutorialEnd:
            // Repeated each frame so that a reset after the finish leaves the rider where he is
            // instead of sending him to the start of the course.
            SetResetPositionToRider();
            RunTutorialEnd();
            break;
        case CarvingTurnState::Restarting:
            RunRestarting();
            break;
        default:
            break;
    }
}
