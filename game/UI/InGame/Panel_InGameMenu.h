#pragma once
// The pause menu's frame with its title; shown by switching its object on.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace eng {
class Label;
}

class Panel_InGameMenu : public eng::Component {
public:
    eng::Ref<eng::Label> pTitleText;

    void ShowPanel() { GetGameObject().SetActive(true); }
    void HidePanel() { GetGameObject().SetActive(false); }
    void SetTitle(const std::string& title);
    const std::string& Title() const;
    void ShowTitle();
    void HideTitle();
};
