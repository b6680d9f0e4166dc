#pragma once
// The settings page, shown by switching its object on. For now only its show and hide, which the
// in-game settings page builds on; the switches join it with the settings screens.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Panel_Settings : public eng::Component {
public:
    virtual void ShowPanel() { GetGameObject().SetActive(true); }
    virtual void HidePanel() { GetGameObject().SetActive(false); }
};
