/*
 * Shows three lean values as two-decimal text, with OnStart sending zeros through the same
 * UpdateText that later callers use.
 */
#include "game/Debug/DebugPanel_Lean.h"

#include "game/Debug/DebugPanel_Text.h"

using debugpanel::F2;
using debugpanel::Write;

void DebugPanel_Lean::UpdateText(float desired, float actual, float speed) {
    Write(textDesiredAng, F2(desired));
    Write(textActualAng, F2(actual));
    Write(textLeanSpeed, F2(speed));
}

void DebugPanel_Lean::OnStart() {
    UpdateText(0.0f, 0.0f, 0.0f);
}
