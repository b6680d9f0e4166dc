#pragma once
// The "low power" and "high power" labels pinned over their dome locators as the main camera sees
// them once the window-power cutscene has ended, each kept whole inside the screen.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

class WindowPowerLabels : public QVACanvasGroup {
public:
    eng::Ref<eng::RectTransform> pLowPower, pHighPower;

    void Initialise(const eng::Transform* tLow, const eng::Transform* tHigh);
};
