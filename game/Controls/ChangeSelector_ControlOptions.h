#pragma once
// The centre button as the fan draws it: a centre image tinted with the press and by whether there is
// another set to page to.
#include "game/Controls/ChangeSelector.h"

class ChangeSelector_ControlOptions : public ChangeSelector {
public:
    eng::Ref<eng::Image> pButtonCentreImage;
    eng::Color pButtonCentreColorDisabled{1.0f, 1.0f, 1.0f, 0.3f};
    eng::Color pButtonCentreColorEnabled{1.0f, 1.0f, 1.0f, 1.0f};

    void OnPress(bool withTouch) override;
    void OnRelease(bool withTouch) override;
    void SetDisabled(bool isDisabled) override;
};
