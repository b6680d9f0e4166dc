/*
 * Turns six animation values into label text, with zeros written at start.
 */
#include "game/Debug/DebugPanel_Anim.h"

#include "game/Debug/DebugPanel_Text.h"

using debugpanel::F2;
using debugpanel::Write;

// All six arguments are floats, so a swapped pair still compiles and simply shows under the wrong
// label; keep callers in this order.
void DebugPanel_Anim::UpdateText(float kiteAngle, float inAirPerc, float leanAng, float speed,
                                 float landingSpeed, float takeoffSpeed) {
    Write(textKiteAngle, F2(kiteAngle));
    Write(textInAirPerc, F2(inAirPerc));
    Write(textLean, F2(leanAng));
    Write(textSpeed, F2(speed));
    Write(textLanding, F2(landingSpeed));
    Write(textTakeoff, F2(takeoffSpeed));
}

void DebugPanel_Anim::OnStart() {
    UpdateText(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}
