#pragma once
// Developer overlay of the rider's animation values: one label per value, written once at creation.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Label;
}
class CharacterAnimationManager;

class DebugPanel_Anim : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<CharacterAnimationManager> pAnimation;  // the rider's animation it shows
    eng::Ref<eng::Label> textKiteAngle;
    eng::Ref<eng::Label> textInAirPerc;
    eng::Ref<eng::Label> textLean;
    eng::Ref<eng::Label> textSpeed;
    eng::Ref<eng::Label> textLanding;
    eng::Ref<eng::Label> textTakeoff;

    // Every label's text; each value goes to the label of its own name.
    void UpdateText(float kiteAngle, float inAirPerc, float leanAng, float speed, float landingSpeed,
                    float takeoffSpeed);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 6> cLabelNames = {
        "textKiteAngle", "textInAirPerc", "textLean", "textSpeed", "textLanding", "textTakeoff"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 6> Labels() {
        return {&textKiteAngle, &textInAirPerc, &textLean, &textSpeed, &textLanding, &textTakeoff};
    }

protected:
    void OnStart() override;
};
