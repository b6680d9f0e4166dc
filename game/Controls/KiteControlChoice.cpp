/*
 * Fills the mutable cache from the profile when Get() finds nothing known.
 */
#include "game/Controls/KiteControlChoice.h"

#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

CustomUserSetting_Options KiteControlChoice::Learn() const {
    Pallix* profile = Pallix::instance();
    // mKnown stays false, so the next Get() tries again.
    if (!profile) return CustomUserSetting_Options::Invalid;
    mKiteControl = profile->ControlSettings().kiteControlSetting();
    mKnown = true;
    return mKiteControl;
}
