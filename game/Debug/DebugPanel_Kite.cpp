/*
 * Shows seven kite values as two-decimal text, one label per argument, through the shared Write
 * and F2 helpers. OnStart takes the same path with zeros, so later callers of UpdateText overwrite
 * a zeroed overlay.
 */
#include "game/Debug/DebugPanel_Kite.h"

#include "game/Debug/DebugPanel_Text.h"

using debugpanel::F2;
using debugpanel::Write;

void DebugPanel_Kite::UpdateText(float windPower, float kitePower, float drive, float slide, float angVel,
                                 float elevation, float zDist) {
    Write(textWindPower, F2(windPower));
    Write(textKitePower, F2(kitePower));
    Write(textDrive, F2(drive));
    Write(textSlide, F2(slide));
    Write(textAngularVel, F2(angVel));
    Write(textElevationAng, F2(elevation));
    Write(textDistZ, F2(zDist));
}

void DebugPanel_Kite::OnStart() {
    UpdateText(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}
