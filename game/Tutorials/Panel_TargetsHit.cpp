/*
 * Writes the hit count and the total into separate labels, so either can be unset alone.
 */
#include "game/Tutorials/Panel_TargetsHit.h"

#include <string>

#include "engine/ui/Label.h"

void Panel_TargetsHit::UpdateTargetsHit(int targetsHit, int outOf) {
    if (eng::Label* label = pTargets.Get()) label->SetText(std::to_string(targetsHit));
    if (eng::Label* label = pOutOf.Get()) label->SetText(std::to_string(outOf));
}
