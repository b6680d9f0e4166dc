#pragma once
// Developer overlay of the rider's lean: one label per value, written once at creation.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Label;
}
class CharacterPhysics;

class DebugPanel_Lean : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<CharacterPhysics> pPhysics;  // the rider's physics it shows
    eng::Ref<eng::Label> textDesiredAng;
    eng::Ref<eng::Label> textActualAng;
    eng::Ref<eng::Label> textLeanSpeed;

    // Every label's text; each value goes to the label of its own name.
    void UpdateText(float desired, float actual, float speed);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 3> cLabelNames = {"textDesiredAng", "textActualAng",
                                                               "textLeanSpeed"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 3> Labels() {
        return {&textDesiredAng, &textActualAng, &textLeanSpeed};
    }

protected:
    void OnStart() override;
};
