/*
 * Places the clock digits on the canvas from their world locators and moves single digits out of
 * the way of on-screen controls. InitialiseClockFace has to run first: it stores each digit's
 * anchored position, and KeepClearOf and ReturnToPlace change nothing until it has. KeepClearOf
 * moves only the label, so the stored place survives for ReturnToPlace.
 */
#include "game/Tutorials/WindowClockFace.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float cEdgeMargin = 4.0f;  // canvas units a digit's box keeps from the screen's edges
constexpr float cControlGap = 6.0f;  // canvas units between a digit's box and a control under it
}  // namespace

void WindowClockFace::InitialiseClockFace(const eng::Transform* t9, const eng::Transform* t10,
                                          const eng::Transform* t11, const eng::Transform* t12,
                                          const eng::Transform* t1, const eng::Transform* t2,
                                          const eng::Transform* t3, eng::Vector3 shift) {
    // The rows must stay in the order of IndexOf, because the row number is also the index into
    // mPlaced.
    const struct {
        bool show;
        eng::Label* label;
        const eng::Transform* locator;
    } digits[] = {{pShow9, p9.Get(), t9},    {pShow10, p10.Get(), t10}, {pShow11, p11.Get(), t11},
                  {pShow12, p12.Get(), t12}, {pShow1, p1.Get(), t1},    {pShow2, p2.Get(), t2},
                  {pShow3, p3.Get(), t3}};
    const eng::Camera* camera = eng::Camera::Main();
    for (std::size_t i = 0; i < std::size(digits); ++i) {
        const auto& d = digits[i];
        if (!d.label) continue;
        d.label->GetGameObject().SetActive(d.show);
        eng::RectTransform* rect = eng::RectTransform::Of(d.label->GetGameObject());
        if (!rect) continue;
        if (d.show && d.locator && camera)
            rect->SetAnchoredPosition(
                PinnedCanvasPosition(*camera, d.locator->Position() + shift, rect->Size(), cEdgeMargin));
        // Stored even when the digit was not moved (unused, or no locator or camera), so
        // ReturnToPlace then puts it back where it stood.
        mPlaced[i] = rect->AnchoredPosition();
    }
    mHasPlaces = true;
}

int WindowClockFace::IndexOf(int digit) {
    switch (digit) {
        case 9:
            return 0;
        case 10:
            return 1;
        case 11:
            return 2;
        case 12:
            return 3;
        case 1:
            return 4;
        case 2:
            return 5;
        case 3:
            return 6;
        default:
            return -1;
    }
}

bool WindowClockFace::KeepClearOf(int digit, const eng::Rect& control) {
    eng::Label* label = LabelFor(digit);
    eng::RectTransform* rect = label ? eng::RectTransform::Of(label->GetGameObject()) : nullptr;
    const eng::RectTransform* canvas = pCanvas.Get();
    if (!rect || !canvas || !mHasPlaces || IndexOf(digit) < 0 || canvas->Height() <= 0.0f) return false;
    const eng::Rect screen = canvas->ScreenRect();
    // Screen rectangles are in pixels but anchored positions in canvas units: 1080 pixels over a
    // canvas 720 units high give 1.5.
    const float perUnit = screen.height / canvas->Height();  // pixels per canvas unit
    const eng::Rect box = rect->ScreenRect();
    // The control grown by the gap at both sides and the top, not below, as the digit is only ever
    // moved up.
    const eng::Rect near{control.x - cControlGap * perUnit, control.y,
                         control.width + 2.0f * cControlGap * perUnit,
                         control.height + cControlGap * perUnit};
    if (!box.Overlaps(near)) return true;
    // Up by what takes its foot over the control's top and the gap; never down.
    const float lift = (near.y + near.height - box.y) / perUnit;
    // At 1.5 pixels per unit, a grown control whose top is at 199 and a digit whose foot is at 184
    // give a lift of 15 / 1.5 = 10 units.
    const eng::Vector2 at = rect->AnchoredPosition() + eng::Vector2{0.0f, lift};
    // The highest edge allowed, measured from the canvas pivot: 720 units with the pivot at 0.5
    // give 360 - 4 = 356.
    const float top = canvas->Height() * (1.0f - canvas->Pivot().y) - cEdgeMargin;
    // Tested before anything is moved, so a refused digit stays where it was. Half the height is
    // added because the position is taken as the label's centre.
    if (at.y + 0.5f * rect->Size().y > top) return false;
    rect->SetAnchoredPosition(at);
    return true;
}

// Uses the stored position without projecting the locator again, so a camera move since the last
// placing is not followed.
void WindowClockFace::ReturnToPlace(int digit) {
    eng::Label* label = LabelFor(digit);
    eng::RectTransform* rect = label ? eng::RectTransform::Of(label->GetGameObject()) : nullptr;
    const int i = IndexOf(digit);
    if (rect && mHasPlaces && i >= 0) rect->SetAnchoredPosition(mPlaced[static_cast<std::size_t>(i)]);
}

eng::Label* WindowClockFace::LabelFor(int digit) const {
    switch (digit) {
        case 9:
            return p9.Get();
        case 10:
            return p10.Get();
        case 11:
            return p11.Get();
        case 12:
            return p12.Get();
        case 1:
            return p1.Get();
        case 2:
            return p2.Get();
        case 3:
            return p3.Get();
        default:
            return nullptr;
    }
}

void WindowClockFace::SwitchDigitOnOff(int digit, bool switchOn) {
    if (eng::Label* label = LabelFor(digit)) label->GetGameObject().SetActive(switchOn);
}

bool WindowClockFace::DigitShowing(int digit) const {
    const eng::Label* label = LabelFor(digit);
    return label && label->GetGameObject().IsActiveSelf();
}
