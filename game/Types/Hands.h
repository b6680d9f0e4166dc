#pragma once
// The hand that stays on the control bar while the other grabs the board.
#include <cstdint>

enum class Hands : int32_t { LEFT = 0, RIGHT = 1, BOTH = 2 };
