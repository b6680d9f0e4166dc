#pragma once
// The two scenes the game starts with: the splash scene, which loads the main scene in the
// background, and the main scene with the game flow.
#include "game/Core/CoreTemplates.h"

namespace kitesurf {

inline constexpr const char* kSplashScene = cSplashScene;  // build index 0
inline constexpr const char* kMainScene = cMainScene;      // build index 1

// Registers every template of the game, the two scenes included.
void RegisterStartScenes();

}  // namespace kitesurf
