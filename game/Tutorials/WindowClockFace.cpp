#include "game/Tutorials/WindowClockFace.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float cEdgeMargin = 4.0f;  // canvas units a digit's box keeps from the screen's edges
}  // namespace

void WindowClockFace::InitialiseClockFace(const eng::Transform* t9, const eng::Transform* t10,
                                          const eng::Transform* t11, const eng::Transform* t12,
                                          const eng::Transform* t1, const eng::Transform* t2,
                                          const eng::Transform* t3) {
    const struct {
        bool show;
        eng::Label* label;
        const eng::Transform* locator;
    } digits[] = {{pShow9, p9.Get(), t9},    {pShow10, p10.Get(), t10}, {pShow11, p11.Get(), t11},
                  {pShow12, p12.Get(), t12}, {pShow1, p1.Get(), t1},    {pShow2, p2.Get(), t2},
                  {pShow3, p3.Get(), t3}};
    const eng::Camera* camera = eng::Camera::Main();
    for (const auto& d : digits) {
        if (!d.label) continue;
        d.label->GetGameObject().SetActive(d.show);
        if (!d.show || !d.locator || !camera) continue;
        if (eng::RectTransform* rect = eng::RectTransform::Of(d.label->GetGameObject()))
            rect->SetAnchoredPosition(
                PinnedCanvasPosition(*camera, d.locator->Position(), rect->Size(), cEdgeMargin));
    }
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
