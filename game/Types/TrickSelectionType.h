#pragma once
// Which trick set the selector offers. Stored in recordings: never renumber.
#include <cstdint>

enum class TrickSelectionType : int32_t { None = 0, Heel = 1, Toe = 2, Grab = 3 };
