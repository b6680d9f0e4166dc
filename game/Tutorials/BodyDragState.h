#pragma once
// The body-dragging lesson's states; the values are fixed.
#include <cstdint>

enum class BodyDragState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    Intro = 3,
    DiveRight = 4,
    DiveLeft = 5,
    YourTurn = 6,
    ResetAfterCollision = 7,
    End = 8,
    Restarting = 9,
    Skipping = 10,
};
