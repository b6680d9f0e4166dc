// Building a riding session behind the loading screen, one step per frame; watching a saved
// recording with its own settings installed; tearing the session down and reloading the menus.
#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Cameras/FollowCam.h"
#include "game/Cameras/KiteCam.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"

namespace {
constexpr float cBuildSeconds = 3.0f;   // s the session's loading screen stays before its play button
// This is the case in LoadGameSlice that marks loading as done, so a step added before it must
// raise the number.
constexpr int cLastSlice = 9;           // the loading steps are 0 to 9
constexpr float cReturnSeconds = 2.0f;  // s of the loading screen on the way back to the menus

// The last argument is itself excluded. With a last of 4, the values 0 to 3 pass while -1 and 4
// fail. An enum without an end marker therefore has to be given its final value plus one.
template <class E>
bool InRange(E value, E last) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(last);
}
}  // namespace

// ---------------------------------------------------------------- GameInitialisation

void GameManager::EnterGameInitialisation() {
    // GameInitialisation reads these flags as its progress. mLoadedUnloadedAssets is shared with
    // InGameToOutGame, which leaves it true, so without this reset the next session would skip its
    // loading steps.
    mCollectedGarbage = mLoadedUnloadedAssets = mLoadingStarted = false;
    mLoadGameSliceCounter = 0;
    if (pUIManager_OutGame) pUIManager_OutGame->ShowLoadingScreen(LoadingScreenType::OutGameToInGame);
}

// Moves on by one stage per frame pass: the set-up, the ten loading steps, one frame of releasing
// memory, then the play button. Nothing starts until the loading screen is on show, so the menus
// are not taken down in plain view.
void GameManager::GameInitialisation(UpdateState updateState) {
    if (updateState != UpdateState::FramePass || !pUIManager_OutGame ||
        !pUIManager_OutGame->LoadingScreenOnShow())
        return;
    Pallix* profile = Pallix::instance();
    if (!mLoadingStarted) {
        // The set-up frame: the menus go, and nothing else happens in it.
        if (pTerrainManager) pTerrainManager->RemoveUILocation();
        pUIManager_OutGame->EndOutGameMenus();
        if (pControlsManager) pControlsManager->CleanupGameControls_FrontEnd();
        if (VZLAudioManager* audio = pAudioManager.Get()) audio->LoadingStarted();
        EnableDisableRequiredCameras(true);
        if (mWatchSavedReplayRequested && profile) {
            if (mReplayManager) mReplayManager->LoadReplayFromFile(mHeaderOfReplayToWatch);
            // The player's settings are kept aside and a copy of the recorded ones takes their
            // place, so changes made while watching reach neither the player's settings nor the
            // header. CleanUpInGame puts the player's back. The header must have settings, which
            // SavedReplaySettingsAreValid checks. Equipment ids are adjusted on the copy before
            // any loading step reads them.
            mPreReplayGameParameters = profile->GameSettings();
            auto watched = std::make_shared<GameParameters>(*mHeaderOfReplayToWatch.ReplayGameSettings());
            if (pKiteSurfManager) pKiteSurfManager->BringEquipmentIdsInRange(*watched);
            profile->SetGameSettings(std::move(watched));
        }
        mLoadingStarted = true;
        return;
    }
    if (!mLoadedUnloadedAssets) {
        LoadGameSlice(mWatchSavedReplayRequested);
    } else if (mWatchSavedReplayRequested && profile) {
        // The mode changes only after the last step, because the steps choose by the recorded
        // mode: a recorded challenge still takes its challenge rules. Once changed, it makes
        // HandleLoadingScreenPlayRequest open the replay instead of the fly-in.
        profile->GameSettings()->SetGameMode(GameMode::WatchSavedReplay);
    }
    const float t = mStateTimer;
    // The play button waits for both the time and the last loading step.
    if (t > cBuildSeconds && mLoadedUnloadedAssets) {
        // The first frame past both conditions only releases and reclaims memory. The button
        // follows a frame later, when that hitch is over.
        if (!mCollectedGarbage) {
            mCollectedGarbage = true;
            eng::Application::ReleaseUnreferencedResources();
            eng::Application::ReclaimMemory();
            return;
        }
        if (VZLAudioManager* audio = pAudioManager.Get()) audio->LoadingFinished();
        pUIManager_OutGame->LoadingFinished(LoadingScreenType::OutGameToInGame);
    } else if (t <= cBuildSeconds) {
        // The bar follows time alone: at 1.5 s it stands at 0.5, whichever step has run. If the
        // steps take longer than the 3 s, neither branch runs and the bar keeps its last value.
        pUIManager_OutGame->UpdateLoadingBar(std::clamp(t / cBuildSeconds, 0.0f, 1.0f));
    }
}

// Does one step per call, so the loading screen can be drawn between them. The order matters: the
// location is loaded before its start position is asked for, the kite is initialised before its
// material and data are handed to the controls and camera, and the session managers come before
// their boundaries. Without a profile the counter does not move and loading waits.
void GameManager::LoadGameSlice(bool isReplay) {
    Pallix* profile = Pallix::instance();
    if (!profile) return;
    GameParameters& settings = *profile->GameSettings();
    const GameMode mode = settings.GameMode();
    const bool trainerKite = mode == GameMode::Tutorial && settings.Tutorial() == TutorialType::KiteControl;
    TerrainManager* terrain = pTerrainManager.Get();
    KiteSurfManager* kite = pKiteSurfManager.Get();
    switch (mLoadGameSliceCounter) {
        case 0:
            profile->PrepareForGame();
            // The bar shows the XP the session starts from; the session's awards fly in after it.
            if (XPBar* bar = pUIManager_OutGame ? pUIManager_OutGame->pXpBar.Get() : nullptr)
                bar->HoldForSession();
            // Has to come before the location is loaded, because a lesson or challenge replaces
            // the weather and wind that the next step passes to LoadLocation.
            SetSessionRules(*profile, settings, mode, terrain);
            break;
        case 1:
            if (terrain)
                terrain->LoadLocation(settings.Location(), settings.WindDirection(), mode,
                                      settings.WeatherTime(), trainerKite, ChallengeID::ChallengeNone);
            break;
        case 2:
            if (kite && terrain) kite->Initialise(terrain->GetKitesurferStartPosition(settings));
            break;
        case 3:
            if (pControlsManager && kite)
                pControlsManager->InitialiseGameControls(kite->GetBarModelPathForKite(settings.KiteID()),
                                                         kite->SharedKiteSurferMaterial());
            break;
        case 4:
            if (pFollowCam && kite) pFollowCam->InitialiseCamera(kite->GetKiteData());
            break;
        case 5:
            InitialiseSessionManagers(isReplay, settings, mode, terrain);
            break;
        case 6:
            InitialiseSessionBoundaries(mode, terrain);
            break;
        case 7:
            if (pKiteCam) pKiteCam->SetWeatherTime(settings.WeatherTime());
            break;
        case 8:
            if (pUIManager_InGame) pUIManager_InGame->Initialise();
            break;
        case cLastSlice:
            // The session's clock starts here and not with the ride, so the time spent in the
            // fly-ins counts too.
            mGameTimer = 0.0f;
            mLoadedUnloadedAssets = true;
            break;
        default:
            break;
    }
    ++mLoadGameSliceCounter;
}

// What the session lets the rider do: everything on, then narrowed by the mode.
void GameManager::SetSessionRules(Pallix& profile, GameParameters& settings, GameMode mode,
                                  TerrainManager* terrain) {
    // All four are written first because the mode's rules set only what differs. Otherwise a board
    // switched off for a kite control lesson would stay off if the same settings were then used
    // for a free ride.
    settings.SetBoardInUse(true);
    settings.SetBoardCanCarve(true);
    settings.SetCanJump(false);
    settings.SetCanGrab(false);
    if (mode == GameMode::Tutorial) {
        TakeTodaysConditions(settings, terrain);
        SetTutorialRules(settings);
    } else {
        SetUnlockedRules(profile, settings, mode, terrain);
    }
}

// A lesson allows what it teaches.
void GameManager::SetTutorialRules(GameParameters& settings) {
    switch (settings.Tutorial()) {
        case TutorialType::FirstJumps:
        case TutorialType::AdvancedJumping:
            settings.SetCanJump(true);
            break;
        case TutorialType::Grabs:
            settings.SetCanJump(true);
            settings.SetCanGrab(true);
            break;
        case TutorialType::KiteControl:
        case TutorialType::BodyDragging:
            settings.SetBoardInUse(false);
            settings.SetBoardCanCarve(false);
            break;
        case TutorialType::BoardStarts:
            settings.SetBoardCanCarve(false);
            break;
        // Lessons without a case keep the starting rules: board and carving on, jumps and grabs
        // off.
        default:
            break;
    }
}

// Any other mode allows what the profile has unlocked; a challenge also fixes its type and the day.
void GameManager::SetUnlockedRules(Pallix& profile, GameParameters& settings, GameMode mode,
                                   TerrainManager* terrain) {
    settings.SetCanJump(profile.FeatureUnlocked(UnlockType::Jumps));
    settings.SetCanGrab(profile.FeatureUnlocked(UnlockType::Grabs));
    if (mode != GameMode::ChallengeMode) return;
    // Challenge ids count from 1 and table rows from 0, so id 3 reads row 2. An id of 0 gives row
    // -1, which the check below turns away.
    const int row = static_cast<int>(settings.ChallengeID()) - 1;
    // With a temporary on one side, the whole choice yields a temporary, which the const reference
    // keeps alive to the end of the function.
    const auto& table =
        mChallengeManager ? mChallengeManager->ChallengeDescriptions() : std::vector<ChallengeDescriptor>{};
    if (row >= 0 && static_cast<size_t>(row) < table.size()) {
        settings.SetChallenge(table[static_cast<size_t>(row)].challengeType);
    } else {
        eng::log::Error("game", "Challenge table has no row for the session's challenge");
        // Overwrites whatever type the settings held, so an unknown id does not run under a type
        // left from before.
        settings.SetChallenge(ChallengeType::None);
    }
    TakeTodaysConditions(settings, terrain);
}

// The location's fixed conditions for the chosen lesson or challenge.
void GameManager::TakeTodaysConditions(GameParameters& settings, const TerrainManager* terrain) {
    if (!terrain) return;
    // Each lookup is given the settings that the line before has just changed, so another order
    // could give other conditions.
    settings.SetWeatherTime(terrain->TodaysWeatherTimeForLocation(settings.Location(), settings));
    settings.SetWindSpeed(terrain->TodaysWindSpeedForLocation(settings.Location(), settings));
    settings.SetWindDirection(terrain->TodaysWindDirectionForLocation(settings.Location(), settings));
}

// The manager that runs the session (lesson or challenge) and the recorder.
void GameManager::InitialiseSessionManagers(bool isReplay, GameParameters& settings, GameMode mode,
                                            TerrainManager* terrain) {
    KiteSurfManager* kite = pKiteSurfManager.Get();
    // Returning here also keeps the replay manager, which holds the recording loaded in the set-up
    // frame, from being prepared for a new one.
    if (isReplay) {
        if (kite) kite->OnPauseGame();  // a watched recording shows frames; nothing is simulated
        return;
    }
    if (mode == GameMode::Tutorial && mTutorialManager && terrain) {
        mTutorialManager->Initialise(terrain->GetKitesurferStartPosition(settings), kite,
                                     pControlsManager.Get(), terrain, mReplayManager.Get(), pFollowCam.Get(),
                                     pUIManager_InGame.Get());
    } else if (mode == GameMode::ChallengeMode && mChallengeManager) {
        mChallengeManager->Initialise(terrain, kite, mReplayManager.Get(), pControlsManager.Get(),
                                      pUIManager_InGame.Get());
    }
    // A lesson is left out here; it was handed the replay manager in its own Initialise above.
    if (mode != GameMode::Tutorial && mReplayManager) mReplayManager->InitialiseForRecording();
}

// The riding area: the location's, unless the lesson or challenge brings its own.
void GameManager::InitialiseSessionBoundaries(GameMode mode, TerrainManager* terrain) {
    // A lesson's or challenge's area replaces the location's only when it has one, and their
    // managers must be initialised first. If nobody supplies an area, null is passed on.
    TerrainBoundary* boundaries = terrain ? terrain->Boundaries() : nullptr;
    if (mode == GameMode::Tutorial && mTutorialManager && mTutorialManager->TutorialBoundaries())
        boundaries = mTutorialManager->TutorialBoundaries();
    if (mode == GameMode::ChallengeMode && mChallengeManager && mChallengeManager->ChallengeBoundaries())
        boundaries = mChallengeManager->ChallengeBoundaries();
    if (KiteSurfManager* kite = pKiteSurfManager.Get()) kite->InitialiseBoundaries(boundaries);
}

void GameManager::HandleLoadingScreenPlayRequest() {
    // The button is only on screen once the session is built; a stray second press does nothing.
    if (mGameState != GameState::GameInitialisation || !mLoadedUnloadedAssets) return;
    if (pUIManager_OutGame) pUIManager_OutGame->HideLoadingScreen();
    ChangeGameState(Mode() == GameMode::WatchSavedReplay ? GameState::Replay : GameState::InGameFlyIn);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->PlayUIFX(UIFxType::ProceedButton);
}

// ---------------------------------------------------------------- cameras and menus

void GameManager::EnableDisableRequiredCameras(bool goingInGame) {
    eng::GameObject* follow = pFollowCam ? &pFollowCam->GetGameObject() : nullptr;
    eng::GameObject* action = pKiteCam ? &pKiteCam->GetGameObject() : nullptr;
    if (goingInGame) {
        if (pUiCamera3D) pUiCamera3D->SetActive(false);
        if (follow) follow->SetActive(true);
        Pallix* profile = Pallix::instance();
        // When a condition fails the camera is left as it is, not switched off. After an earlier
        // session that means inactive, since the way back to the menus switches it off.
        if (action && Mode() != GameMode::Tutorial && profile && profile->ActionCameraOn())
            action->SetActive(true);
    } else {
        if (pUiCamera3D) pUiCamera3D->SetActive(true);
        if (follow) follow->SetActive(false);
        if (action) action->SetActive(false);
    }
}

void GameManager::LoadOutGameMenus() {
    // GameInitialisation decides by the request flag and not by the mode, so both are cleared
    // here, or the next session would be loaded as a watched recording.
    mHeaderOfReplayToWatch = ReplayDataHeader();
    mWatchSavedReplayRequested = false;
    if (pTerrainManager) pTerrainManager->LoadUILocation(WeatherTime::Patchy);
    if (pControlsManager) pControlsManager->InitialiseGameControls_FrontEnd();
    if (pUIManager_OutGame) pUIManager_OutGame->StartOutGameMenus();
}

// Works from the panels and the session's manager down to the controls, kite and location they
// were initialised with. The release of resources comes last, when the clean-up has let go of what
// it held.
void GameManager::CleanUpInGame() {
    if (pUIManager_InGame) pUIManager_InGame->Cleanup();
    Pallix* profile = Pallix::instance();
    switch (Mode()) {
        case GameMode::Tutorial:
            if (mTutorialManager) mTutorialManager->Cleanup();
            break;
        case GameMode::ChallengeMode:
            if (mChallengeManager) mChallengeManager->Cleanup();
            break;
        case GameMode::WatchSavedReplay:
            // The player's own settings come back, opening the menus on the saved recordings.
            if (profile && mPreReplayGameParameters) {
                // The switch has already read the mode from the watched settings, so they can be
                // replaced here without affecting which branch runs.
                profile->SetGameSettings(mPreReplayGameParameters);
                profile->GameSettings()->SetGameMode(GameMode::WatchSavedReplay);
            }
            mPreReplayGameParameters.reset();
            break;
        default:
            break;
    }
    if (pControlsManager) pControlsManager->CleanupGameControls();
    if (pKiteSurfManager) pKiteSurfManager->Cleanup();
    if (pTerrainManager) pTerrainManager->RemoveCurrentLocation();
    if (pControlsManager) pControlsManager->EnableGameControls();
    if (mReplayManager) mReplayManager->Cleanup();
    eng::Application::ReleaseUnreferencedResources();
    eng::Application::ReclaimMemory();
}

// ---------------------------------------------------------------- InGameToOutGame

void GameManager::EnterInGameToOutGame() {
    // The flag now tells whether the teardown has been done. It is still true from building the
    // session, and left so it would skip the teardown.
    mLoadedUnloadedAssets = false;
    if (pUIManager_OutGame) pUIManager_OutGame->ShowLoadingScreen(LoadingScreenType::InGameToOutGame);
    // A free ride has no lesson or challenge manager to end it, so its kite session is closed
    // here, before the clean-up removes the kite.
    if (Mode() == GameMode::Freeride && pKiteSurfManager) pKiteSurfManager->KiteSessionEnded();
}

void GameManager::InGameToOutGame(UpdateState updateState) {
    if (updateState != UpdateState::FramePass || !pUIManager_OutGame ||
        !pUIManager_OutGame->LoadingScreenOnShow())
        return;
    // Teardown and menu loading share one frame behind the loading screen. The clean-up goes
    // first, because it needs the session's mode and removes the riding location before the menu
    // backdrop is loaded.
    if (!mLoadedUnloadedAssets) {
        CleanUpInGame();
        LoadOutGameMenus();
        // Ends the hold that the first loading step put on the bar, once the menus have been
        // started.
        if (XPBar* bar = pUIManager_OutGame->pXpBar.Get()) bar->ReleaseAfterSession();
        mLoadedUnloadedAssets = true;
    }
    if (mStateTimer > cReturnSeconds) {
        pUIManager_OutGame->HideLoadingScreen();
        ChangeGameState(GameState::OutGameMenus);
    }
}

// ---------------------------------------------------------------- a saved recording's settings

bool GameManager::SavedReplaySettingsAreValid(const ReplayDataHeader& header) const {
    // These values come from a saved recording and later choose cases and table rows, so each has
    // to be in range before a session is built from them. Missing settings fail at once and skip
    // the other checks.
    const GameParameters* s = header.ReplayGameSettings();
    bool valid = s != nullptr;
    if (valid) {
        valid =
            (s->GameMode() == GameMode::Freeride || s->GameMode() == GameMode::ChallengeMode) &&
            InRange(s->Tutorial(), static_cast<TutorialType>(static_cast<int>(TutorialType::UnHooked) + 1)) &&
            InRange(s->WeatherTime(), WeatherTime::Last) &&
            InRange(s->WindDirection(), WindDirection::Last) && InRange(s->WindSpeed(), WindSpeed::Last) &&
            InRange(s->ChallengeID(),
                    static_cast<ChallengeID>(static_cast<int>(ChallengeID::ChallengeAll) + 1)) &&
            InRange(s->Challenge(),
                    static_cast<ChallengeType>(static_cast<int>(ChallengeType::OnDemand) + 1));
        // A riding location: entry 0 of the list is the menu backdrop.
        const int location = static_cast<int>(s->Location());
        // Without a terrain manager the count is 0 and no location passes. With five entries, 1 to
        // 4 pass.
        const int locations = pTerrainManager ? static_cast<int>(pTerrainManager->Locations().size()) : 0;
        valid = valid && location >= 1 && location < locations;
        if (valid && s->GameMode() == GameMode::ChallengeMode) {
            // Uses the same step from id to row as SetUnlockedRules. The enum check above is not
            // enough, since the table may have fewer rows than there are ids: with 10 rows, id 10
            // passes and id 11 fails. Outside challenge mode the row is not looked up, so it is
            // not checked.
            const int row = static_cast<int>(s->ChallengeID()) - 1;
            const int rows =
                mChallengeManager ? static_cast<int>(mChallengeManager->ChallengeDescriptions().size()) : 0;
            valid = row >= 0 && row < rows;
        }
        // A missing kite manager also makes the recording invalid, as its equipment cannot be
        // checked.
        valid = valid && pKiteSurfManager && pKiteSurfManager->EquipmentIdsValid(*s);
    }
    if (!valid) eng::log::Error("game", "Saved recording has settings that cannot be ridden");
    return valid;
}
