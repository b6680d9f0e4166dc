/*
 * Writes the control bar's angle and two flags to their labels, starting from the values of a bar
 * at rest.
 */
#include "game/Debug/DebugPanel_Bar.h"

#include "game/Debug/DebugPanel_Text.h"

using debugpanel::Write;

void DebugPanel_Bar::UpdateText(float barAngle, bool barNeutralising, bool barInNeutral) {
    Write(textAngle, debugpanel::F2(barAngle));
    Write(textNeutralising, debugpanel::LowerBool(barNeutralising));
    Write(textInNeutral, debugpanel::LowerBool(barInNeutral));
}

// A bar at rest: centred and in neutral.
void DebugPanel_Bar::OnStart() {
    UpdateText(0.0f, false, true);
}
