#pragma once
// Result of a touchdown. Bit 0: not turned to the landing rotation in time; bit 1: a grab still held.
#include <cstdint>

enum class WipeoutType : int32_t { None = 0, UnderRotation = 1, Grabbing = 2, UnderRotationAndGrabbing = 3 };
