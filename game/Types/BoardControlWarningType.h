#pragma once
// Which way the board-control lesson's hint panel tells the rider to head.
#include <cstdint>

enum class BoardControlWarningType : int32_t { HeadDownwind = 0, HeadUpwind = 1 };
