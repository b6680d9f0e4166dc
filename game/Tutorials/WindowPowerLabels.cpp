#include "game/Tutorials/WindowPowerLabels.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void WindowPowerLabels::Initialise(const eng::Transform* tLow, const eng::Transform* tHigh) {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const struct {
        eng::RectTransform* label;
        const eng::Transform* locator;
    } labels[] = {{pLowPower.Get(), tLow}, {pHighPower.Get(), tHigh}};
    for (const auto& l : labels)
        if (l.label && l.locator)
            l.label->SetAnchoredPosition(WorldToCanvasPosition(*camera, l.locator->Position()));
}
