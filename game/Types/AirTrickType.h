#pragma once
// The jump tricks the trick selector offers; the value indexes the authored
// trick descriptors and the scoring's repeat tables (JUMP to HOOKED_RALEY).
#include <cstdint>

enum class AirTrickType : int32_t {
    JUMP = 0,
    BACK_180 = 1,
    BACK_360 = 2,
    BACK_540 = 3,
    FRONT_180 = 4,
    FRONT_360 = 5,
    FRONT_540 = 6,
    HOOKED_RALEY = 7,
    ALL = 8,  // any trick, for other subsystems
    NONE = 9
};
