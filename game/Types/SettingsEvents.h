#pragma once
// The settings switches' class-level event that the audio manager hears, declared here so that the
// audio does not include the settings screens that build the switches.
#include "engine/core/Event.h"
#include "game/Types/UserSetting.h"

struct SettingsEvents {
    // Raised after a switch wrote its new value to the profile: the setting, on, and whether it is
    // the menus' switch (SettingsOption::UserSettingChanged names the same event).
    static inline eng::StaticEvent<UserSetting, bool, bool> UserSettingChanged;
};
