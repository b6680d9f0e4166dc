/*
 * Drives the game from start-up to a session by running exit and enter work around each change of
 * state. OnStart finds the sibling managers and goes straight to Loading, which does its one-off
 * set-up behind the loading screen and then hands over to OutGameMenus. There, requests raised by
 * the menus arrive as events and move the machine to GameInitialisation, for a new ride or a saved
 * replay. Code can change state at once through ChangeGameState or leave a request in mNextState,
 * as the focus rule does. Subsystem pointers are tested before use, so a missing manager skips its
 * work.
 */
#include "game/Core/GameManager.h"

#include "engine/app/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Replay/ReplayManager.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"

namespace {
constexpr float cLoadingBarStart = 0.75f;   // fraction the splash left the bar at
constexpr float cLoadingBarRate = 0.125f;   // bar per second: full at 2 s
constexpr float cLoadingBarSeconds = 2.0f;  // s the start-up bar keeps filling
// Outlasts the filling time by one second, so the bar rests before the menus appear.
constexpr float cLoadingSeconds = 3.0f;     // s of the start-up loading screen
}  // namespace

// ---------------------------------------------------------------- engine entry points

void GameManager::OnStart() {
    mChallengeManager = GetGameObject().GetComponent<ChallengeManager>();
    mTutorialManager = GetGameObject().GetComponent<TutorialManager>();
    mReplayManager = GetGameObject().GetComponent<ReplayManager>();
    // With the state at None, the first ChangeGameState finds no exit work to run and goes
    // straight to EnterLoading.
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

// The menu handlers are normally removed by ExitOutGameMenus, but destruction can come in any
// state. These events are reached through their classes, not through an instance this object owns,
// so a handler left behind could be called on a destroyed manager.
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
    // Writes a request instead of calling ChangeGameState, so the current state stays in force
    // when this returns. It replaces whatever request was pending.
    if (mGameState == GameState::InGameFlyIn || (mGameState == GameState::InGame && !RideAtItsEnd()))
        mNextState = GameState::InGameMenus;
}

// Each manager is asked only in its own mode, and a missing one counts as not ended. In every
// other mode the answer is false, so a focus change still pauses the ride.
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
    // Stays set through both switches and is cleared on the last line. An early return added in
    // between would leave it set, and every later change would be refused.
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
    // Recorded after the exit work and before the enter work: an exit still sees the state before
    // its own, while an enter sees the state just left.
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
    // Cleared after the enter work so that it can still read the request. Nothing pending before
    // the change carries over into the new state.
    mNextState = GameState::None;
    mGameState = newState;
    mStateTimer = 0.0f;
    mChangingState = false;
}

void GameManager::RunGameState(UpdateState updateState) {
    // Handled in one pass of the three, so a press isn't acted on again in the others. It comes
    // before the switch, so a state change made here already decides which handler runs below.
    if (updateState == UpdateState::FramePass && eng::Input::BackKeyDown()) BackKeyPressed();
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

// The pointers are tested first because the later conditions call through them. The caller's flag
// can veto the centring even with the bar neutral and the rider in the water.
void GameManager::CentreAccelerometerIfNeutralInWater(bool tutorialAllows) {
    if (pControlsManager && pKiteSurfManager && tutorialAllows &&
        pControlsManager->GameControllerData().BarInNeutral() && pKiteSurfManager->RiderIsInWater())
        pControlsManager->CentreAccelerometer();
}

// ---------------------------------------------------------------- Loading

void GameManager::EnterLoading() {
    // Other states use this flag for their own one-off work, so it has to be reset on entry.
    mLoadedUnloadedAssets = false;
    if (!pUIManager_OutGame) return;
    // Empty lists stand in for a missing manager, so the menus are initialised either way. Being
    // static, they outlive this call.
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
    // At 1 s the bar shows 0.75 + 1 × 0.125 = 0.875, and at 2 s exactly 1. Past 2 s it is left
    // alone, so the sum never exceeds a full bar.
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
    // Both conditions are needed. If the screen first shows at 3.5 s, the work above runs and sets
    // the flag, and the state ends in that same frame.
    if (t > cLoadingSeconds && mLoadedUnloadedAssets) {
        pUIManager_OutGame->HideLoadingScreen();
        ChangeGameState(GameState::OutGameMenus);
    }
}

// ---------------------------------------------------------------- OutGameMenus

void GameManager::EnterOutGameMenus() {
    // Bound on entry and unbound on exit, so menu requests are heard only while this state lasts.
    // Each handler added here needs its matching Remove in ExitOutGameMenus.
    UIManager_OutGame::PlayGameRequested.Add(this, &GameManager::HandleOutGamePlayGameRequest);
    UIManager_OutGame::PlayReplayRequested.Add(this, &GameManager::HandleOutGamePlayReplayRequest);
    UIManager_OutGame::DeleteReplayRequested.Add(this, &GameManager::HandleOutGameDeleteReplayRequest);
    EnableDisableRequiredCameras(false);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->PlayMusic();
}

void GameManager::OutGameMenus(UpdateState updateState) {
    if (updateState != UpdateState::FramePass) return;
    // The menus run before the home-page test, so the test sees the page they leave on top this
    // frame.
    if (pUIManager_OutGame) pUIManager_OutGame->RunOutGameMenus();
    // The back key leaves the game, but only from the home page.
    if (eng::Application::HasBackKey() && pUIManager_OutGame && pUIManager_OutGame->OnHomePage() &&
        eng::Input::BackKey())
        eng::Application::Quit();
}

// When a play request causes the change, this runs inside that request's own handler, so the event
// must tolerate losing a handler while it is being raised.
void GameManager::ExitOutGameMenus() {
    UIManager_OutGame::PlayGameRequested.Remove(this, &GameManager::HandleOutGamePlayGameRequest);
    UIManager_OutGame::PlayReplayRequested.Remove(this, &GameManager::HandleOutGamePlayReplayRequest);
    UIManager_OutGame::DeleteReplayRequested.Remove(this, &GameManager::HandleOutGameDeleteReplayRequest);
    if (VZLAudioManager* audio = pAudioManager.Get()) {
        audio->StopMusic();
        audio->StopCrowdUIFX();
    }
}

void GameManager::HandleOutGamePlayGameRequest() {
    ChangeGameState(GameState::GameInitialisation);
}

void GameManager::HandleOutGamePlayReplayRequest(const ReplayDataHeader& replayHeader) {
    if (!SavedReplaySettingsAreValid(replayHeader)) return;  // logged; the menus stay
    // The header and the flag are stored before the change because EnterGameInitialisation runs
    // inside that call and would otherwise see the old values. The header is copied, so it no
    // longer depends on the caller's object.
    mHeaderOfReplayToWatch = replayHeader;
    mWatchSavedReplayRequested = true;
    ChangeGameState(GameState::GameInitialisation);
}

// Leaves the state alone, so the player stays in the menus.
void GameManager::HandleOutGameDeleteReplayRequest(const ReplayDataHeader& replayHeader) {
    if (mReplayManager) mReplayManager->DeleteSavedReplay(replayHeader);
}
