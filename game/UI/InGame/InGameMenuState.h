#pragma once
// The pages of the pause menu.
#include <cstdint>

enum class InGameMenuState : int32_t {
    MenuNone = 0,
    MenuPause_Challenge = 1,
    MenuPause_Freeride = 2,
    MenuPause_Tutorial = 3,
    MenuSettings = 4,
    MenuControlSettings = 5,
    MenuControlLayout = 6
};
