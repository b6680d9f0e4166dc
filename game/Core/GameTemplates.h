#pragma once
// Registers every template of the game: each subsystem's own, then the scenes that use them, after
// declaring the profile's stored keys to the preference store. The executable and the tests call it
// once before booting.
void RegisterTemplates();
