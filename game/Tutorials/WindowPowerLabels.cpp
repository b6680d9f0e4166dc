/*
 * Projects the two power locators through the main camera once per call, so the labels do not
 * follow a camera that moves afterwards.
 */
#include "game/Tutorials/WindowPowerLabels.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float cEdgeMargin = 10.0f;  // canvas units a label keeps from the screen's edges
}  // namespace

void WindowPowerLabels::Initialise(const eng::Transform* tLow, const eng::Transform* tHigh) {
    const eng::Camera* camera = eng::Camera::Main();
    // Without a main camera both labels keep their positions. Below, a missing label or locator
    // skips only its own pair.
    if (!camera) return;
    const struct {
        eng::RectTransform* label;
        const eng::Transform* locator;
    } labels[] = {{pLowPower.Get(), tLow}, {pHighPower.Get(), tHigh}};
    for (const auto& l : labels)
        if (l.label && l.locator)
            l.label->SetAnchoredPosition(
                PinnedCanvasPosition(*camera, l.locator->Position(), l.label->Size(), cEdgeMargin));
}
