#pragma once
// Holds the challenge table and one template per challenge kind; in a challenge game it makes the
// chosen challenge, forwards the game flow's calls to it and runs each pass of the ride. One
// component beside the game manager for the whole run.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Session/SessionHost.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/GameEnums.h"

class GameControlsManager;
class KiteSurfManager;
class ReplayManager;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;
class VZLAudioManager;

class ChallengeManager : public eng::Component {
public:
    // Template paths per kind; an empty path means the kind has no template yet.
    std::string pChallengePrefab_Dblitz;
    std::string pChallengePrefab_CompZone;
    std::string pChallengePrefab_TimeTrial;
    std::string pChallengePrefab_TokenCollector;
    std::string pChallengePrefab_PhotoShoot;
    std::string pChallengePrefab_PerfectRun;
    std::string pChallengePrefab_OnDemand;
    std::vector<ChallengeDescriptor> pChallenges;  // row i describes ChallengeID i + 1
    eng::Ref<VZLAudioManager> pAudioManager;       // the main scene's; handed on to each challenge

    const std::vector<ChallengeDescriptor>& ChallengeDescriptions() const { return pChallenges; }

    void Initialise(TerrainManager* terrainManager, KiteSurfManager* kiteSurfManager,
                    ReplayManager* replayManager, GameControlsManager* controlsManager,
                    UIManager_InGame* uiManagerInGame);
    // The challenge's pass of the ride: its own state in the frame pass, then the ride's pass.
    void UpdateChallenge(UpdateState updateState, float gameTimer, const session_host::Ride& ride);
    void Cleanup() { session_host::Destroy(*this, mCurrentChallenge); }
    void PauseChallenge() { session_host::Forward(mCurrentChallenge, &VZLChallenge::PauseChallengeState); }
    void UnpauseChallenge() {
        session_host::Forward(mCurrentChallenge, &VZLChallenge::UnpauseChallengeState);
    }
    void RestartChallenge() { session_host::Forward(mCurrentChallenge, &VZLChallenge::RestartChallenge); }
    void QuitChallenge() { session_host::Forward(mCurrentChallenge, &VZLChallenge::QuitChallenge); }
    // Escape on the challenge's own page; false when it has no way back of its own.
    bool BackKeyPressed() { return mCurrentChallenge && mCurrentChallenge->BackKeyPressed(); }
    void HideChallengeUIImmediate() {
        session_host::Forward(mCurrentChallenge, &VZLChallenge::HideUIImmediate);
    }
    void ShowChallengeUIImmediate() {
        session_host::Forward(mCurrentChallenge, &VZLChallenge::ShowUIImmediate);
    }

    bool ChallengeInEndState() const {
        return session_host::Ask(mCurrentChallenge, &VZLChallenge::ChallengeInEndState, false);
    }
    bool LeaveCompletedChallenge() const {
        return session_host::Ask(mCurrentChallenge, &VZLChallenge::LeaveCompletedChallenge, false);
    }
    bool ChallengeIsRestarting() const {
        return session_host::Ask(mCurrentChallenge, &VZLChallenge::ChallengeIsRestarting, false);
    }
    TerrainBoundary* ChallengeBoundaries() const {
        return session_host::Ask(mCurrentChallenge, &VZLChallenge::Boundaries, nullptr);
    }
    // The loaded challenge's row; the table's first row when none is loaded.
    ChallengeDescriptor CurrentChallengeDescriptor() const;
    VZLChallenge* CurrentChallenge() const { return mCurrentChallenge.Get(); }

private:
    const std::string& GetPrefabForChallengeType(ChallengeType type) const;

    eng::Ref<VZLChallenge> mCurrentChallenge;
};
