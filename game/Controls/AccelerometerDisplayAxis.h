#pragma once
// The input a lesson's tilt display shows: the board's edging (the device rolled about its long
// axis) or the kite's steering (the device turned like a wheel).
#include <cstdint>

enum class AccelerometerDisplayAxis : int32_t { X = 0, Z = 2 };
