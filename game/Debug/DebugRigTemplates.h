#pragma once
// The developer test rigs' scenes, each a scene template "Debug/Rigs/<rig>" that the rig viewer
// opens by the rig's name. The game itself never registers or opens them.
#include <array>
#include <string>
#include <string_view>

inline constexpr std::array<const char*, 9> cDebugRigNames = {
    "Debug_Kitesurfer", "Debug_Animation", "Debug_Male", "Debug_Bar",     "Debug_BarLookAt",
    "Debug_Board",      "RotTest",         "TreeTest",   "LineConnection"};

// "Debug/Rigs/<rig>"; "" for a name that is not a rig's.
std::string DebugRigScenePath(std::string_view rigName);

// Registers the rigs' scenes and the bar model path the animation rig loads. Needs the game's own
// templates (the equipment models) registered too.
void RegisterDebugRigTemplates();
