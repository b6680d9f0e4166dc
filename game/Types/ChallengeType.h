#pragma once
// The kinds of challenge; the kind chooses the challenge's template and texts.
#include <cstdint>

enum class ChallengeType : int32_t {
    None = 0,
    DownwindBlitz = 1,
    CompZone = 2,
    TimeTrial = 3,
    TokenCollector = 4,
    PhotoShoot = 5,
    PerfectRun = 6,
    OnDemand = 7
};
