#pragma once
// An on/off switch of a settings screen. For now only its class-level event, which the audio manager
// hears; the settings screens add the switch itself.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/Types/UserSetting.h"

class SettingsOption : public eng::Component {
public:
    // Raised after the new value has been written to the profile (theSetting, isOn, fromOutGame).
    static inline eng::Event<UserSetting, bool, bool> UserSettingChanged;
};
