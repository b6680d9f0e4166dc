#pragma once
// The metres still to go to the beach in the body-dragging lesson; the unit beside the number is
// authored with the panel.
#include <string>

#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
}

class Panel_BeachDistance : public QVACanvasGroup {
public:
    eng::Ref<eng::Label> pDistance;
    eng::Ref<eng::Label> pUnit;

    void UpdateDistance(int distance);
    // Plain decimal digits, a leading minus when negative.
    static std::string DistanceText(int distance) { return std::to_string(distance); }
};
