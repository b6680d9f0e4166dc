#pragma once
// The challenge base: every challenge kind derives from it. For now its class-level events and the
// operations the challenge manager forwards, each doing nothing; the challenges fill them in.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/Types/ChallengeDescriptor.h"

class GameControlsManager;
class KiteSurfManager;
class ReplayManager;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;

class VZLChallenge : public eng::Component {
public:
    // Raised when the player restarts the current challenge; the session coordinator resets the rider.
    static inline eng::Event<> RestartCurrentChallenge;
    // Raised when a run ends; the trick scorer cancels what it was scoring.
    static inline eng::Event<> CurrentChallengeEnded;

    virtual void Initialise(const ChallengeDescriptor& descriptor, TerrainManager* /*terrainManager*/,
                            KiteSurfManager* /*kiteSurfManager*/, ReplayManager* /*replayManager*/,
                            GameControlsManager* /*controlsManager*/, UIManager_InGame* /*uiManagerInGame*/) {
        mDescriptor = descriptor;
    }
    // The challenge's state machine, once per frame pass.
    virtual void RunChallengeState() {}
    virtual void Cleanup() {}
    virtual void PauseChallengeState() {}
    virtual void UnpauseChallengeState() {}
    virtual void RestartChallenge() {}
    virtual void QuitChallenge() {}
    virtual void HideUIImmediate() {}
    virtual void ShowUIImmediate() {}

    virtual bool ChallengeInEndState() const { return false; }
    virtual bool LeaveCompletedChallenge() const { return false; }
    virtual bool ChallengeIsRestarting() const { return false; }
    // The rider's session runs: from Go to the end of the run (recording captures only then).
    virtual bool ChallengeSessionInProgress() const { return false; }
    virtual bool ForceNeutralBar() const { return false; }
    // The challenge's own riding-area boundary, or none.
    virtual TerrainBoundary* Boundaries() const { return nullptr; }
    const ChallengeDescriptor& Descriptor() const { return mDescriptor; }

protected:
    ChallengeDescriptor mDescriptor;  // the table row this run plays
};
