/*
 * Shows the touch count and two fingers' ids and positions, with OnStart sending the no-finger
 * state through UpdateText.
 */
#include "game/Debug/DebugPanel_Touches.h"

#include <string>

#include "game/Debug/DebugPanel_Text.h"
#include "game/Shared/Constants.h"

using debugpanel::TouchPosition;
using debugpanel::Write;

void DebugPanel_Touches::UpdateText(int numTouches, int touch1Id, eng::Vector2 touch1Position, int touch2Id,
                                    eng::Vector2 touch2Position) {
    Write(textNumTouches, std::to_string(numTouches));
    Write(textTouch1_FingerID, std::to_string(touch1Id));
    // The id goes along with the position because TouchPosition ignores the position when no
    // finger is down; the id label itself still prints the raw number.
    Write(textTouch1_Position, TouchPosition(touch1Id, touch1Position));
    Write(textTouch2_FingerID, std::to_string(touch2Id));
    Write(textTouch2_Position, TouchPosition(touch2Id, touch2Position));
}

// No finger down.
void DebugPanel_Touches::OnStart() {
    constexpr int cNone = Constants::QVA_INPUT_FINGER_NOT_TOUCHING;
    UpdateText(0, cNone, eng::Vector2::Zero(), cNone, eng::Vector2::Zero());
}
