/*
 * Shows six kite values as two-decimal text, with OnStart putting zeros through the same
 * UpdateText that later callers use.
 */
#include "game/Debug/DebugPanel_KiteB.h"

#include "game/Debug/DebugPanel_Text.h"

using debugpanel::F2;
using debugpanel::Write;

// The arguments run in another order than Labels(): angleToKite is third here, its label last
// there.
void DebugPanel_KiteB::UpdateText(float kite2seaAngle, float kite2seaScale, float angleToKite,
                                  float parkScale, float windPower, float adjustment) {
    Write(textKite2SeaAngle, F2(kite2seaAngle));
    Write(textKite2SeaScale, F2(kite2seaScale));
    Write(textAngleToKite, F2(angleToKite));
    Write(textParkScale, F2(parkScale));
    Write(textWindPower, F2(windPower));
    Write(textAdjustment, F2(adjustment));
}

void DebugPanel_KiteB::OnStart() {
    UpdateText(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}
