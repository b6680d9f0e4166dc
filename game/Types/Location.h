#pragma once
// The riding locations; the value indexes the location records.
#include <cstdint>

enum class Location : int32_t { UI = 0, LeMorne = 1, Archipelago = 2, ShorelineA = 3, All = 4 };
