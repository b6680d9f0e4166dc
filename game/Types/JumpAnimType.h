#pragma once
// The animation family of an air trick.
#include <cstdint>

enum class JumpAnimType : int32_t { STANDARD = 0, FRONT = 1, BACK = 2, RALEY = 3, BACK180 = 4 };
