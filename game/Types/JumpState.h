#pragma once
// Phase of a jump. Stored in recordings: never renumber.
#include <cstdint>

enum class JumpState : int32_t {
    Pop = 0,     // turning toward the jump axis on the water
    InAir = 1,   // airborne, rotating
    Land = 2,    // turning to the landing rotation
    Wipeout = 3  // crash after touchdown
};
