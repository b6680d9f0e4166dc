/*
 * Lets the base selector act first, then updates the centre image, if there is one: its tint for
 * presses, its sprite for the disabled state.
 */
#include "game/Controls/ChangeSelector_Standard.h"

#include "engine/ui/Image.h"

void ChangeSelector_Standard::OnPress(bool withTouch) {
    ChangeSelector::OnPress(withTouch);
    if (!mDisabled && pButtonCentreImage) pButtonCentreImage->SetColor(pSelectedColor);
}

void ChangeSelector_Standard::OnRelease(bool withTouch) {
    ChangeSelector::OnRelease(withTouch);
    if (pButtonCentreImage) pButtonCentreImage->SetColor(pNormalColor);
}

// Swaps only the picture; the tint stays with OnPress and OnRelease.
void ChangeSelector_Standard::SetDisabled(bool isDisabled) {
    ChangeSelector::SetDisabled(isDisabled);
    if (pButtonCentreImage)
        pButtonCentreImage->SetSprite(isDisabled ? pCentreSpriteDisabled : pCentreSpriteEnabled);
}
