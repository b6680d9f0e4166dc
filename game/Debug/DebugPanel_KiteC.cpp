/*
 * Shows the kite's speed, mass and line tensions as two-decimal text, with OnStart putting zeros
 * through the same UpdateText that later callers use.
 */
#include "game/Debug/DebugPanel_KiteC.h"

#include "game/Debug/DebugPanel_Text.h"

using debugpanel::F2;
using debugpanel::Write;

// Velocity comes before mass here, while Labels() has mass first, so match arguments by name, not
// by label index.
void DebugPanel_KiteC::UpdateText(float kiteVelocity, float mass, float tensionFromKite,
                                  float tensionNormFromKite, float tensionFromBoard,
                                  float tensionNormFromBoard, float lineTension) {
    Write(textKiteVelocity, F2(kiteVelocity));
    Write(textMass, F2(mass));
    Write(textKiteTension, F2(tensionFromKite));
    Write(textKiteTensionNorm, F2(tensionNormFromKite));
    Write(textBoardTension, F2(tensionFromBoard));
    Write(textBoardTensionNorm, F2(tensionNormFromBoard));
    Write(textLineTension, F2(lineTension));
}

void DebugPanel_KiteC::OnStart() {
    UpdateText(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}
