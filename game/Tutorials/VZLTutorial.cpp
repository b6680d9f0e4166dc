#include "game/Tutorials/VZLTutorial.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/paths/CameraPath.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/BarController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAMath.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Replay/ReplayManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/KiteTracer.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindWindowDome.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/Types/GameParameters.h"
#include "game/Types/ReplayFrameData.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
void PlayProceedSound() {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(UIFxType::ProceedButton);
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

void VZLTutorial::Cleanup() {
    // A lesson torn down mid-sequence must not be called by the next fade.
    ExitRestarting();
    ExitSkipping();
    if (mReplayManager) mReplayManager->RemoveReplayData();
    mCurrentReplayFrame = nullptr;
    mHasDemonstration = false;
    mIsPlayingReplay = false;
    mKiteSurfManager = nullptr;
    mControlManager = nullptr;
    mTerrainManager = nullptr;
    mReplayManager = nullptr;
    StopCurrentCutscene();
    mFollowCam = nullptr;
    eng::Scene& scene = GetGameObject().GetScene();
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
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->OnRestart();
    if (RestartCurrentTutorial.Count() > 0) RestartCurrentTutorial.Raise(mID);
}

void VZLTutorial::ResetTutorialArtefacts() {
    if (mHasDemonstration) {
        mIsPlayingReplay = true;
        mReplayPaused = true;
        SetReplayToBeginning(pTutorialReplayStartTime);
    }
    mTutorialOver = false;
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
    if (mTutorialOver) return;
    TutorialSessionEnded();
    if (Pallix* profile = Pallix::instance()) profile->OnTutorialQuit(mID);
}

void VZLTutorial::EnterRestarting() {
    PauseReplay();
    if (VZLTutorial_UI* ui = pUIManager.Get()) {
        ui->ShowBarTouch(false, true);
        ui->ShowClockFace(false, true);
    }
    mRestartingTutorial = true;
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
    return !mKiteSurfManager || mKiteSurfManager->CurrentActionState() == ActionState::Default;
}

void VZLTutorial::EnterSkipping() {
    ExitSkipping();
    UIManager_InGame::FadeOutComplete.Add(this, &VZLTutorial::SkipReplay);
    UIManager_InGame::FadeInComplete.Add(this, &VZLTutorial::SkipToState);
    UIManager_InGame* ui = mUIManager_Ingame.Get();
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

void VZLTutorial::TutorialDemonstrationCompleted() {
    if (Pallix* profile = Pallix::instance()) profile->OnTutorialWatched(mID);
}

void VZLTutorial::TutorialSuccessfullyCompleted() {
    TutorialSessionEnded();
    mTutorialOver = true;
    if (mKiteSurfManager) mKiteSurfManager->ShowKiteAreaWarningForOSD(false);
    if (mUIManager_Ingame) mUIManager_Ingame->HideInGameMenuButtonImmediate();
    ShowGameControls(false, false);
    if (TutorialFinishedInSuccess.Count() > 0) TutorialFinishedInSuccess.Raise(mID);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->OnTutorialSuccess();
}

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
    mShowMeButtonPressed = false;
}

bool VZLTutorial::RiderIsBack() const {
    return mKiteSurfManager && mKiteSurfManager->CurrentActionState() == ActionState::Default;
}

void VZLTutorial::InitialiseCutsceneCamera() {
    if (mCutsceneCameraInitialised || !mFollowCam) return;
    const eng::Transform& camera = mFollowCam->GetGameObject().GetTransform();
    mCutsceneCameraPosition = camera.Position();
    mCutsceneCameraRotation = camera.Rotation();
    mCutsceneCameraInitialised = true;
}

void VZLTutorial::ResetCameraOnRestart() {
    if (!mFollowCam) return;
    if (eng::Camera* camera = mFollowCam->GetGameObject().GetComponent<eng::Camera>())
        camera->SetFieldOfView(FollowCam::cFieldOfView);
    if (!mCutsceneCameraInitialised) return;
    eng::Transform& camera = mFollowCam->GetGameObject().GetTransform();
    camera.SetPosition(mCutsceneCameraPosition);
    camera.SetRotation(mCutsceneCameraRotation);
}

void VZLTutorial::RunTutorialState() {
    RunBaseServices(eng::Time::DeltaTime());
}

void VZLTutorial::RefreshReadOut() {
    if (mUIManager_Ingame && mControlManager && mKiteSurfManager)
        mUIManager_Ingame->UpdateIngameOSD(
            mControlManager->GameControllerData(), mKiteSurfManager->GroundSpeed(),
            mKiteSurfManager->CurrentActionState(), mKiteSurfManager->GetJumpData());
}

void VZLTutorial::RunBaseServices(float frameTime) {
    const float dt = frameTime;
    if (mShowKiteTracers) UpdateKiteTracers(dt);
    ReplayManager* replay = mReplayManager.Get();
    if (!mIsPlayingReplay || !replay) {
        RefreshReadOut();
    } else if (replay->ReplayState() == ReplayStatus::Playing) {
        if (const ReplayFrameData* frame = replay->PlayReplay()) {
            ShowReplayFrame(*frame, false);
            if (mControlManager)
                mControlManager->UpdateGameControlsFromReplay(frame->InputData(),
                                                              mUpdateAccelerometerDisplay);
            RefreshReadOut();
            if (mShowKiteTracers)
                AddKiteTracer(frame->CharacterData().Position(), frame->KiteData().Position(),
                              frame->KiteData().KiteRotation(), dt);
            if (VZLAudioManager* audio = VZLAudioManager::instance()) {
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
            mIsPlayingReplay = false;  // played to its end
            HandOverToPlayer();
        } else if (VZLAudioManager* audio = VZLAudioManager::instance())
            audio->OnTutorialReplayPaused();
    }

    UpdateBarTouch();

    if (mTrickButtonPressed != TrickSelectionButton::None) {
        mTrickButtonPressedTimer -= dt;
        if (mTrickButtonPressedTimer <= 0.0f) {
            if (mControlManager)
                mControlManager->SimulateTrickSelectorButtonPress(mTrickButtonPressed, false,
                                                                  mTrickButtonPressedPerformFunction);
            mTrickButtonPressed = TrickSelectionButton::None;
        }
    }
    mTimeSinceSkipLastPressed += dt;
    mTimeSinceShowMeLastPressed += dt;
}

void VZLTutorial::ShowMeButtonPressed() {
    if (mShowMeButtonPressed || !(mTimeSinceShowMeLastPressed > cAvoidButtonBashTime)) return;
    PlayProceedSound();
    mShowMeButtonPressed = true;
    mTimeSinceShowMeLastPressed = 0.0f;
}

void VZLTutorial::SkipButtonPressed() {
    if (mSkipButtonPressed || !(mTimeSinceSkipLastPressed > cAvoidButtonBashTime)) return;
    if (mUIManager_Ingame) mUIManager_Ingame->FadeScreenOutIn();
    mSkipButtonPressed = true;
    PlayProceedSound();
    mTimeSinceSkipLastPressed = 0.0f;
}

void VZLTutorial::InitialiseReplay(const std::string& replayPath) {
    if (!mReplayManager) return;
    mReplayManager->LoadReplayFromResources(replayPath);
    // A recording that cannot be read was logged by the loader: the lesson goes on without a
    // demonstration, to the player's turn.
    mHasDemonstration = mReplayManager->AllReplayData() != nullptr;
    if (!mHasDemonstration) return;
    mIsPlayingReplay = true;
    mReplayPaused = true;
    SetReplayToBeginning(pTutorialReplayStartTime);
}

void VZLTutorial::ResetReplay() {
    if (!mHasDemonstration) return;
    mIsPlayingReplay = true;
    mReplayPaused = true;
    SetReplayToBeginning(pTutorialReplayStartTime);
}

void VZLTutorial::SetReplayToBeginning(float fromTime) {
    ReplayManager* replay = mReplayManager.Get();
    if (!mHasDemonstration || !replay) return;
    if (mKiteSurfManager)
        mKiteSurfManager->Replay_SimulateBoardEffectsToTime(replay->ReplayStartTime(),
                                                            replay->AllReplayData());
    replay->PrepareForPlayback();
    replay->SeekReplayToTime(fromTime);
    const ReplayFrameData* frame = replay->PlayReplay();
    if (!frame) return;
    ShowReplayFrame(*frame, true);
    if (mControlManager) mControlManager->UpdateGameControlsFromReplay(frame->InputData(), true);
    RefreshReadOut();
}

void VZLTutorial::PlayReplay() {
    if (!mHasDemonstration || !mReplayManager) return;
    mIsPlayingReplay = true;
    mReplayPaused = false;
    mReplayManager->PlayPauseReloadButtonPressed();
}

void VZLTutorial::PauseReplay() {
    if (!mHasDemonstration || !mReplayManager || mReplayPaused) return;
    mReplayPaused = true;
    mReplayManager->PlayPauseReloadButtonPressed();
}

void VZLTutorial::UnpauseReplay() {
    if (!mHasDemonstration || !mReplayManager || !mReplayPaused || mRestartingTutorial) return;
    mReplayPaused = false;
    mReplayManager->PlayPauseReloadButtonPressed();
}

void VZLTutorial::StopReplay() {
    if (!mIsPlayingReplay || !mReplayManager) return;
    mReplayManager->PlayPauseReloadButtonPressed();
    mForceNeutralBar = true;
    mIsPlayingReplay = false;
    HandOverToPlayer();
}

void VZLTutorial::SkipReplay() {
    ReplayManager* replay = mReplayManager.Get();
    if (mHasDemonstration && replay) {
        if (mKiteSurfManager) mKiteSurfManager->Replay_RemoveBoardEffects();
        if (const ReplayFrameData* last = replay->EndReplay()) ShowReplayFrame(*last, true);
        HandOverToPlayer();
    }
    mForceNeutralBar = true;
    mIsPlayingReplay = false;
    ShowGameControls(true, false);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->OnTutorialReplayResumed();
}

void VZLTutorial::HandOverToPlayer() {
    if (!mHasDemonstration || !mCurrentReplayFrame || !mKiteSurfManager) return;
    mKiteSurfManager->Replay_HandOverToPlayer();
    // The rider starts afresh heelside with no fade: the fan leaves the recorded side with him, or it
    // would refuse his first offer and keep showing the demonstration's last set.
    if (mControlManager) mControlManager->ResetTrickSelector();
}

void VZLTutorial::ShowReplayFrame(const ReplayFrameData& frame, bool fromSimulation) {
    mCurrentReplayFrame = &frame;
    if (!mKiteSurfManager) return;
    mKiteSurfManager->Replay_UpdateKiteSurfer(frame.GameTime(), frame.InputData(), frame.KiteData(),
                                              frame.CharacterData(), frame.AnimData(), fromSimulation);
    // A level horizon: the recorded tilt is not the player's.
    if (mFollowCam)
        mFollowCam->UpdateCamera(mKiteSurfManager->GetKiteData(), {0.0f, -1.0f, 0.0f}, HorizonTilt::Off);
}

bool VZLTutorial::UpdateReplayPopBar() {
    if (!mIsPlayingReplay || !mCurrentReplayFrame) return mPopBarShowing;
    const float p = mCurrentReplayFrame->CharacterData().PopScoreDuringLoad();
    if (mPopBarShowing) {
        if (QVAMath::Approximately(mLastPopScore, 0.0f))
            ShowPopBar();
        else if (QVAMath::Approximately(p, 0.0f))
            HidePopBar();
        else
            ShowPopBar();
    } else if (p > 0.0f) {
        mLastPopScore = 0.0f;
        ShowPopBar();
    }
    mLastPopScore = p;
    return mPopBarShowing;
}

void VZLTutorial::ShowPopBar() {
    mPopBarShowing = true;
    const float p = mCurrentReplayFrame ? mCurrentReplayFrame->CharacterData().PopScoreDuringLoad() : 0.0f;
    if (TutorialReplayShowPopBar.Count() > 0) TutorialReplayShowPopBar.Raise(p, true);
}

void VZLTutorial::HidePopBar() {
    if (!mPopBarShowing) return;
    mPopBarShowing = false;
    if (TutorialReplayHidePopBar.Count() > 0) TutorialReplayHidePopBar.Raise();
}

bool VZLTutorial::TutorialUsesAccelermeterDisplay() const {
    Pallix* profile = Pallix::instance();
    if (!profile) return false;
    return !profile->GameSettings()->CanJump() || profile->ControlSettings().kiteControlSetting() ==
                                                      CustomUserSetting_Options::KiteControl_Accelerometer;
}

void VZLTutorial::ShowGameControls(bool show, bool forDemo) {
    Pallix* profile = Pallix::instance();
    const bool boardCanCarve = profile && profile->GameSettings()->BoardCanCarve();
    GameControlsManager* controls = mControlManager.Get();
    if (show) {
        if (controls) {
            controls->ShowGameControls(forDemo);
            if (forDemo && TutorialUsesAccelermeterDisplay())
                controls->ShowAccelerometerDisplay();
            else
                controls->HideAccelerometerDisplay();
        }
        if (boardCanCarve && mUIManager_Ingame) mUIManager_Ingame->ShowBoardOSDPanel();
        mShowingDemoControls = forDemo;
    } else {
        if (controls) {
            controls->HideGameControls();
            controls->HideAccelerometerDisplay();
        }
        if (boardCanCarve && mUIManager_Ingame) mUIManager_Ingame->HideBoardOSDPanel();
    }
    mShowingGameControls = show;
}

bool VZLTutorial::PressReleaseTrickSelectorButton(TrickSelectionButton button, float holdTime,
                                                  bool performFunction) {
    if (mTrickButtonPressed != TrickSelectionButton::None) return false;
    mTrickButtonPressed = button;
    mTrickButtonPressedTimer = holdTime;
    mTrickButtonPressedPerformFunction = performFunction;
    if (mControlManager) mControlManager->SimulateTrickSelectorButtonPress(button, true, performFunction);
    return true;
}

namespace {
const eng::Transform* IdealTouch(const GameControlsManager* controls) {
    const BarController* bar = controls ? controls->Bar() : nullptr;
    return bar ? bar->TouchBar_IdealTouchTransform() : nullptr;
}

bool KiteByTilt() {
    Pallix* profile = Pallix::instance();
    return profile && profile->ControlSettings().kiteControlSetting() ==
                          CustomUserSetting_Options::KiteControl_Accelerometer;
}
}  // namespace

void VZLTutorial::ShowBarTouch(bool show, bool immediately) {
    mShowingBarTouch = show;
    VZLTutorial_UI* ui = pUIManager.Get();
    if (!ui) return;
    if (KiteByTilt()) {
        ui->ShowBarTouch(false, true);  // no bar to put a finger on
        return;
    }
    ui->ShowBarTouch(show, immediately);
    if (!show) return;
    if (const eng::Transform* touch = IdealTouch(mControlManager.Get())) {
        ui->ResetBarTouch(*touch);
        ui->UpdateBarTouchPosition(*touch);
    }
}

void VZLTutorial::UpdateBarTouch() {
    VZLTutorial_UI* ui = pUIManager.Get();
    const eng::Transform* touch = IdealTouch(mControlManager.Get());
    if (ui && touch) ui->UpdateBarTouchPosition(*touch);
}

ControlLayoutPosition VZLTutorial::CoveredClockSide(CustomUserSetting_Options kiteControl, bool isYourTurn,
                                                    ControlLayoutPosition tiltDisplaySide,
                                                    ControlLayoutPosition barSide) {
    if (kiteControl == CustomUserSetting_Options::KiteControl_Accelerometer)
        return isYourTurn ? ControlLayoutPosition::None : tiltDisplaySide;
    if (kiteControl == CustomUserSetting_Options::KiteControl_ThumbBar) return barSide;
    return ControlLayoutPosition::None;
}

void VZLTutorial::SetClockFaceDigits(bool isYourTurn) {
    Pallix* profile = Pallix::instance();
    const GameControlsManager* controls = mControlManager.Get();
    if (!profile || !controls) return;
    const CustomUserSetting_Options kite = profile->ControlSettings().kiteControlSetting();
    // The tilt display's side is asked only while it is on screen beside a demonstration.
    const bool tiltDisplayShown = kite == CustomUserSetting_Options::KiteControl_Accelerometer && !isYourTurn;
    ApplyClockFaceDigits(CoveredClockSide(
        kite, isYourTurn,
        tiltDisplayShown ? controls->AccelerometerDisplayLayoutPosition() : ControlLayoutPosition::None,
        controls->BarControllerLayoutPosition()));
}

void VZLTutorial::ApplyClockFaceDigits(ControlLayoutPosition covered) {
    VZLTutorial_UI* ui = pUIManager.Get();
    if (!ui) return;
    ui->SwitchDigitOnClockFace(3);
    ui->SwitchDigitOnClockFace(9);
    if (covered == ControlLayoutPosition::Right)
        ui->SwitchDigitOffClockFace(3);
    else if (covered == ControlLayoutPosition::Left)
        ui->SwitchDigitOffClockFace(9);
}

void VZLTutorial::UpdateKiteTracers(float frameTime) {
    if (!mPauseKiteTracers) {
        for (size_t i = mKiteTracers.size(); i-- > 0;) {
            KiteTracer* tracer = mKiteTracers[i].Get();
            if (tracer) tracer->SetTimeToLive(tracer->TimeToLive() - frameTime);
            if (tracer && tracer->TimeToLive() >= 0.0f) continue;
            if (tracer) GetGameObject().GetScene().Destroy(&tracer->GetGameObject());
            mKiteTracers.erase(mKiteTracers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!mKiteTracersInLocalSpace) return;
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const eng::Vector3 cameraPosition = camera->GetGameObject().GetTransform().Position();
    const eng::Vector3 moved = cameraPosition - mLastCameraPosition;
    for (const eng::Ref<KiteTracer>& tracer : mKiteTracers)
        if (KiteTracer* t = tracer.Get()) t->GetTransform().SetPosition(t->GetTransform().Position() + moved);
    mLastCameraPosition = cameraPosition;
}

void VZLTutorial::AddKiteTracer(eng::Vector3 harness, eng::Vector3 kite, eng::Quaternion kiteRotation,
                                float frameTime) {
    mKiteTracerTime += frameTime;
    if (!(mKiteTracerTime > pKiteTracerInterval) || pKiteTracerPrefab.empty()) return;
    const eng::Vector3 position =
        kite + 0.5f * (kite - harness).Normalized() + 1.5f * (kiteRotation * eng::Vector3::Forward());
    KiteTracer* tracer = MakeUnderLesson<KiteTracer>(pKiteTracerPrefab, "Kite tracer template has no tracer");
    if (!tracer) {
        pKiteTracerPrefab.clear();  // one line, not one a frame
        return;
    }
    tracer->GetTransform().SetPosition(position);
    tracer->SetTimeToLive(pTracerLifespan);
    mKiteTracers.push_back(tracer);
    mKiteTracerTime = 0.0f;
}

void VZLTutorial::InitialiseOffscreenMarker(eng::Transform* target, eng::Transform* origin) {
    mOffscreenMarker = MakeUnderLesson<QVAOffscreenMarker>(pOffscreenMarkerPrefab,
                                                           "Off-screen marker template has no marker");
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) {
        marker->SetTarget(target);
        marker->SetOrigin(origin);
    }
}

void VZLTutorial::InitialiseObjectMarker(eng::Transform* objectToMark, eng::Transform* origin) {
    mObjectMarker =
        MakeUnderLesson<QVAObjectMarker>(pObjectMarkerPrefab, "Object marker template has no marker");
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->Initialise(objectToMark, origin);
}

void VZLTutorial::InitialiseBoundaryAtPositionWithSizeAndSpacing(eng::Vector3 position, eng::Vector3 sizeXZ,
                                                                 float innerToMiddle, float middleToOuter) {
    // One boundary a session: a lesson that resets it per leg moves the same boxes.
    if (!mTerrainBoundaries)
        mTerrainBoundaries =
            MakeUnderLesson<TerrainBoundary>(pTerrainBoundaryPrefab, "Boundary template has no boundary");
    if (!mTerrainBoundaries)
        mTerrainBoundaries = TerrainBoundary::Create(GetGameObject().GetScene(), &GetTransform());
    mTerrainBoundaries->InitialiseAtPositionWithSizeAndSpacing(position, sizeXZ, innerToMiddle,
                                                               middleToOuter);
}

void VZLTutorial::ClearKiteTracers() {
    for (const eng::Ref<KiteTracer>& tracer : mKiteTracers)
        if (KiteTracer* t = tracer.Get()) GetGameObject().GetScene().Destroy(&t->GetGameObject());
    mKiteTracers.clear();
}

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
    if (path && !mCutscenePaused && path->IsPlaying()) PauseCurrentCutscene();
}

void VZLTutorial::UnpauseTutorialState() {
    if (VZLTutorial_UI* ui = pUIManager.Get()) ui->OnGameResumed();
    if (mCutscene && mCutscenePaused && !mRestartingTutorial) UnPauseCurrentCutscene();
}

void VZLTutorial::InitiliaseCutscene(const std::string& cutscenePrefab) {
    StopCurrentCutscene();
    if (cutscenePrefab.empty()) return;
    mCutscene = MakeUnderLesson<eng::CameraPath>(cutscenePrefab, "Cutscene template has no camera path");
    if (eng::CameraPath* path = mCutscene.Get()) {
        path->GetTransform().SetPosition(mCutsceneCameraPosition);
        path->GetTransform().SetRotation(GetTransform().Rotation());
    }
}

void VZLTutorial::PlayCutscene() {
    eng::CameraPath* path = mCutscene.Get();
    if (!path) return;  // no path: the host keeps the camera
    mIsControllingCamera = true;
    if (mFollowCam) {
        eng::GameObject& camera = mFollowCam->GetGameObject();
        if (eng::Camera* lens = camera.GetComponent<eng::Camera>())
            lens->SetFieldOfView(FollowCam::cFieldOfView);
        camera.GetTransform().SetRotation(eng::Quaternion::Identity());
        camera.GetTransform().SetPosition(eng::Vector3::Zero());
        path->SetAnimatedObject(&camera.GetTransform());
    }
    path->SetLookTarget(nullptr);
    path->Initialise();
    path->Play();
    mCutscenePaused = false;
}

bool VZLTutorial::CutsceneFinished() const {
    const eng::CameraPath* path = mCutscene.Get();
    if (mCutscenePaused) return false;
    return !path || !path->IsPlaying();
}

void VZLTutorial::PauseCurrentCutscene() {
    mCutscenePaused = true;
    if (eng::CameraPath* path = mCutscene.Get()) path->Pause();
}

void VZLTutorial::UnPauseCurrentCutscene() {
    if (eng::CameraPath* path = mCutscene.Get()) path->Play();
    mCutscenePaused = false;
}

void VZLTutorial::StopCurrentCutscene() {
    mCutscenePaused = false;
    mIsControllingCamera = false;
    eng::CameraPath* path = mCutscene.Get();
    mCutscene = nullptr;
    if (!path) return;
    path->Stop();
    GetGameObject().GetScene().Destroy(&path->GetGameObject());
}

void VZLTutorial::OnControlLayoutsStarted() {
    VZLTutorial_UI* ui = pUIManager.Get();
    if (ui && ui->BarTouchIsShowing()) ui->ShowBarTouch(false, true);
}

void VZLTutorial::OnControlLayoutsEnded() {
    ShowBarTouch(mShowingBarTouch, true);
}

void VZLTutorial::OnControlSettingsChanged(CustomUserSetting /*theSettingChanged*/) {
    ShowGameControls(mShowingGameControls, mShowingDemoControls);
    ShowBarTouch(mShowingBarTouch, true);
}
