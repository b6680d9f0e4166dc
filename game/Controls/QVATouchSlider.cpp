/*
 * Runs a gauge that is dragged along its bar or stepped by plus and minus buttons. The fill
 * image's amount is the only stored value: steps start from it, and both routes write it through
 * SetGaugeBarFill before raising TouchSliderChanged, so a listener reading Value sees the new
 * amount. Calling SetGaugeBarFill directly redraws without raising the event.
 */
#include "game/Controls/QVATouchSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/QVAMath.h"
#include "game/Types/InterfaceSoundEvents.h"

namespace {
// The step index `fill` counts as; the tenth-of-a-step allowance keeps 0.49 of sixths at 3/6.
int StepIndex(float fill, float step) {
    // The cast drops the fraction: in sixths 0.49 gives 3.04, so 3, while 0.45 gives 2.8, so 2.
    return static_cast<int>((fill + 0.1f * step) / step);
}

void SetButtonLive(eng::Button* button, eng::Graphic* label, bool live) {
    if (button) button->SetInteractable(live);
    if (label) {
        eng::Color c = label->GetColor();
        c.a = live ? 1.0f : QVATouchSlider::cDisabledLabelOpacity;
        label->SetColor(c);
    }
}
}  // namespace

// Lands on a whole step, at most 1: 0.4 in sixths has index 2 and goes to 3/6. A stage count below
// 1 is taken as 1.
float QVATouchSlider::StepUp(float fill, int stages) {
    const int n = std::max(stages, 1);
    const float step = 1.0f / static_cast<float>(n);
    return step * static_cast<float>(std::min(StepIndex(fill, step) + 1, n));
}

float QVATouchSlider::StepDown(float fill, int stages) {
    const int n = std::max(stages, 1);
    const float step = 1.0f / static_cast<float>(n);
    return step * static_cast<float>(std::max(StepIndex(fill, step) - 1, 0));
}

float QVATouchSlider::Value() const {
    const eng::Image* fill = pGaugeFillBar.Get();
    return fill ? fill->FillAmount() : 0.0f;
}

void QVATouchSlider::SetGaugeBarFill(float fillAmount) {
    if (eng::Image* fill = pGaugeFillBar.Get()) fill->SetFillAmount(fillAmount);
    if (eng::RectTransform* knob = pGaugeKnob.Get()) {
        const eng::RectTransform* bar = pGaugeBarRectTransform.Get();
        const float width = bar ? bar->Width() : 0.0f;
        // The offset is from the bar's middle: on a width of 200, a fill of 0.25 puts the knob at
        // -50. Only the knob's value is clamped here.
        knob->SetAnchoredPosition(
            {(std::clamp(fillAmount, 0.0f, 1.0f) - 0.5f) * width, knob->AnchoredPosition().y});
    }
    // Compared approximately because a multiple of a float step may miss 1 by a rounding error.
    if (pPlusButton)
        SetButtonLive(pPlusButton.Get(), pPlusButtonText.Get(), !QVAMath::Approximately(fillAmount, 1.0f));
    if (pMinusButton)
        SetButtonLive(pMinusButton.Get(), pMinusButtonText.Get(), !QVAMath::Approximately(fillAmount, 0.0f));
}

void QVATouchSlider::Step(float value) {
    InterfaceSoundEvents::Requested.Raise(InterfaceSound::OptionButton);
    SetGaugeBarFill(value);
    TouchSliderChanged.Raise(GetGameObject().Name(), value);
}

void QVATouchSlider::PlusButtonPressed() {
    Step(StepUp(Value(), pButtonStages));
}

void QVATouchSlider::MinusButtonPressed() {
    Step(StepDown(Value(), pButtonStages));
}

void QVATouchSlider::OnPointerDown(const eng::PointerEventData& e) {
    if (mFingerID != -1) return;
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    if (!ui) return;
    ui->RaycastAll(e.position, mUiTouches);
    for (const eng::RaycastResult& hit : mUiTouches) {
        // The bar may lie anywhere in the hit list, not just on top.
        if (!hit.gameObject || hit.gameObject->Name() != cGaugeBarName) continue;
        mFingerID = e.pointerId;
        UpdateFromScreenPoint(e.position);
        return;
    }
}

void QVATouchSlider::OnDrag(const eng::PointerEventData& e) {
    // Without the -1 test, a pointer whose own id is -1 could drag while nothing is held.
    if (mFingerID != -1 && e.pointerId == mFingerID) UpdateFromScreenPoint(e.position);
}

void QVATouchSlider::OnPointerUp(const eng::PointerEventData& e) {
    if (e.pointerId == mFingerID) mFingerID = -1;
}

void QVATouchSlider::UpdateFromScreenPoint(eng::Vector2 screenPoint) {
    const eng::RectTransform* bar = pGaugeBarRectTransform.Get();
    if (!bar) return;
    eng::Vector2 local;
    bar->ScreenPointToLocalPoint(screenPoint, local);
    const float width = bar->Width();
    // A bar of no width has no positions along it: its left end stands for all of them.
    float value = 0.0f;
    // Shifts a centre-based x to the left end: on a width of 200, 50 becomes 150 and gives 0.75,
    // and -130 is held at 0.
    if (width > 0.0f) value = std::clamp(local.x + width * 0.5f, 0.0f, width) / width;
    SetGaugeBarFill(value);
    TouchSliderChanged.Raise(GetGameObject().Name(), value);
}
