#pragma once
// The kite control lesson's states, in the frame every lesson shares: None, Entry and Normal first,
// Restarting and Skipping last.
#include <cstdint>

enum class KiteControlState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    Pause = 3,
    WindWindow = 4,
    WindPower = 5,
    TransToFront = 6,
    ControlBarA = 7,
    ControlBarB = 8,
    YourTurn = 9,
    ResetAfterCollision = 10,
    End = 11,
    Restarting = 12,
    Skipping = 13
};
