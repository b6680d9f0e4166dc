#pragma once
// The playback status of the replay manager: a plain status field.
#include <cstdint>

enum class ReplayStatus : int32_t { None = 0, Paused = 1, Finished = 2, Playing = 3, Scrubbing = 4 };
