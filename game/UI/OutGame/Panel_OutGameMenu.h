#pragma once
// A menu page that only shows and hides itself, and a page holding the equipment choice that does
// nothing of its own. Nothing in play uses either yet.
#include "engine/scene/Component.h"

class Panel_OutGameMenu : public eng::Component {
public:
    void ShowPanel();
    void HidePanel();
};

class Panel_EquipmentSelection : public eng::Component {};
