/*
 * Takes a snapshot of wind and progress; without a profile the XP stays 0 and the wind 16 kt, as
 * it does without settings.
 */
#include "game/KiteSurf/Character/RidingConditions.h"

#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"

RidingConditions RidingConditions::FromProfile() {
    RidingConditions c;
    c.normalisedXPWhenJumpsUnlocked = Pallix::NormalisedXPWhenJumpsUnlocked();
    if (Pallix* profile = Pallix::instance()) {
        c.normalisedXP = profile->NormalisedXP();
        if (const auto settings = profile->GameSettings()) c.windSpeed = settings->WindSpeed();
    }
    return c;
}
