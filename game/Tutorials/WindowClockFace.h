#pragma once
// The clock-face digits a lesson pins over the wind window, so "9 o'clock" and "3 o'clock" can be
// pointed at; a digit under an on-screen control stands just above it, or is switched off where it
// cannot.
#include <array>

#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
class Transform;
}  // namespace eng

class WindowClockFace : public QVACanvasGroup {
public:
    // Which digits the lesson uses.
    bool pShow9 = true, pShow10 = true, pShow11 = true, pShow12 = true, pShow1 = true, pShow2 = true,
         pShow3 = true;
    eng::Ref<eng::Label> p9, p10, p11, p12, p1, p2, p3;

    // Each used digit over its dome locator, moved by `shift` (m), as the main camera sees it; unused
    // digits off.
    void InitialiseClockFace(const eng::Transform* t9, const eng::Transform* t10, const eng::Transform* t11,
                             const eng::Transform* t12, const eng::Transform* t1, const eng::Transform* t2,
                             const eng::Transform* t3, eng::Vector3 shift = {});
    // Digit 9, 10, 11, 12, 1, 2 or 3; any other is ignored.
    void SwitchDigitOnOff(int digit, bool switchOn);
    // The label's object is active; false for an unknown digit or a missing label.
    bool DigitShowing(int digit) const;
    // The digit lifted, if need be, to stand clear above `control` (screen pixels, y up), a control
    // drawn over the window there; it never comes back down toward it until placed again. False when
    // it cannot stand clear inside the screen (or is unknown or not yet placed).
    bool KeepClearOf(int digit, const eng::Rect& control);
    // The digit back over its dome locator, where it was last placed.
    void ReturnToPlace(int digit);

private:
    eng::Label* LabelFor(int digit) const;
    static int IndexOf(int digit);  // 0..6 for 9..3, -1 for any other

    std::array<eng::Vector2, 7> mPlaced{};  // anchored positions last placed, canvas units, 9..3
    bool mHasPlaces = false;
};
