#pragma once
// What one rider physics step asks of the rider manager.
#include <cstdint>

enum class CharacterRequest : int32_t {
    None = 0,
    ResetAfterFallInWater = 1,
    EndResetAfterFallInWater = 2,
    InAirStart = 3,
    InAirEndSuccess = 4,
    InAirEndWipeout = 5,
    WipeoutEnd = 6
};
