#pragma once
// The challenge base's states: the start page, the 3-2-1-go, the run, the result and a restart.
#include <cstdint>

enum class ChallengeState : int32_t {
    None = 0,
    Entry = 1,
    ChallengeStart = 2,
    Challenge = 3,
    ChallengeEnd = 4,
    Restarting = 5
};
