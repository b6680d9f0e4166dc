#pragma once
// The top of the game: the game state machine. The engine calls it once per physics step, once per
// frame and once late in each frame; each call becomes a pass handed to the current state, which
// drives the other subsystems in a fixed order. Every threshold of the machine is measured with a
// state timer that only the physics-step pass advances.
//
// Implementation by topic: GameManager.cpp (the machine, the passes, the focus rule, Loading,
// OutGameMenus, InGameFlyIn, InGame, InGameToOutGame), GameManager_Session.cpp (building a session,
// watching a saved recording, tearing down and reloading the menus), GameManager_Pause.cpp (the pause
// menu and the replay).
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Replay/ReplayDataHeader.h"
#include "game/Types/GameEnums.h"

namespace session_host {
struct Ride;
}  // namespace session_host
namespace eng {
class GameObject;
}

class ChallengeManager;
class FollowCam;
class GameControlsManager;
class GameParameters;
class KiteCam;
class KiteSurfManager;
class Pallix;
class ReplayFrameData;
class ReplayManager;
class TerrainManager;
class TutorialManager;
class UIManager_InGame;
class UIManager_OutGame;
class VZLAudioManager;
enum class UIFxType;

class GameManager : public eng::Component {
public:
    // --- Authored references ---
    eng::Ref<GameControlsManager> pControlsManager;
    eng::Ref<KiteSurfManager> pKiteSurfManager;
    eng::Ref<FollowCam> pFollowCam;
    eng::Ref<TerrainManager> pTerrainManager;
    eng::Ref<VZLAudioManager> pAudioManager;  // the main scene's build gives it; none: silent
    eng::Ref<KiteCam> pKiteCam;
    eng::Ref<eng::GameObject> pUiCamera3D;  // the menus' 3D camera
    eng::Ref<UIManager_OutGame> pUIManager_OutGame;
    eng::Ref<UIManager_InGame> pUIManager_InGame;

    // --- Buttons of the ride and the pause menu ---
    void InGameMenusRequested();
    void ResumeGameRequested();
    void ReplayRequested_InGame();
    void EndGameRequested();
    void RestartGameRequested();
    // --- Buttons of the replay controls ---
    void EjectReplayRequested();
    void PlayPauseReloadButtonPressed();
    void SaveReplayRequested();
    // --- The loading screen's play button ---
    void HandleLoadingScreenPlayRequest();

    // --- Read-outs for the interface and tests ---
    GameState CurrentGameState() const { return mGameState; }
    GameState PreviousGameState() const { return mPreviousState; }
    GameState NextGameState() const { return mNextState; }
    GameState InGameMenuResumeState() const { return mInGameMenuResumeState; }
    float StateTimer() const { return mStateTimer; }  // s of physics time in the state
    float GameTimer() const { return mGameTimer; }    // s, the session's game clock
    int LoadGameSliceCounter() const { return mLoadGameSliceCounter; }
    bool CurrentReplaySaved() const { return mCurrentReplaySaved; }

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnFocusChanged(bool focused) override;
    void OnDestroy() override;

private:
    // A button's sound, through the audio manager the main scene gave.
    void PlaySound(UIFxType type) const;
    // The machine (GameManager.cpp). The state is taken by value: a caller may pass a field that the
    // change clears on the way.
    void ChangeGameState(GameState newState);
    void RunGameState(UpdateState updateState);
    bool RideAtItsEnd() const;
    GameMode Mode() const;
    void CentreAccelerometerIfNeutralInWater(bool tutorialAllows);

    void EnterLoading();
    void Loading(UpdateState updateState);
    void ExitLoading() {}
    void EnterOutGameMenus();
    void OutGameMenus(UpdateState updateState);
    void ExitOutGameMenus();
    void EnterInGameFlyIn();
    void InGameFlyIn(UpdateState updateState);
    void ExitInGameFlyIn() {}
    void EnterInGame();
    void InGame(UpdateState updateState);
    // The ride's objects, for the ride's passes.
    session_host::Ride RideObjects() const;
    void ExitInGame();
    void EnterInGameToOutGame();
    void InGameToOutGame(UpdateState updateState);
    void ExitInGameToOutGame() {}

    void HandleOutGamePlayGameRequest();
    void HandleOutGamePlayReplayRequest(const ReplayDataHeader& replayHeader);
    void HandleOutGameDeleteReplayRequest(const ReplayDataHeader& replayHeader);
    void KiteSurfManagerHasReset();

    // Session building and teardown (GameManager_Session.cpp).
    void EnterGameInitialisation();
    void GameInitialisation(UpdateState updateState);
    void ExitGameInitialisation() {}
    void LoadGameSlice(bool isReplay);
    // The loading steps that do more than one call, in the order LoadGameSlice runs them.
    void SetSessionRules(Pallix& profile, GameParameters& settings, GameMode mode, TerrainManager* terrain);
    void SetTutorialRules(GameParameters& settings);
    void SetUnlockedRules(Pallix& profile, GameParameters& settings, GameMode mode, TerrainManager* terrain);
    void TakeTodaysConditions(GameParameters& settings, const TerrainManager* terrain);
    void InitialiseSessionManagers(bool isReplay, GameParameters& settings, GameMode mode,
                                   TerrainManager* terrain);
    void InitialiseSessionBoundaries(GameMode mode, TerrainManager* terrain);
    void EnableDisableRequiredCameras(bool goingInGame);
    void LoadOutGameMenus();
    void CleanUpInGame();
    // The settings of a saved recording are outside input: true only when they can be ridden.
    bool SavedReplaySettingsAreValid(const ReplayDataHeader& header) const;

    // The pause menu and the replay (GameManager_Pause.cpp).
    // Escape, or the platform's back key, in a session: back from the page on top.
    void BackKeyPressed();
    void EnterInGameMenus();
    void InGameMenus(UpdateState updateState);
    void ExitInGameMenus();
    void EnterReplay();
    void Replay(UpdateState updateState);
    void ExitReplay();
    void SetReplayToBeginning();
    void ShowReplayFrame(const ReplayFrameData* theFrame, bool fromSimulation);
    void HandleScrubStarted();
    void HandleScrubbing(float suggestedTime);
    void HandleScrubEnded();

    eng::Ref<ChallengeManager> mChallengeManager;
    eng::Ref<TutorialManager> mTutorialManager;
    eng::Ref<ReplayManager> mReplayManager;

    GameState mGameState = GameState::None;
    GameState mNextState = GameState::None;  // the pending request; None is none
    GameState mPreviousState = GameState::None;
    bool mChangingState = false;                         // inside ChangeGameState's exit and enter work
    GameState mInGameMenuResumeState = GameState::None;  // InGameFlyIn or InGame
    float mStateTimer = 0.0f;                            // s, physics time in the state
    float mGameTimer = 0.0f;                             // s, the session's game clock
    bool mCurrentReplaySaved = false;
    bool mCollectedGarbageDuringPause = false;
    bool mShownLocationPanel = false;
    bool mLoadedUnloadedAssets =
        false;  // the once-per-state work of Loading, GameInitialisation, InGameToOutGame

    ReplayDataHeader mHeaderOfReplayToWatch;
    bool mWatchSavedReplayRequested = false;
    std::shared_ptr<GameParameters> mPreReplayGameParameters;  // the player's own settings while watching
    bool mCollectedGarbage = false;
    bool mLoadingStarted = false;
    int mLoadGameSliceCounter = 0;  // the next loading step, 0 to 9
};
