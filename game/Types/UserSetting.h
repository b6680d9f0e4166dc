#pragma once
// The on/off settings of the settings screens.
#include <cstdint>

enum class UserSetting : int32_t { Music = 0, SoundEffects = 1, BoardOSD = 2, ActionCamera = 3 };
