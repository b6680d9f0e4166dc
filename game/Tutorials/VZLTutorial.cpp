/*
 * Does the work lessons share: it binds a lesson to the game's managers, plays its recorded
 * demonstration, and carries out restarts, skips, success and failure reports. Initialise comes
 * first and Cleanup lets the managers and made objects go; between them RunBaseServices runs once
 * a frame and chooses between the live ride and the recording. Button presses are latched in flags
 * that the lesson's states read and clear. Restart and skip hang handlers on the static fade
 * events of UIManager_InGame, so their exits, Cleanup and OnDisable all take those handlers off
 * again.
 */
#include "game/Tutorials/VZLTutorial.h"

#include <cstddef>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/paths/CameraPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Replay/ReplayManager.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/LessonClock.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindWindowDome.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/Types/ReplayFrameData.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
void PlayProceedSound(VZLAudioManager* audio) {
    if (audio) audio->PlayUIFX(UIFxType::ProceedButton);
}
}  // namespace

void VZLTutorial::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                             KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                             TerrainManager* terrainManager, ReplayManager* replayManager,
                             FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    mID = tutorialID;
    mIsControllingCamera = false;
    mAllowAutoAccelerometerRecentering = true;
    mKiteSurfManager = kiteSurfManager;
    mControlManager = controlsManager;
    mTerrainManager = terrainManager;
    mReplayManager = replayManager;
    mFollowCam = followCam;
    mUIManager_Ingame = uiManagerInGame;
    // The lesson's interface borrows the in-game board read-out; without an in-game interface the
    // pointer is cleared rather than left from an earlier start.
    if (VZLTutorial_UI* ui = pUIManager.Get())
        ui->pBoardReadOut = uiManagerInGame ? uiManagerInGame->pBoardOSD.Get() : nullptr;
    if (uiManagerInGame) uiManagerInGame->KeepJumpOSDClearOf(pUIManager ? pUIManager->pTally.Get() : nullptr);
    // The dome is made only when a prefab is named and none exists yet. Position and scale are set
    // at its making, so a repeated Initialise without Cleanup leaves the dome where it stands.
    if (!pWindWindowPrefab.empty() && !mWindowDomeObj) {
        mWindowDomeObj =
            MakeUnderLesson<WindWindowDome>(pWindWindowPrefab, "Wind window template has no dome");
        if (WindWindowDome* dome = mWindowDomeObj.Get()) {
            dome->GetTransform().SetPosition(kiterStartPos + pWindWindowOffset);
            dome->GetTransform().SetLocalScale(pWindWindowScale);
        }
    }
    if (eng::GameObject* course = pCourseBoundary.Get()) course->GetTransform().SetPosition(kiterStartPos);
    mUpdateAccelerometerDisplay = false;
    mShowKiteTracers = false;
    mKiteTracersInLocalSpace = false;
    ClearKiteTracers();
    mKiteTracerTime = 0.0f;
    // Latches and flags from an earlier run are dropped, or an old press would start or skip the
    // first demonstration part by itself.
    mShowMeButtonPressed = false;
    mSkipButtonPressed = false;
    mPopBarShowing = false;
    mTutorialOver = false;
    mLeaveCompletedTutorial = false;
    mCutsceneCameraInitialised = false;
    mTrickButtonPressed = TrickSelectionButton::None;
    mTrickButtonPressedTimer = 0.0f;
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->InitialiseBarTouch();
    if (Pallix* profile = Pallix::instance()) profile->OnTutorialStarted(mID);
}

// Takes back what Initialise set up. The null checks and cleared references let it run again
// without harm to what is already gone.
void VZLTutorial::Cleanup() {
    // A lesson torn down mid-sequence must not be called by the next fade.
    ExitRestarting();
    ExitSkipping();
    if (UIManager_InGame* inGame = mUIManager_Ingame.Get()) inGame->KeepJumpOSDClearOf(nullptr);
    // The recording is removed while the replay manager is still held, and the current frame
    // pointer is dropped with it so that nothing refers to removed data.
    if (mReplayManager) mReplayManager->RemoveReplayData();
    mCurrentReplayFrame = nullptr;
    mHasDemonstration = false;
    mIsPlayingReplay = false;
    // VZLLesson's Cleanup changes to the None state after this method, so a state's exit already
    // finds these managers null and has to check for that.
    mKiteSurfManager = nullptr;
    mControlManager = nullptr;
    mTerrainManager = nullptr;
    mReplayManager = nullptr;
    StopCurrentCutscene();
    mFollowCam = nullptr;
    eng::Scene& scene = GetGameObject().GetScene();
    // Destroys the whole game object that carries the component, then clears the member itself,
    // which is taken by reference. An empty reference is simply set to null again.
    auto destroy = [&scene](auto& made) {
        if (auto* component = made.Get()) scene.Destroy(&component->GetGameObject());
        made = nullptr;
    };
    destroy(mWindowDomeObj);
    destroy(mOffscreenMarker);
    destroy(mObjectMarker);
    destroy(mTerrainBoundaries);
    ClearKiteTracers();
}

void VZLTutorial::RestartTutorial() {
    if (mKiteSurfManager) mKiteSurfManager->ShowKiteAreaWarning(false, true);
    if (Pallix* profile = Pallix::instance()) profile->OnTutorialRestarted(mID);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnRestart();
    if (RestartCurrentTutorial.Count() > 0) RestartCurrentTutorial.Raise(mID);
}

// Runs from the fade's full cover during a restart, so the jumps in camera, panels and recording
// are not seen. Lessons override it to clear their own things too.
void VZLTutorial::ResetTutorialArtefacts() {
    // The recording is set back to its start time and marked as playing but paused, ready for the
    // next demonstration.
    if (mHasDemonstration) {
        mIsPlayingReplay = true;
        mReplayPaused = true;
        SetReplayToBeginning(pTutorialReplayStartTime);
    }
    mTutorialOver = false;
    // RestartFinished waits for this flag; until it is cleared the lesson stays in its restarting
    // state.
    mRestartingTutorial = false;
    ResetCameraOnRestart();
    mPauseKiteTracers = false;
    ClearKiteTracers();
    ShowGameControls(false, false);
    mUpdateAccelerometerDisplay = false;
    if (mKiteSurfManager) mKiteSurfManager->ShowKiteAreaWarningForOSD(true);
    if (mUIManager_Ingame) {
        mUIManager_Ingame->ShowInGameMenuButtonImmediate();
        mUIManager_Ingame->HideBoardOSDPanelImmediate();
    }
}

void VZLTutorial::QuitTutorial() {
    // A completed lesson has already ended its session in TutorialSuccessfullyCompleted, so
    // leaving it must neither end the session twice nor count as quitting.
    if (mTutorialOver) return;
    TutorialSessionEnded();
    if (Pallix* profile = Pallix::instance()) profile->OnTutorialQuit(mID);
}

// Stops the demonstration, hides finger and clock at once and waits for the cover. It starts no
// fade itself, unlike EnterSkipping.
void VZLTutorial::EnterRestarting() {
    PauseReplay();
    if (VZLTutorial_UI* ui = pUIManager.Get()) {
        ui->ShowBarTouch(false, true);
        ui->ShowClockFace(false, true);
    }
    mRestartingTutorial = true;
    // Removing before adding keeps a single registration when a restart is asked for again before
    // the first has finished. The method is virtual, so the lesson's own override is what the fade
    // calls.
    UIManager_InGame::FadeOutComplete.Remove(this, &VZLTutorial::ResetTutorialArtefacts);
    UIManager_InGame::FadeOutComplete.Add(this, &VZLTutorial::ResetTutorialArtefacts);
}

void VZLTutorial::ExitRestarting() {
    UIManager_InGame::FadeOutComplete.Remove(this, &VZLTutorial::ResetTutorialArtefacts);
}

bool VZLTutorial::RestartFinished() const {
    // The artefacts are cleared at full cover and the coordinator is back in Default once clear; a
    // coordinator that never left Default must not let the lesson start again before the cover.
    if (mRestartingTutorial) return false;
    // Without a kite surf manager the cleared flag alone decides.
    return !mKiteSurfManager || mKiteSurfManager->CurrentActionState() == ActionState::Default;
}

// Splits the skip over one fade: the recording is skipped at full cover, and the lesson moves to
// its next state once the picture is clear again.
void VZLTutorial::EnterSkipping() {
    ExitSkipping();
    UIManager_InGame::FadeOutComplete.Add(this, &VZLTutorial::SkipReplay);
    UIManager_InGame::FadeInComplete.Add(this, &VZLTutorial::SkipToState);
    UIManager_InGame* ui = mUIManager_Ingame.Get();
    // SkipButtonPressed has normally started the fade already, and the handlers just join it; a
    // second fade is not started on top.
    if (ui && !ui->ScreenFading()) ui->FadeScreenOutIn();
}

void VZLTutorial::ExitSkipping() {
    UIManager_InGame::FadeOutComplete.Remove(this, &VZLTutorial::SkipReplay);
    UIManager_InGame::FadeInComplete.Remove(this, &VZLTutorial::SkipToState);
}

void VZLTutorial::TutorialSessionStarted() {
    InitialiseCutsceneCamera();
    if (mKiteSurfManager) mKiteSurfManager->KiteSessionStarted();
}

void VZLTutorial::TutorialSessionEnded() {
    if (mKiteSurfManager) mKiteSurfManager->KiteSessionEnded();
}

// The profile's record of watched lessons is what EnterEntry reads to decide whether the panels
// offer a skip.
void VZLTutorial::TutorialDemonstrationCompleted() {
    if (Pallix* profile = Pallix::instance()) profile->OnTutorialWatched(mID);
}

void VZLTutorial::TutorialSuccessfullyCompleted() {
    TutorialSessionEnded();
    // From here the back key works as the end panel's show-me, and QuitTutorial does nothing.
    mTutorialOver = true;
    if (mKiteSurfManager) mKiteSurfManager->ShowKiteAreaWarningForOSD(false);
    if (mUIManager_Ingame) mUIManager_Ingame->HideInGameMenuButtonImmediate();
    ShowGameControls(false, false);
    if (TutorialFinishedInSuccess.Count() > 0) TutorialFinishedInSuccess.Raise(mID);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnTutorialSuccess();
}

// Passes the kind of failure to the profile under this lesson's id; with no profile nothing is
// recorded.
void VZLTutorial::ReportFailure(FailureReport report) {
    Pallix* profile = Pallix::instance();
    if (!profile) return;
    switch (report) {
        case FailureReport::KiteCollision:
            profile->OnTutorialFail_KiteCollision(mID);
            break;
        case FailureReport::TerrainBoundary:
            profile->OnTutorialFail_TerrainBoundary(mID);
            break;
        case FailureReport::CourseBoundary:
            profile->OnTutorialFail_CourseBoundary(mID);
            break;
        case FailureReport::SatDown:
            profile->OnTutorialFail_SatDown(mID);
            break;
    }
}

void VZLTutorial::EnterFailure() {
    if (!AnyFailure()) eng::log::Error("lesson", "What fail message should be displayed?");
    mShownFailedMessage = false;
    // A press made before the failure must not answer the failure panel.
    mShowMeButtonPressed = false;
}

bool VZLTutorial::RiderIsBack() const {
    // A missing manager counts as not back here, whereas RestartFinished lets the lesson go on
    // without one.
    return mKiteSurfManager && mKiteSurfManager->CurrentActionState() == ActionState::Default;
}

void VZLTutorial::RunTutorialState() {
    RunBaseServices(eng::Time::DeltaTime());
}

// Falls back to the origin when there is no camera or target. The clock code uses only the
// difference between two such positions.
eng::Vector3 VZLTutorial::CameraTargetPosition() const {
    const FollowCam* camera = mFollowCam.Get();
    const eng::GameObject* target = camera ? camera->pTarget.Get() : nullptr;
    return target ? target->GetTransform().Position() : eng::Vector3::Zero();
}

void VZLTutorial::PlaceClockForTheCamerasScreen() {
    // The digits stand where the dome's hours fall on the screen; once the camera has framed a
    // window turned or resized, they are placed again for its new view.
    VZLTutorial_UI* ui = pUIManager.Get();
    const FollowCam* camera = mFollowCam.Get();
    if (!ui) return;
    // A changed count means the digits were placed elsewhere since the last look, so the rider's
    // position now becomes the reference for later shifts.
    if (ui->ClockFacePlacings() != mClockPlacingsSeen) {
        mClockPlacingsSeen = ui->ClockFacePlacings();
        mClockPlacedRiderAt = CameraTargetPosition();
    }
    // A width of zero means the digits have not been placed, or the camera has not fitted a
    // screen, so there is nothing to compare yet.
    if (!camera || ui->ClockFacePlacedWidth() == 0 || camera->FittedWidth() == 0) return;
    if (ui->ClockFacePlacedWidth() == camera->FittedWidth() &&
        ui->ClockFacePlacedHeight() == camera->FittedHeight())
        return;
    WindowClockFace* clock = ui->pClockFace.Get();
    if (!clock) return;
    // Placing them afresh switches on every digit the lesson uses: the ones switched off stay off.
    constexpr int cDigits[] = {9, 10, 11, 12, 1, 2, 3};
    bool on[std::size(cDigits)];
    for (std::size_t i = 0; i < std::size(cDigits); ++i) on[i] = clock->DigitShowing(cDigits[i]);
    // Along the water only: the camera's band keeps its floor whatever the rider's height.
    eng::Vector3 shift = CameraTargetPosition() - mClockPlacedRiderAt;
    // A rider at (0, 1, 0) when the digits were placed and at (5, 3, 12) now gives a shift of (5,
    // 0, 12).
    shift.y = 0.0f;
    lesson_clock::InitialiseAtDome(ui, WindowDome(), shift);
    // Noting the count here keeps the next frame from taking this placing for a new one. The
    // reference position thus stays at the first placing, and a later resize again measures the
    // whole shift from there.
    mClockPlacingsSeen = ui->ClockFacePlacings();
    for (std::size_t i = 0; i < std::size(cDigits); ++i) clock->SwitchDigitOnOff(cDigits[i], on[i]);
}

void VZLTutorial::RefreshReadOut() {
    if (mUIManager_Ingame && mControlManager && mKiteSurfManager)
        mUIManager_Ingame->UpdateIngameOSD(
            mControlManager->GameControllerData(), mKiteSurfManager->GroundSpeed(),
            mKiteSurfManager->CurrentActionState(), mKiteSurfManager->GetJumpData());
}

void VZLTutorial::FollowTheCamerasScreen() {
    // The digits are placed first, so that the covered digit is judged at its new position.
    PlaceClockForTheCamerasScreen();
    KeepCoveredDigitClear();
}

// One frame of shared work. With no recording playing, the read-out follows the live ride; a
// playing recording drives rider, controls, read-out, tracers and sound from its frame; a paused
// or finished one holds the kite surf manager still.
void VZLTutorial::RunBaseServices(float frameTime) {
    const float dt = frameTime;
    FollowTheCamerasScreen();
    if (mShowKiteTracers) UpdateKiteTracers(dt);
    ReplayManager* replay = mReplayManager.Get();
    if (!mIsPlayingReplay || !replay) {
        RefreshReadOut();
    } else if (replay->ReplayState() == ReplayStatus::Playing) {
        // No frame may come back, in which case nothing is shown or updated from the recording
        // this time.
        if (const ReplayFrameData* frame = replay->PlayReplay()) {
            ShowReplayFrame(*frame, false);
            if (mControlManager)
                mControlManager->UpdateGameControlsFromReplay(frame->InputData(),
                                                              mUpdateAccelerometerDisplay);
            // Refreshed after the recorded input has reached the controls, so the read-out shows
            // this frame's values and not the last one's.
            RefreshReadOut();
            if (mShowKiteTracers)
                AddKiteTracer(frame->CharacterData().Position(), frame->KiteData().Position(),
                              frame->KiteData().KiteRotation(), dt);
            if (VZLAudioManager* audio = pAudioManager.Get()) {
                audio->OnTutorialReplayResumed();
                const CharacterData_Replay& rider = frame->CharacterData();
                audio->UpdateInGameAudio(rider.CharacterState(), rider.BoardSpeedNormalised(),
                                         rider.BoardCarveSpeedNormalised());
            }
        }
    } else if (replay->ReplayState() == ReplayStatus::Paused ||
               replay->ReplayState() == ReplayStatus::Finished) {
        if (mKiteSurfManager) mKiteSurfManager->Replay_PauseUntilCalled();
        if (replay->ReplayState() == ReplayStatus::Finished) {
            // Cleared before the hand-over, so it happens once; from the next frame the first
            // branch runs and the live ride is read.
            mIsPlayingReplay = false;  // played to its end
            HandOverToPlayer();
        } else if (VZLAudioManager* audio = pAudioManager.Get())
            audio->OnTutorialReplayPaused();
    }

    UpdateBarTouch();

    // A simulated trick button is held for its timer, then sent once more with false and
    // forgotten. With 0.25 s left and frames of 0.1 s, that happens on the third frame, when the
    // timer reaches -0.05.
    if (mTrickButtonPressed != TrickSelectionButton::None) {
        mTrickButtonPressedTimer -= dt;
        if (mTrickButtonPressedTimer <= 0.0f) {
            if (mControlManager)
                mControlManager->SimulateTrickSelectorButtonPress(mTrickButtonPressed, false,
                                                                  mTrickButtonPressedPerformFunction);
            mTrickButtonPressed = TrickSelectionButton::None;
        }
    }
    // Both counters run in every state, so the wait between presses is measured from the last
    // accepted press.
    mTimeSinceSkipLastPressed += dt;
    mTimeSinceShowMeLastPressed += dt;
}

// A press counts only when the latch is free and more than cAvoidButtonBashTime has passed since
// the last one. The latch stays set until a state clears it, so a press is kept for the frame that
// reads it.
void VZLTutorial::ShowMeButtonPressed() {
    if (mShowMeButtonPressed || !(mTimeSinceShowMeLastPressed > cAvoidButtonBashTime)) return;
    PlayProceedSound(pAudioManager.Get());
    mShowMeButtonPressed = true;
    mTimeSinceShowMeLastPressed = 0.0f;
}

bool VZLTutorial::BackKeyPressed() {
    // The end panel shows from the moment the lesson is over.
    if (!mTutorialOver) return false;
    ShowMeButtonPressed();
    // The key is reported as used even when the press itself was ignored as too soon, so it does
    // not go on to do something else.
    return true;
}

void VZLTutorial::SkipButtonPressed() {
    if (mSkipButtonPressed || !(mTimeSinceSkipLastPressed > cAvoidButtonBashTime)) return;
    // The fade starts with the press, before the lesson's next frame enters its skipping state;
    // EnterSkipping then finds it running and adds its handlers to it.
    if (mUIManager_Ingame) mUIManager_Ingame->FadeScreenOutIn();
    mSkipButtonPressed = true;
    PlayProceedSound(pAudioManager.Get());
    mTimeSinceSkipLastPressed = 0.0f;
}

// These events are static and outlive the lesson, so each handler added here has its removal in
// OnDisable.
void VZLTutorial::OnEnable() {
    Panel_ControlLayouts::ControlLayoutStarted.Add(this, &VZLTutorial::OnControlLayoutsStarted);
    Panel_ControlLayouts::ControlLayoutEnded.Add(this, &VZLTutorial::OnControlLayoutsEnded);
    Panel_ControlSettings::ControlSettingsChanged.Add(this, &VZLTutorial::OnControlSettingsChanged);
}

void VZLTutorial::OnDisable() {
    Panel_ControlLayouts::ControlLayoutStarted.Remove(this, &VZLTutorial::OnControlLayoutsStarted);
    Panel_ControlLayouts::ControlLayoutEnded.Remove(this, &VZLTutorial::OnControlLayoutsEnded);
    Panel_ControlSettings::ControlSettingsChanged.Remove(this, &VZLTutorial::OnControlSettingsChanged);
    // A lesson destroyed mid-sequence must not be called by the next fade.
    ExitRestarting();
    ExitSkipping();
}

void VZLTutorial::PauseTutorialState() {
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->OnGamePaused();
    const eng::CameraPath* path = mCutscene.Get();
    // A cutscene that has ended or is already paused is left alone, so resuming does not restart
    // one that was not running.
    if (path && !mCutscenePaused && path->IsPlaying()) PauseCurrentCutscene();
}

void VZLTutorial::UnpauseTutorialState() {
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->OnGameResumed();
    // During a restart the cutscene stays paused, since the reset at full cover is about to put
    // the camera back.
    if (mCutscene && mCutscenePaused && !mRestartingTutorial) UnPauseCurrentCutscene();
}
