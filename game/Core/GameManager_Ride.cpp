// The fly-ins over the location, skipped by a touch, and the ride itself: the free ride's passes, or
// the lesson's or challenge's, with the terrain following the camera and the ride's own wake-ups.
#include "engine/app/Application.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/Cameras/FollowCam.h"
#include "game/Cameras/KiteCam.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/Session/SessionHost.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
constexpr float cLocationPanelDelay = 1.0f;  // s into the fly-ins before the location name shows
}  // namespace

// ---------------------------------------------------------------- InGameFlyIn

void GameManager::EnterInGameFlyIn() {
    if (pUIManager_InGame) pUIManager_InGame->ShowInGameMenuButtonImmediate();
    if (mPreviousState != GameState::GameInitialisation) {
        mShownLocationPanel = true;  // back from the pause menu: the fly-ins go on where they were
        return;
    }
    if (pFollowCam && pKiteSurfManager && pControlsManager)
        pFollowCam->UpdateCamera(pKiteSurfManager->GetKiteData(), pControlsManager->GetHorizonTilt(),
                                 pControlsManager->HorizonTiltChoice());
    if (pTerrainManager && pFollowCam && pKiteSurfManager) {
        pTerrainManager->InitialiseFlyins(pFollowCam->GetTransform().Position());
        pTerrainManager->PlayNextFlyIn(pFollowCam->GetTransform(), pKiteSurfManager->RiderTransform());
    }
    mShownLocationPanel = false;
    if (pKiteSurfManager) pKiteSurfManager->OnFlyInStarted();
}

void GameManager::InGameFlyIn(UpdateState updateState) {
    // The fly-ins move the camera themselves: the rider and kite ride on unsteered, but not in a lesson,
    // whose opening stands still.
    session_host::RideMode flyIn;
    flyIn.rides = Mode() != GameMode::Tutorial;
    flyIn.steered = false;
    flyIn.records = false;
    session_host::Ride ride = RideObjects();
    ride.kiteCam = nullptr;
    if (updateState == UpdateState::FramePass) {
        if (!mShownLocationPanel && mStateTimer > cLocationPanelDelay) {
            if (pUIManager_InGame) pUIManager_InGame->ShowLocationPanel();
            mShownLocationPanel = true;
        }
        // A pause that arrives with the end of the fly-ins wins: it is applied first.
        if (mNextState != GameState::None) {
            ChangeGameState(mNextState);
            flyIn.rides = false;
        } else if (pTerrainManager && pFollowCam && pKiteSurfManager) {
            eng::Transform& camera = pFollowCam->GetTransform();
            eng::Transform& rider = pKiteSurfManager->RiderTransform();
            if (pTerrainManager->FlyInsCompleted(camera, rider)) {
                ChangeGameState(GameState::InGame);
            } else if (pControlsManager && pControlsManager->NewTouchDetected()) {
                pTerrainManager->SkipToEndOfFlyIns(camera, rider);
                if (pUIManager_InGame) pUIManager_InGame->HideLocationPanel();
            } else if (pTerrainManager->IsFinalFlyIn()) {
                if (pUIManager_InGame) pUIManager_InGame->HideLocationPanel();
            }
        }
    }
    session_host::RunRide(updateState, mGameTimer, ride, flyIn);
    if (updateState == UpdateState::LateFramePass) mGameTimer += eng::Time::DeltaTime();
}

// ---------------------------------------------------------------- InGame

void GameManager::EnterInGame() {
    // The riding simulation moves its bodies itself from here on.
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::Current()) world->SetAutoSyncTransforms(false);
    // The last fly-in ends looking down at the rider; a lesson's opening panels stand over a paused
    // demonstration, which moves no camera, so the ride's own framing takes over here, level.
    if (mPreviousState == GameState::InGameFlyIn && pFollowCam && pKiteSurfManager)
        pFollowCam->UpdateCamera(pKiteSurfManager->GetKiteData(), eng::Vector3::Zero(), HorizonTilt::Off);
    const GameMode mode = Mode();
    if (mode != GameMode::Tutorial && mode != GameMode::ChallengeMode &&
        mPreviousState == GameState::InGameFlyIn) {
        if (pControlsManager) pControlsManager->EnableGameControls();
        if (pUIManager_InGame) pUIManager_InGame->ShowInGamePanels();
        if (pControlsManager) pControlsManager->ShowGameControls(false);
        if (pKiteSurfManager) pKiteSurfManager->KiteSessionStarted();
    }
    mCurrentReplaySaved = false;
    KiteSurfManager::KitesurfManagerReset.Add(this, &GameManager::KiteSurfManagerHasReset);
    // Steering by tilt leaves no finger on the screen: keep it awake.
    Pallix* profile = Pallix::instance();
    if (profile && profile->ControlSettings().kiteControlSetting() ==
                       CustomUserSetting_Options::KiteControl_Accelerometer)
        eng::Application::SetSleepTimeout(eng::Application::cNeverSleep);
}

void GameManager::InGame(UpdateState updateState) {
    const session_host::Ride ride = RideObjects();
    const bool frame = updateState == UpdateState::FramePass;
    switch (Mode()) {
        case GameMode::Tutorial:
            if (mTutorialManager) {
                if (frame)
                    CentreAccelerometerIfNeutralInWater(
                        mTutorialManager->TutorialAllowsAutoRecenteringAccelerometer());
                mTutorialManager->UpdateTutorial(updateState, mGameTimer, ride);
                if (mTutorialManager->TutorialFinished()) mNextState = GameState::InGameToOutGame;
            }
            break;
        case GameMode::ChallengeMode:
            if (mChallengeManager) {
                if (frame) CentreAccelerometerIfNeutralInWater(true);
                mChallengeManager->UpdateChallenge(updateState, mGameTimer, ride);
                if (mChallengeManager->LeaveCompletedChallenge()) mNextState = GameState::InGameToOutGame;
            }
            break;
        default:
            if (frame && ride.kiteSurfManager && ride.controlsManager)
                CentreAccelerometerIfNeutralInWater(true);
            session_host::RunRide(updateState, mGameTimer, ride, {});
            break;
    }
    if (updateState == UpdateState::LateFramePass) {
        if (mNextState != GameState::None) ChangeGameState(mNextState);
        // Also in the pass that leaves the ride.
        mGameTimer += eng::Time::DeltaTime();
    }
}

session_host::Ride GameManager::RideObjects() const {
    return {pKiteSurfManager.Get(), pControlsManager.Get(),  pTerrainManager.Get(), pFollowCam.Get(),
            pKiteCam.Get(),         pUIManager_InGame.Get(), mReplayManager.Get()};
}

void GameManager::ExitInGame() {
    KiteSurfManager::KitesurfManagerReset.Remove(this, &GameManager::KiteSurfManagerHasReset);
    eng::Application::SetSleepTimeout(eng::Application::cSystemSetting);
}

void GameManager::KiteSurfManagerHasReset() {
    if (pControlsManager) pControlsManager->CentreAccelerometer();
}
