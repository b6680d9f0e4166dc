#pragma once
// The control settings screen. For now only its event: a kite or board control choice was stored in
// the pause menu.
#include "engine/core/Event.h"
#include "game/Types/CustomUserSetting.h"

class Panel_ControlSettings {
public:
    static inline eng::Event<CustomUserSetting> ControlSettingsChanged;
};
