#pragma once
// The board-starts lesson's states; the values are fixed.
#include <cstdint>

enum class BoardStartState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    ResetAfterCollision = 3,
    StartRight = 4,
    GetPlaningRight = 5,
    ParkKite = 6,
    StartLeft = 7,
    YourTurnRight = 8,
    YourTurnLeft = 9,
    End = 10,
    Restarting = 11,
    Skipping = 12,
};
