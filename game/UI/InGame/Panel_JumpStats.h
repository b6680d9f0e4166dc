#pragma once
// A box with the height and hang time of a jump that slides in over the ride. Nothing in play shows
// it; with the action camera's picture on in the zone and downwind challenges it sits further over.
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}

class Panel_JumpStats : public QVASlidePanel {
public:
    // --- Authored ---
    eng::Ref<eng::Label> heightValue;
    eng::Ref<eng::Label> hangTimeValue;
    float pXPosCompZoneDBlitzActionCameraOn = 4.0f;  // canvas units

    // Moves the box aside in the challenges the action camera's picture shares the corner with.
    void Initialise();
    // Writes both values and slides in.
    void Show(float jumpHeight, float hangTime);

    bool inUse() const { return mInUse; }
    void setInUse(bool value) { mInUse = value; }

private:
    bool mInUse = false;
};
