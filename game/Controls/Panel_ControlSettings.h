#pragma once
// The control settings screen, opened from the out-game settings (isOutgame true) or the pause menu,
// and its event, which the controls manager hears. For now only the screen and its buttons; the
// control-scheme rows join it with the settings screens.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/Types/CustomUserSetting.h"

class Panel_ControlSettings : public eng::Component {
public:
    // Raised in game after a kite or board control choice was stored.
    static inline eng::Event<CustomUserSetting> ControlSettingsChanged;

    void ShowPanel(bool /*isOutgame*/) { GetGameObject().SetActive(true); }
    void HidePanel(bool /*isOutgame*/) { GetGameObject().SetActive(false); }
};
