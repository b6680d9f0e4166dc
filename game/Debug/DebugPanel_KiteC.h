#pragma once
// Developer overlay of the kite's line tensions from the kite and the board: one label per value, written
// once at creation.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Label;
}
class KiteManager;

class DebugPanel_KiteC : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<KiteManager> pKite;  // the kite it shows
    eng::Ref<eng::Label> textMass;
    eng::Ref<eng::Label> textKiteVelocity;
    eng::Ref<eng::Label> textKiteTension;
    eng::Ref<eng::Label> textKiteTensionNorm;
    eng::Ref<eng::Label> textBoardTension;
    eng::Ref<eng::Label> textBoardTensionNorm;
    eng::Ref<eng::Label> textLineTension;

    // Every label's text; each value goes to the label of its own name.
    void UpdateText(float kiteVelocity, float mass, float tensionFromKite, float tensionNormFromKite,
                    float tensionFromBoard, float tensionNormFromBoard, float lineTension);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 7> cLabelNames = {
        "textMass",         "textKiteVelocity",     "textKiteTension", "textKiteTensionNorm",
        "textBoardTension", "textBoardTensionNorm", "textLineTension"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 7> Labels() {
        return {&textMass,         &textKiteVelocity,     &textKiteTension, &textKiteTensionNorm,
                &textBoardTension, &textBoardTensionNorm, &textLineTension};
    }

protected:
    void OnStart() override;
};
