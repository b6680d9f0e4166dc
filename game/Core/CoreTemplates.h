#pragma once
// The game's two scenes: the splash scene (build index 0) and the main scene (build index 1).
inline constexpr const char* cSplashScene = "Scenes/Splash";
inline constexpr const char* cMainScene = "Scenes/Main";

void RegisterCoreTemplates();
