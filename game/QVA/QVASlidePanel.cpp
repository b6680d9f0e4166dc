/*
 * Passes the authored positions to the moving panel's show and hide, naming the base class so that
 * virtual dispatch is bypassed.
 */
#include "game/QVA/QVASlidePanel.h"

bool QVASlidePanel::Show(bool slideIn) {
    return QVAMovingPanel::Show(pOnScreenPosition, slideIn);
}

bool QVASlidePanel::Hide(bool slideOff) {
    return QVAMovingPanel::Hide(pOffScreenPosition, slideOff);
}

bool QVASlidePanel::Hide(eng::Vector3 /*targetPos*/, bool animate) {
    return QVAMovingPanel::Hide(pOffScreenPosition, animate);
}
