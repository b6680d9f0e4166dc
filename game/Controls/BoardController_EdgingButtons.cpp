/*
 * Turns press and release events into an edge of -1, 0 or +1, and separately lights the buttons
 * for whatever edge it is given. UpdateFromTouches only reads the two flags; SetEdgeForce does the
 * drawing and keeps the value, so that ShowDemoTouches can draw it again with the markers.
 */
#include "game/Controls/BoardController_EdgingButtons.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {
void Switch(const eng::Ref<eng::GameObject>& marker, bool on) {
    if (marker && marker->IsActiveSelf() != on) marker->SetActive(on);
}
}  // namespace

void BoardController_EdgingButtons::Initialise(bool usesDemoTouches) {
    mUsesDemoTouches = usesDemoTouches;
    mToeButtonDown = false;
    mHeelButtonDown = false;
    SetEdgeForce(0.0f, false);
}

// The last press wins: pressing one button lets go of the other.
void BoardController_EdgingButtons::ToeButtonDown() {
    mToeButtonDown = true;
    // With this flag cleared, holding heel, pressing toe and then letting toe go gives 0, not a
    // return to heel.
    mHeelButtonDown = false;
}

void BoardController_EdgingButtons::ToeButtonUp() {
    mToeButtonDown = false;
}

void BoardController_EdgingButtons::HeelButtonDown() {
    mHeelButtonDown = true;
    mToeButtonDown = false;
}

void BoardController_EdgingButtons::HeelButtonUp() {
    mHeelButtonDown = false;
}

float BoardController_EdgingButtons::UpdateFromTouches(bool controlEnabled) const {
    // The flags are left alone, so a button still marked as down counts again once control is
    // back.
    if (!controlEnabled) return 0.0f;
    if (mHeelButtonDown) return 1.0f;
    return mToeButtonDown ? -1.0f : 0.0f;
}

void BoardController_EdgingButtons::SetEdgeForce(float boardEdge, bool /*isDemo*/) {
    // The comparison is strict: at the default 0.1, an edge of 0.1 lights neither button and 0.2
    // lights heel.
    const bool heel = boardEdge > pButtonDownEdgeValue;
    const bool toe = boardEdge < -pButtonDownEdgeValue;
    if (pHeelButton) pHeelButton->SetColor(heel ? pPressedColor : pNormalColor);
    if (pToeButton) pToeButton->SetColor(toe ? pPressedColor : pNormalColor);
    Switch(pHeelDemoTouch, mUsesDemoTouches && heel);
    Switch(pToeDemoTouch, mUsesDemoTouches && toe);
    mBoardEdge = boardEdge;
}

void BoardController_EdgingButtons::ShowDemoTouches() {
    mUsesDemoTouches = true;
    SetEdgeForce(mBoardEdge, true);
}

void BoardController_EdgingButtons::HideDemoTouches() {
    mUsesDemoTouches = false;
    Switch(pHeelDemoTouch, false);
    Switch(pToeDemoTouch, false);
}
