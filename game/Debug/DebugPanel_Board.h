#pragma once
// Developer overlay of the on-board physics: the only overlay the game rewrites, from every speed step
// and in-jump pull-up step while the on-board physics holds it.
#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/KiteSurf/Character/BoardOverlay.h"

namespace eng {
class Label;
}
class DebugPanel_Board : public BoardOverlay {
public:
    // ---- Authored ----
    eng::Ref<eng::Label> textValid;
    eng::Ref<eng::Label> textForce;
    eng::Ref<eng::Label> textPOS;
    eng::Ref<eng::Label> textDrag;
    eng::Ref<eng::Label> textAcc;
    eng::Ref<eng::Label> textPullUp;
    eng::Ref<eng::Label> textVelocity;

    // Every label's text: the flag as "True" or "False", the point of sail by name, the rest "F2".
    void UpdateText(bool validDir, float force, PointsOfSail pos, float drag, float acceleration,
                    float velocity, float pullUp) override;
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 7> cLabelNames = {
        "textValid", "textForce", "textPOS", "textDrag", "textAcc", "textPullUp", "textVelocity"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 7> Labels() {
        return {&textValid, &textForce, &textPOS, &textDrag, &textAcc, &textPullUp, &textVelocity};
    }

protected:
    void OnStart() override;
};
