#pragma once
// The rider's state. Stored in recordings: never renumber.
#include <cstdint>

enum class CharacterState : int32_t {
    None = 0,
    Standing = 1,
    BodyDragging = 2,
    BodyDraggingOnBeach = 3,
    OnBoard = 4,
    InAir = 5,
    Loading = 6,
    Popping = 7,
    Landing = 8,
    Wipeout = 9,
    Crashing = 10,
    ResettingInWater = 11,
    ResettingOnBeach = 12
};
