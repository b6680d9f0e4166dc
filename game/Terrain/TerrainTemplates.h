#pragma once
// The world's templates: the menu backdrop, the riding locations and their camera fly-ins, and the
// authored location records the terrain manager holds.
#include <vector>

#include "game/Terrain/LocationSettings.h"

void RegisterTerrainTemplates();

// The records of pLocations, indexed by Location (UI, LeMorne, Archipelago, ShorelineA).
std::vector<LocationSettings> AuthoredLocations();
