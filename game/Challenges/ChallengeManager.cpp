/*
 * Turns the chosen challenge id into a running challenge and wraps the ride's passes around it.
 * Initialise checks the id against the table, picks the template for the row's kind and keeps the
 * result in mCurrentChallenge, which stays null in other game modes or when a check fails.
 * UpdateChallenge works with or without a challenge, so the ride goes on either way. Cleanup must
 * come between two sessions, because Initialise refuses to load over a challenge still held.
 */
#include "game/Challenges/ChallengeManager.h"

#include "engine/core/Log.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/Session/SessionHost.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"

// Returns a reference, so the fallback is a static empty string that outlives the call; Initialise
// reads an empty path as a kind without a template.
const std::string& ChallengeManager::GetPrefabForChallengeType(ChallengeType type) const {
    static const std::string none;
    switch (type) {
        case ChallengeType::DownwindBlitz:
            return pChallengePrefab_Dblitz;
        case ChallengeType::CompZone:
            return pChallengePrefab_CompZone;
        case ChallengeType::TimeTrial:
            return pChallengePrefab_TimeTrial;
        case ChallengeType::TokenCollector:
            return pChallengePrefab_TokenCollector;
        case ChallengeType::PhotoShoot:
            return pChallengePrefab_PhotoShoot;
        case ChallengeType::PerfectRun:
            return pChallengePrefab_PerfectRun;
        case ChallengeType::OnDemand:
            return pChallengePrefab_OnDemand;
        default:
            return none;
    }
}

void ChallengeManager::Initialise(TerrainManager* terrainManager, KiteSurfManager* kiteSurfManager,
                                  ReplayManager* replayManager, GameControlsManager* controlsManager,
                                  UIManager_InGame* uiManagerInGame) {
    Pallix* profile = Pallix::instance();
    if (!profile || profile->GameSettings()->GameMode() != GameMode::ChallengeMode) return;
    if (mCurrentChallenge) {
        eng::log::Error(
            "challenge",
            "A challenge is already loaded - probably it hasn't been destroyed after the last session");
        return;
    }
    // Ids count from 1 and rows from 0: id 3 looks in row 2, and an id of 0 gives -1, refused
    // below. The range tests come before the row's own id is read, so a bad id never indexes the
    // table.
    const int row = static_cast<int>(profile->GameSettings()->ChallengeID()) - 1;
    if (row < 0 || static_cast<size_t>(row) >= pChallenges.size() ||
        pChallenges[static_cast<size_t>(row)].challengeID != profile->GameSettings()->ChallengeID()) {
        eng::log::Error("challenge", "GameParameters - ChallengeManager ID mis-match)");
        return;
    }
    const ChallengeDescriptor& descriptor = pChallenges[static_cast<size_t>(row)];
    const std::string& prefab = GetPrefabForChallengeType(descriptor.challengeType);
    // A kind whose template is not built yet is ridden like a free ride, without a challenge.
    if (prefab.empty()) return;
    mCurrentChallenge =
        session_host::Make<VZLChallenge>(*this, prefab, "Challenge template has no challenge on its root");
    if (!mCurrentChallenge) return;
    mCurrentChallenge->pAudioManager = pAudioManager;
    mCurrentChallenge->Initialise(descriptor, terrainManager, kiteSurfManager, replayManager, controlsManager,
                                  uiManagerInGame);
}

void ChallengeManager::UpdateChallenge(UpdateState updateState, float gameTimer,
                                       const session_host::Ride& ride) {
    VZLChallenge* challenge = mCurrentChallenge.Get();
    session_host::RideMode mode;
    // The state steps before RunRide below, so the ride gets this frame's answer on holding the
    // bar.
    if (updateState == UpdateState::FramePass && challenge && ride.kiteSurfManager && ride.controlsManager) {
        challenge->RunChallengeState();
        // Asks through mCurrentChallenge again, not the local pointer, in case the challenge went
        // away during its own state step.
        mode.sessionHoldsBar = mCurrentChallenge && mCurrentChallenge->ForceNeutralBar();
    }
    mode.records =
        updateState == UpdateState::LateFramePass && challenge && challenge->ChallengeSessionInProgress();
    session_host::RunRide(updateState, gameTimer, ride, mode);
}

// Falls back to a default descriptor when the table is empty too, so front() is never called on an
// empty vector.
ChallengeDescriptor ChallengeManager::CurrentChallengeDescriptor() const {
    if (mCurrentChallenge) return mCurrentChallenge->Descriptor();
    return pChallenges.empty() ? ChallengeDescriptor{} : pChallenges.front();
}
