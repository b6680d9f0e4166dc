#pragma once
// Developer overlay of the kite's power and flight: one label per value, written once at creation.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Label;
}
class KiteManager;

class DebugPanel_Kite : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<KiteManager> pKite;  // the kite it shows
    eng::Ref<eng::Label> textWindPower;
    eng::Ref<eng::Label> textKitePower;
    eng::Ref<eng::Label> textDrive;
    eng::Ref<eng::Label> textSlide;
    eng::Ref<eng::Label> textAngularVel;
    eng::Ref<eng::Label> textElevationAng;
    eng::Ref<eng::Label> textDistZ;

    // Every label's text; each value goes to the label of its own name.
    void UpdateText(float windPower, float kitePower, float drive, float slide, float angVel, float elevation,
                    float zDist);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 7> cLabelNames = {
        "textWindPower",  "textKitePower",    "textDrive", "textSlide",
        "textAngularVel", "textElevationAng", "textDistZ"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 7> Labels() {
        return {&textWindPower,  &textKitePower,    &textDrive, &textSlide,
                &textAngularVel, &textElevationAng, &textDistZ};
    }

protected:
    void OnStart() override;
};
