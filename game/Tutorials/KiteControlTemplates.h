#pragma once
// The kite control lesson's templates: the lesson with its interface, the wind-window dome, the
// mini-game target, the three camera paths and the kite tracer.

inline constexpr const char* cKiteControlTemplate = "Tutorials/KiteControl";

void RegisterKiteControlTemplates();
