/*
 * Shows kite speed, mass, tensions and the board scalar as two-decimal text; OnStart puts zeros
 * through the same UpdateText that later callers use.
 */
#include "game/Debug/DebugPanel_KiteD.h"

#include "game/Debug/DebugPanel_Text.h"

using debugpanel::F2;
using debugpanel::Write;

// Velocity comes before mass here, the reverse of Labels(); swapped floats would compile and show
// under the wrong label.
void DebugPanel_KiteD::UpdateText(float kiteVelocity, float mass, float tensionFromKite,
                                  float tensionNormFromKite, float boardScalar, float tensionThisFrame,
                                  float lineTension) {
    Write(textKiteVelocity, F2(kiteVelocity));
    Write(textMass, F2(mass));
    Write(textKiteTension, F2(tensionFromKite));
    Write(textKiteTensionNorm, F2(tensionNormFromKite));
    Write(textBoardScalar, F2(boardScalar));
    Write(textTensionThisFrame, F2(tensionThisFrame));
    Write(textLineTension, F2(lineTension));
}

void DebugPanel_KiteD::OnStart() {
    UpdateText(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}
