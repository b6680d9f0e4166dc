#pragma once
// Developer overlay of the kite's line tension this frame: one label per value, written once at creation.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Label;
}
class KiteManager;

class DebugPanel_KiteD : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<KiteManager> pKite;  // the kite it shows
    eng::Ref<eng::Label> textMass;
    eng::Ref<eng::Label> textKiteVelocity;
    eng::Ref<eng::Label> textKiteTension;
    eng::Ref<eng::Label> textKiteTensionNorm;
    eng::Ref<eng::Label> textBoardScalar;
    eng::Ref<eng::Label> textTensionThisFrame;
    eng::Ref<eng::Label> textLineTension;

    // Every label's text; each value goes to the label of its own name.
    void UpdateText(float kiteVelocity, float mass, float tensionFromKite, float tensionNormFromKite,
                    float boardScalar, float tensionThisFrame, float lineTension);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 7> cLabelNames = {
        "textMass",        "textKiteVelocity",     "textKiteTension", "textKiteTensionNorm",
        "textBoardScalar", "textTensionThisFrame", "textLineTension"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 7> Labels() {
        return {&textMass,        &textKiteVelocity,     &textKiteTension, &textKiteTensionNorm,
                &textBoardScalar, &textTensionThisFrame, &textLineTension};
    }

protected:
    void OnStart() override;
};
