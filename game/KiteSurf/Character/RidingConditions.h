#pragma once
// What a riding session's models read of the session settings and the profile when they are set up:
// the wind and the player's progress (pop, boost and lean limits grow with XP).
#include "game/Types/GameEnums.h"

struct RidingConditions {
    WindSpeed windSpeed = WindSpeed::kt16;
    float normalisedXP = 0.0f;                   // 0..1, XP over its full scale
    float normalisedXPWhenJumpsUnlocked = 0.0f;  // 0..1, the XP at which jumps unlock

    // The current session settings and profile.
    static RidingConditions FromProfile();
};
