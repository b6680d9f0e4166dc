#pragma once
// The audio manager's template: the manager, its sources and every clip, synthesised.
inline constexpr const char* cAudioManagerTemplate = "Audio/VZLAudioManager";

void RegisterAudioTemplates();
