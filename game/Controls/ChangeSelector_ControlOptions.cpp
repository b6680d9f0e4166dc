/*
 * Lets the base selector handle a press, a release or a change of the disabled state first, then
 * tints the centre image, if there is one.
 */
#include "game/Controls/ChangeSelector_ControlOptions.h"

#include "engine/ui/Image.h"

void ChangeSelector_ControlOptions::OnPress(bool withTouch) {
    ChangeSelector::OnPress(withTouch);
    // A press while disabled leaves the centre's tint as it is.
    if (!mDisabled && pButtonCentreImage) pButtonCentreImage->SetColor(pSelectedColor);
}

void ChangeSelector_ControlOptions::OnRelease(bool withTouch) {
    ChangeSelector::OnRelease(withTouch);
    if (pButtonCentreImage) pButtonCentreImage->SetColor(pNormalColor);
}

void ChangeSelector_ControlOptions::SetDisabled(bool isDisabled) {
    ChangeSelector::SetDisabled(isDisabled);
    if (pButtonCentreImage)
        pButtonCentreImage->SetColor(isDisabled ? pButtonCentreColorDisabled : pButtonCentreColorEnabled);
}
