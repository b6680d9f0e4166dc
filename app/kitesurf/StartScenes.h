#pragma once
// The two scenes the game starts with: the splash scene, which loads the main scene in the
// background, and the main scene with the game flow.
#include "game/Core/CoreTemplates.h"

namespace kitesurf {

// Registers every template of the game, the two scenes included.
void RegisterStartScenes();

}  // namespace kitesurf
