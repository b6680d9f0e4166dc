#pragma once
// Developer overlay of the kite's angle to the sea and its park scale: one label per value, written once at
// creation.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Label;
}
class KiteManager;

class DebugPanel_KiteB : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<KiteManager> pKite;  // the kite it shows
    eng::Ref<eng::Label> textKite2SeaAngle;
    eng::Ref<eng::Label> textKite2SeaScale;
    eng::Ref<eng::Label> textParkScale;
    eng::Ref<eng::Label> textAdjustment;
    eng::Ref<eng::Label> textWindPower;
    eng::Ref<eng::Label> textAngleToKite;

    // Every label's text; each value goes to the label of its own name.
    void UpdateText(float kite2seaAngle, float kite2seaScale, float angleToKite, float parkScale,
                    float windPower, float adjustment);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 6> cLabelNames = {"textKite2SeaAngle", "textKite2SeaScale",
                                                               "textParkScale",     "textAdjustment",
                                                               "textWindPower",     "textAngleToKite"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 6> Labels() {
        return {&textKite2SeaAngle, &textKite2SeaScale, &textParkScale,
                &textAdjustment,    &textWindPower,     &textAngleToKite};
    }

protected:
    void OnStart() override;
};
