#pragma once
// A moving panel with two authored anchored positions, on screen and off screen. Subclasses may
// rewrite the positions at run time before showing or hiding.
#include "game/QVA/QVAMovingPanel.h"

class QVASlidePanel : public QVAMovingPanel {
public:
    eng::Vector3 pOffScreenPosition;  // anchored position when hidden
    eng::Vector3 pOnScreenPosition;   // anchored position when shown

    using QVAMovingPanel::Show;
    // To the on-screen position, sliding when slideIn.
    bool Show(bool slideIn);
    // To the off-screen position through the moving panel's own hide: a subclass's override of the
    // virtual Hide is not run (the auto-hide does run it).
    bool Hide(bool slideOff);
    // Ignores targetPos: a slide panel always hides off screen.
    bool Hide(eng::Vector3 targetPos, bool animate) override;
};
