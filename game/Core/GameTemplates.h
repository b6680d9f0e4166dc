#pragma once
// Registers every template of the game: each subsystem's own, then the scenes that use them. The
// executable and the tests call it once before booting.
void RegisterTemplates();
