/*
 * Drives one button's look through its image, canvas group and label; the image and canvas group
 * are looked up on the button's own object when first needed and kept for later calls.
 */
#include "game/Controls/TrickSelector.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

eng::Image* TrickSelector::baseImage() {
    if (!mBaseImage) mBaseImage = GetGameObject().GetComponent<eng::Image>();
    return mBaseImage.Get();
}

eng::CanvasGroup* TrickSelector::canvasGroup() {
    if (!mCanvasGroup) mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
    return mCanvasGroup.Get();
}

void TrickSelector::SetSimulatedButtonTouchPosition() {
    eng::RectTransform* own = eng::RectTransform::Of(GetGameObject());
    if (pTouch && own) pTouch->SetAnchoredPosition(own->AnchoredPosition());
}

void TrickSelector::OnPress(bool withTouch) {
    // A disabled button takes no press, so its colour and marker stay as they are. OnRelease has
    // no such check, so a button disabled while pressed can still return to its normal colour.
    if (mDisabled) return;
    if (eng::Image* image = baseImage()) image->SetColor(pSelectedColor);
    if (withTouch && pTouch) pTouch->GetGameObject().SetActive(true);
}

void TrickSelector::OnRelease(bool withTouch) {
    if (eng::Image* image = baseImage()) image->SetColor(pNormalColor);
    if (withTouch && pTouch) pTouch->GetGameObject().SetActive(false);
}

void TrickSelector::SetDisabled(bool isDisabled) {
    mDisabled = isDisabled;
    const float opacity = isDisabled ? mDisabledOpacity : mEnabledOpacity;
    if (eng::CanvasGroup* group = canvasGroup()) group->SetAlpha(opacity);
    if (pTrickName) pTrickName->SetAlpha(opacity);
}

// Hides the marker itself because OnRelease(false) leaves it alone. The disabled state and its
// opacity are kept.
void TrickSelector::Reset() {
    SetSimulatedButtonTouchPosition();
    if (TouchShowing()) pTouch->GetGameObject().SetActive(false);
    OnRelease(false);
}

void TrickSelector::SetLabel(const std::string& text) {
    if (pTrickName) pTrickName->SetText(text);
}

bool TrickSelector::TouchShowing() const {
    return pTouch && pTouch->GetGameObject().IsActiveSelf();
}
