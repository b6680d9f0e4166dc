#pragma once
// The process-wide state a new game starts from: a fresh profile singleton, the device language
// English, the languages and terms reloaded, no saved rides in memory. Called before each game the
// tools boot in one process.
namespace ridebot {

void ResetForFreshGame();

}  // namespace ridebot
