#pragma once
// A settings gauge for a value of 0..1: the fill of its bar is the value, set by touching or dragging
// along the bar (the child named "GaugeBar") or in steps with the plus and minus buttons. Every change
// the player makes is announced with the slider object's name, so one listener can tell several
// sliders apart. The value lives only in the fill image.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Button;
class Graphic;
class Image;
class RectTransform;
}  // namespace eng

class QVATouchSlider : public eng::Component {
public:
    using TouchSliderEvent = eng::StaticEvent<const std::string&, float>;
    // Raised after every change the player makes (gameObjectName, fillAmount), even to the same value.
    static inline TouchSliderEvent TouchSliderChanged;

    static constexpr const char* cGaugeBarName = "GaugeBar";
    static constexpr float cDisabledLabelOpacity = 0.25f;

    // --- Authored ---
    eng::Ref<eng::RectTransform> pGaugeBarRectTransform;  // touches are measured in it
    eng::Ref<eng::Image> pGaugeFillBar;                   // its fill amount is the value
    eng::Ref<eng::RectTransform> pGaugeKnob;              // optional, kept at the end of the fill
    eng::Ref<eng::Button> pPlusButton, pMinusButton;      // each may be absent
    eng::Ref<eng::Graphic> pPlusButtonText, pMinusButtonText;
    int pButtonStages = 6;  // steps between 0 and 1

    void Initialise(float fillAmount) { SetGaugeBarFill(fillAmount); }
    // Shows a value without announcing it.
    void SetGaugeBarFill(float fillAmount);
    float Value() const;

    void PlusButtonPressed();
    void MinusButtonPressed();
    // Bound to the gauge's pointer notifications.
    void OnPointerDown(const eng::PointerEventData& e);
    void OnDragStart(const eng::PointerEventData& e) { OnPointerDown(e); }
    void OnDrag(const eng::PointerEventData& e);
    void OnPointerUp(const eng::PointerEventData& e);
    void OnDragEnd(const eng::PointerEventData&) {}

    bool Tracking() const { return mFingerID != -1; }
    // The value one step up or down from `fill` with `stages` steps; a value just under a step counts
    // as that step. Fewer than one stage counts as one.
    static float StepUp(float fill, int stages);
    static float StepDown(float fill, int stages);

private:
    void Step(float value);
    void UpdateFromScreenPoint(eng::Vector2 screenPoint);

    int mFingerID = -1;
    std::vector<eng::RaycastResult> mUiTouches;
};
