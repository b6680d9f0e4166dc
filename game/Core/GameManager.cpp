#include "game/Core/GameManager.h"

#include "engine/app/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Cameras/FollowCam.h"
#include "game/Cameras/KiteCam.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Replay/ReplayManager.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/Session/SessionHost.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"

namespace {
constexpr float cLoadingBarStart = 0.75f;    // fraction the splash left the bar at
constexpr float cLoadingBarRate = 0.125f;    // bar per second: full at 2 s
constexpr float cLoadingBarSeconds = 2.0f;   // s the start-up bar keeps filling
constexpr float cLoadingSeconds = 3.0f;      // s of the start-up loading screen
constexpr float cLocationPanelDelay = 1.0f;  // s into the fly-ins before the location name shows
constexpr float cReturnSeconds = 2.0f;       // s of the loading screen on the way back to the menus
}  // namespace

// ---------------------------------------------------------------- engine entry points

void GameManager::OnStart() {
    mChallengeManager = GetGameObject().GetComponent<ChallengeManager>();
    mTutorialManager = GetGameObject().GetComponent<TutorialManager>();
    mReplayManager = GetGameObject().GetComponent<ReplayManager>();
    mGameState = mNextState = mPreviousState = mInGameMenuResumeState = GameState::None;
    eng::log::Info("game", "Main scene running");
    ChangeGameState(GameState::Loading);
}

void GameManager::OnPhysicsStep() {
    RunGameState(UpdateState::PhysicsStepPass);
}
void GameManager::OnFrame() {
    RunGameState(UpdateState::FramePass);
}
void GameManager::OnLateFrame() {
    RunGameState(UpdateState::LateFramePass);
}

void GameManager::OnDestroy() {
    UIManager_OutGame::PlayGameRequested.RemoveAll(this);
    UIManager_OutGame::PlayReplayRequested.RemoveAll(this);
    UIManager_OutGame::DeleteReplayRequested.RemoveAll(this);
    KiteSurfManager::KitesurfManagerReset.RemoveAll(this);
    ReplayTimeBar::ScrubStarted.RemoveAll(this);
    ReplayTimeBar::Scrubbing.RemoveAll(this);
    ReplayTimeBar::ScrubEnded.RemoveAll(this);
    Panel_Replay::SaveReplayRequested.RemoveAll(this);
}

// Gained or lost alike: the fly-in always pauses, the ride unless its lesson or challenge has ended.
void GameManager::OnFocusChanged(bool /*focused*/) {
    if (mGameState == GameState::InGameFlyIn || (mGameState == GameState::InGame && !RideAtItsEnd()))
        mNextState = GameState::InGameMenus;
}

bool GameManager::RideAtItsEnd() const {
    const GameMode mode = Mode();
    return (mode == GameMode::ChallengeMode && mChallengeManager &&
            mChallengeManager->ChallengeInEndState()) ||
           (mode == GameMode::Tutorial && mTutorialManager && mTutorialManager->TutorialInEndState());
}

GameMode GameManager::Mode() const {
    Pallix* profile = Pallix::instance();
    return profile ? profile->GameSettings()->GameMode() : GameMode::None;
}

// ---------------------------------------------------------------- the machine

void GameManager::ChangeGameState(GameState newState) {
    // Exit and enter work may only request a change (mNextState); a change
    // started inside another would run its exits and enters interleaved.
    if (!KS_VERIFY(!mChangingState, "game state change started inside another change")) return;
    mChangingState = true;
    switch (mGameState) {
        case GameState::Loading:
            ExitLoading();
            break;
        case GameState::OutGameMenus:
            ExitOutGameMenus();
            break;
        case GameState::GameInitialisation:
            ExitGameInitialisation();
            break;
        case GameState::InGameFlyIn:
            ExitInGameFlyIn();
            break;
        case GameState::InGame:
            ExitInGame();
            break;
        case GameState::InGameMenus:
            ExitInGameMenus();
            break;
        case GameState::Replay:
            ExitReplay();
            break;
        case GameState::InGameToOutGame:
            ExitInGameToOutGame();
            break;
        default:
            break;
    }
    mPreviousState = mGameState;
    // Enter operations still see the old state in mGameState and any pending request in mNextState.
    switch (newState) {
        case GameState::Loading:
            EnterLoading();
            break;
        case GameState::OutGameMenus:
            EnterOutGameMenus();
            break;
        case GameState::GameInitialisation:
            EnterGameInitialisation();
            break;
        case GameState::InGameFlyIn:
            EnterInGameFlyIn();
            break;
        case GameState::InGame:
            EnterInGame();
            break;
        case GameState::InGameMenus:
            EnterInGameMenus();
            break;
        case GameState::Replay:
            EnterReplay();
            break;
        case GameState::InGameToOutGame:
            EnterInGameToOutGame();
            break;
        default:
            break;
    }
    mNextState = GameState::None;
    mGameState = newState;
    mStateTimer = 0.0f;
    mChangingState = false;
}

void GameManager::RunGameState(UpdateState updateState) {
    switch (mGameState) {
        case GameState::Loading:
            Loading(updateState);
            break;
        case GameState::OutGameMenus:
            OutGameMenus(updateState);
            break;
        case GameState::GameInitialisation:
            GameInitialisation(updateState);
            break;
        case GameState::InGameFlyIn:
            InGameFlyIn(updateState);
            break;
        case GameState::InGame:
            InGame(updateState);
            break;
        case GameState::InGameMenus:
            InGameMenus(updateState);
            break;
        case GameState::Replay:
            Replay(updateState);
            break;
        case GameState::InGameToOutGame:
            InGameToOutGame(updateState);
            break;
        default:
            break;
    }
    // Only physics time counts, so every threshold holds at any frame rate.
    if (updateState == UpdateState::PhysicsStepPass) mStateTimer += eng::Time::DeltaTime();
}

void GameManager::CentreAccelerometerIfNeutralInWater(bool tutorialAllows) {
    if (pControlsManager && pKiteSurfManager && tutorialAllows &&
        pControlsManager->GameControllerData().BarInNeutral() && pKiteSurfManager->RiderIsInWater())
        pControlsManager->CentreAccelerometer();
}

// ---------------------------------------------------------------- Loading

void GameManager::EnterLoading() {
    mLoadedUnloadedAssets = false;
    if (!pUIManager_OutGame) return;
    static const std::vector<ChallengeDescriptor> noChallenges;
    static const std::vector<LocationSettings> noLocations;
    pUIManager_OutGame->Initialise(
        mChallengeManager ? mChallengeManager->ChallengeDescriptions() : noChallenges,
        pTerrainManager ? pTerrainManager->Locations() : noLocations);
    pUIManager_OutGame->ShowLoadingScreen(LoadingScreenType::Splash);
    pUIManager_OutGame->UpdateLoadingBar(cLoadingBarStart);
}

void GameManager::Loading(UpdateState updateState) {
    if (updateState != UpdateState::FramePass || !pUIManager_OutGame) return;
    const float t = mStateTimer;
    if (t <= cLoadingBarSeconds) pUIManager_OutGame->UpdateLoadingBar(cLoadingBarStart + t * cLoadingBarRate);
    // The one-off work runs in the first frame the screen is up, and always before the state ends,
    // however long a stall kept the screen from showing.
    if (!mLoadedUnloadedAssets && pUIManager_OutGame->LoadingScreenOnShow()) {
        if (Pallix* profile = Pallix::instance()) profile->Initialise();
        if (XPBar* bar = pUIManager_OutGame->pXpBar.Get()) bar->ShowStoredXP();
        LoadOutGameMenus();
        if (mReplayManager) mReplayManager->LoadSavedReplayInfo();
        mLoadedUnloadedAssets = true;
    }
    if (t > cLoadingSeconds && mLoadedUnloadedAssets) {
        pUIManager_OutGame->HideLoadingScreen();
        ChangeGameState(GameState::OutGameMenus);
    }
}

// ---------------------------------------------------------------- OutGameMenus

void GameManager::EnterOutGameMenus() {
    UIManager_OutGame::PlayGameRequested.Add(this, &GameManager::HandleOutGamePlayGameRequest);
    UIManager_OutGame::PlayReplayRequested.Add(this, &GameManager::HandleOutGamePlayReplayRequest);
    UIManager_OutGame::DeleteReplayRequested.Add(this, &GameManager::HandleOutGameDeleteReplayRequest);
    EnableDisableRequiredCameras(false);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayMusic();
}

void GameManager::OutGameMenus(UpdateState updateState) {
    if (updateState != UpdateState::FramePass) return;
    if (pUIManager_OutGame) pUIManager_OutGame->RunOutGameMenus();
    // The back key leaves the game, but only from the home page.
    if (eng::Application::HasBackKey() && pUIManager_OutGame && pUIManager_OutGame->OnHomePage() &&
        eng::Input::BackKey())
        eng::Application::Quit();
}

void GameManager::ExitOutGameMenus() {
    UIManager_OutGame::PlayGameRequested.Remove(this, &GameManager::HandleOutGamePlayGameRequest);
    UIManager_OutGame::PlayReplayRequested.Remove(this, &GameManager::HandleOutGamePlayReplayRequest);
    UIManager_OutGame::DeleteReplayRequested.Remove(this, &GameManager::HandleOutGameDeleteReplayRequest);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) {
        audio->StopMusic();
        audio->StopCrowdUIFX();
    }
}

void GameManager::HandleOutGamePlayGameRequest() {
    ChangeGameState(GameState::GameInitialisation);
}

void GameManager::HandleOutGamePlayReplayRequest(const ReplayDataHeader& replayHeader) {
    if (!SavedReplaySettingsAreValid(replayHeader)) return;  // logged; the menus stay
    mHeaderOfReplayToWatch = replayHeader;
    mWatchSavedReplayRequested = true;
    ChangeGameState(GameState::GameInitialisation);
}

void GameManager::HandleOutGameDeleteReplayRequest(const ReplayDataHeader& replayHeader) {
    if (mReplayManager) mReplayManager->DeleteSavedReplay(replayHeader);
}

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
    const bool tutorial = Mode() == GameMode::Tutorial;
    switch (updateState) {
        case UpdateState::PhysicsStepPass:
            if (!tutorial && pKiteSurfManager && pControlsManager)
                pKiteSurfManager->FixedUpdateKiteSurfer(mGameTimer, pControlsManager->GameControllerData(),
                                                        pTerrainManager.Get());
            break;
        case UpdateState::FramePass:
            if (!mShownLocationPanel && mStateTimer > cLocationPanelDelay) {
                if (pUIManager_InGame) pUIManager_InGame->ShowLocationPanel();
                mShownLocationPanel = true;
            }
            // A pause that arrives with the end of the fly-ins wins: it is applied first.
            if (mNextState != GameState::None) {
                ChangeGameState(mNextState);
            } else {
                if (pTerrainManager && pFollowCam && pKiteSurfManager) {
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
                if (!tutorial && pKiteSurfManager && pControlsManager)
                    pKiteSurfManager->UpdateKiteSurfer(pControlsManager->GameControllerData());
            }
            if (pTerrainManager && pFollowCam)
                pTerrainManager->UpdateTerrain(mGameTimer, pFollowCam->GetTransform().Position());
            break;
        case UpdateState::LateFramePass:
            if (!tutorial && pKiteSurfManager) pKiteSurfManager->LateUpdateKiteSurfer(mGameTimer);
            mGameTimer += eng::Time::DeltaTime();
            break;
    }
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
    KiteSurfManager* kite = pKiteSurfManager.Get();
    GameControlsManager* controls = pControlsManager.Get();
    switch (Mode()) {
        case GameMode::Tutorial:
            if (mTutorialManager) {
                if (updateState == UpdateState::FramePass)
                    CentreAccelerometerIfNeutralInWater(
                        mTutorialManager->TutorialAllowsAutoRecenteringAccelerometer());
                mTutorialManager->UpdateTutorial(updateState, mGameTimer, kite, controls,
                                                 pTerrainManager.Get(), mReplayManager.Get(),
                                                 pFollowCam.Get());
                if (mTutorialManager->TutorialFinished()) mNextState = GameState::InGameToOutGame;
            }
            break;
        case GameMode::ChallengeMode:
            if (mChallengeManager) {
                if (updateState == UpdateState::FramePass) CentreAccelerometerIfNeutralInWater(true);
                mChallengeManager->UpdateChallenge(updateState, mGameTimer, kite, controls,
                                                   pTerrainManager.Get(), mReplayManager.Get(),
                                                   pFollowCam.Get(), pKiteCam.Get(), pUIManager_InGame.Get());
                if (mChallengeManager->LeaveCompletedChallenge()) mNextState = GameState::InGameToOutGame;
            }
            break;
        default:
            if (!kite || !controls) break;
            session_host::RunRidePass(updateState, mGameTimer, *kite, *controls, pTerrainManager.Get());
            if (updateState == UpdateState::FramePass) {
                CentreAccelerometerIfNeutralInWater(true);
                session_host::RunRideFrame(*kite, *controls, pFollowCam.Get(), pUIManager_InGame.Get(), false,
                                           false);
            } else if (updateState == UpdateState::LateFramePass) {
                if (pKiteCam) pKiteCam->UpdateKiteCam();
                session_host::RecordRideFrame(mGameTimer, *kite, *controls, mReplayManager.Get());
            }
            break;
    }
    if (updateState == UpdateState::FramePass) {
        const bool demoPlaying = Mode() == GameMode::Tutorial && mTutorialManager &&
                                 mTutorialManager->TutorialIsPlayingReplay() &&
                                 !mTutorialManager->TutorialIsRestarting();
        if (kite && controls && !demoPlaying) kite->UpdateKiteSurfer(controls->GameControllerData());
        if (pTerrainManager && pFollowCam)
            pTerrainManager->UpdateTerrain(mGameTimer, pFollowCam->GetTransform().Position());
    } else if (updateState == UpdateState::LateFramePass) {
        if (mNextState != GameState::None) ChangeGameState(mNextState);
        // Also in the pass that leaves the ride.
        mGameTimer += eng::Time::DeltaTime();
    }
}

void GameManager::ExitInGame() {
    KiteSurfManager::KitesurfManagerReset.Remove(this, &GameManager::KiteSurfManagerHasReset);
    eng::Application::SetSleepTimeout(eng::Application::cSystemSetting);
}

void GameManager::KiteSurfManagerHasReset() {
    if (pControlsManager) pControlsManager->CentreAccelerometer();
}

// ---------------------------------------------------------------- InGameToOutGame

void GameManager::EnterInGameToOutGame() {
    mLoadedUnloadedAssets = false;
    if (pUIManager_OutGame) pUIManager_OutGame->ShowLoadingScreen(LoadingScreenType::InGameToOutGame);
    if (Mode() == GameMode::Freeride && pKiteSurfManager) pKiteSurfManager->KiteSessionEnded();
}

void GameManager::InGameToOutGame(UpdateState updateState) {
    if (updateState != UpdateState::FramePass || !pUIManager_OutGame ||
        !pUIManager_OutGame->LoadingScreenOnShow())
        return;
    if (!mLoadedUnloadedAssets) {
        CleanUpInGame();
        LoadOutGameMenus();
        if (XPBar* bar = pUIManager_OutGame->pXpBar.Get()) bar->ReleaseAfterSession();
        mLoadedUnloadedAssets = true;
    }
    if (mStateTimer > cReturnSeconds) {
        pUIManager_OutGame->HideLoadingScreen();
        ChangeGameState(GameState::OutGameMenus);
    }
}
