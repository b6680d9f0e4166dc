#pragma once
// The two scenes the game starts with, until the game's own start-up and menus provide them: a splash
// that loads the main scene in the background, and an empty main scene.
namespace kitesurf {

inline constexpr const char* kSplashScene = "Scenes/Splash";  // build index 0
inline constexpr const char* kMainScene = "Scenes/Main";      // build index 1

void RegisterStartScenes();

}  // namespace kitesurf
