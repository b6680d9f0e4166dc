#pragma once
// Developer overlay of the screen's touches: how many, and the first two fingers' ids and positions.
#include <array>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace eng {
class Label;
}

class DebugPanel_Touches : public eng::Component {
public:
    // ---- Authored ----
    eng::Ref<eng::Label> textNumTouches;
    eng::Ref<eng::Label> textTouch1_FingerID;
    eng::Ref<eng::Label> textTouch1_Position;
    eng::Ref<eng::Label> textTouch2_FingerID;
    eng::Ref<eng::Label> textTouch2_Position;

    // Every label's text; a finger id of -999 (no finger) shows its position as "[0,0]".
    void UpdateText(int numTouches, int touch1Id, eng::Vector2 touch1Position, int touch2Id,
                    eng::Vector2 touch2Position);
    // The labels' names, in declared order.
    static constexpr std::array<const char*, 5> cLabelNames = {"textNumTouches", "textTouch1_FingerID",
                                                               "textTouch1_Position", "textTouch2_FingerID",
                                                               "textTouch2_Position"};
    // The labels in declared order, for the builders that wire them.
    std::array<eng::Ref<eng::Label>*, 5> Labels() {
        return {&textNumTouches, &textTouch1_FingerID, &textTouch1_Position, &textTouch2_FingerID,
                &textTouch2_Position};
    }

protected:
    void OnStart() override;
};
