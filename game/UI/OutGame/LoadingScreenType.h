#pragma once
// The three ways the loading screen is shown.
#include <cstdint>

enum class LoadingScreenType : int32_t { Splash = 0, OutGameToInGame = 1, InGameToOutGame = 2 };
