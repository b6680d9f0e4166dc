/*
 * Writes the distance as bare digits into its label, if one is set.
 */
#include "game/Tutorials/Panel_BeachDistance.h"

#include "engine/ui/Label.h"

void Panel_BeachDistance::UpdateDistance(int distance) {
    if (eng::Label* label = pDistance.Get()) label->SetText(DistanceText(distance));
}
