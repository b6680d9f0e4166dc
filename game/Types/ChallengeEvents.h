#pragma once
// The challenges' class-level events that folders below the challenges hear: the session coordinator
// resets the rider on a restart and the trick scorer drops its open score when a run ends, without
// including the challenge base.
#include "engine/core/Event.h"

struct ChallengeEvents {
    // Raised when the player restarts the current challenge (VZLChallenge::RestartCurrentChallenge).
    static inline eng::StaticEvent<> RestartCurrentChallenge;
    // Raised when a run ends (VZLChallenge::CurrentChallengeEnded).
    static inline eng::StaticEvent<> CurrentChallengeEnded;
};
