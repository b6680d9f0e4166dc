#pragma once
// The templates of the carving-turns lesson, with its course of gates and buoys, and of the
// first-jumps lesson.
inline constexpr const char* cCarvingTurnsTemplate = "Tutorials/CarvingTurns";
inline constexpr const char* cFirstJumpsTemplate = "Tutorials/FirstJumps";

void RegisterCarveJumpTemplates();
