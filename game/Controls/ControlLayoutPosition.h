#pragma once
// The screen region of an on-screen control; None when it is not on screen.
#include <cstdint>

enum class ControlLayoutPosition : int32_t { None = 0, Left = 1, Right = 2, TopLeft = 3, TopRight = 4 };
