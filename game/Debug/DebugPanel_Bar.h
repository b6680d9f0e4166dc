#pragma once
// Developer overlay of the control bar: its angle and whether it is returning to or at neutral.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Label;
}

class DebugPanel_Bar : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<eng::Label> textAngle;
    eng::Ref<eng::Label> textNeutralising;
    eng::Ref<eng::Label> textInNeutral;

    // Every label's text: the angle in degrees, the flags as "true" or "false".
    void UpdateText(float barAngle, bool barNeutralising, bool barInNeutral);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 3> cLabelNames = {"textAngle", "textNeutralising",
                                                               "textInNeutral"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 3> Labels() { return {&textAngle, &textNeutralising, &textInNeutral}; }

protected:
    void OnStart() override;
};
