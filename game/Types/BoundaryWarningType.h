#pragma once
// Which riding-area warning the in-game interface shows.
#include <cstdint>

enum class BoundaryWarningType : int32_t { Standard = 0, WrongWay = 1, CompZone = 2 };
