/*
 * Numbers the out-game menu pages as 32-bit values, from 0 for no page up to 14 for the control
 * layouts.
 */
#pragma once
// The pages of the menus outside the riding.
#include <cstdint>

enum class OutGameMenuState : int32_t {
    MenuNone = 0,
    MenuSplash = 1,
    MenuHome = 2,
    MenuKiteSchool = 3,
    MenuStats = 4,
    MenuKiteSelect = 5,
    MenuBoardSelect = 6,
    MenuWatchReplays = 7,
    MenuChallengeMode = 8,
    MenuConditions = 9,
    MenuProfile = 10,
    MenuAchievements = 11,
    MenuSettings_ControlSettings = 12,
    MenuControlSettings = 13,
    MenuControlLayouts = 14
};
