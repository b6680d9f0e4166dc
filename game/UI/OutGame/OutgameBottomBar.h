#pragma once
// The bar along a menu page's foot: its back and next buttons and the page's title. Each part may
// be missing, and is then left alone.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

class OutgameBottomBar : public eng::Component {
public:
    eng::Ref<eng::Button> pBackButton;
    eng::Ref<eng::Button> pNextButton;
    eng::Ref<eng::Label> pTitle;

    void EnableDisableBackButton(bool enable);
    void EnableDisableNextButton(bool enable);
    void SetTitle(const std::string& title);
};
