#pragma once
// The centre button with a picture of its own for the enabled and disabled states.
#include "engine/ui/Sprite.h"
#include "game/Controls/ChangeSelector.h"

class ChangeSelector_Standard : public ChangeSelector {
public:
    eng::Ref<eng::Image> pButtonCentreImage;
    eng::Sprite pCentreSpriteEnabled;
    eng::Sprite pCentreSpriteDisabled;

    void OnPress(bool withTouch) override;
    void OnRelease(bool withTouch) override;
    void SetDisabled(bool isDisabled) override;
};
