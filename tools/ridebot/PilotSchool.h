#pragma once
// The kite school taken by the screen pilot in a fresh game: one lesson from its card on the
// kite-school page (the profile holding the lessons before it, as the game's own progress leaves
// it), or all nine in order from a fresh profile. The pilot sees only the screen; the run itself
// watches the profile and the menus to know when a lesson is done, and keeps what the failure
// panels said and when, for a note of how the pilot fared.
#include <cstdio>
#include <string>
#include <vector>

#include "game/Types/TutorialType.h"
#include "tools/ridebot/ScreenPilot.h"

namespace ridebot {

// The window the lessons are taken in, as a player holds the device.
struct PilotScreen {
    int width = 1280;  // px
    int height = 720;  // px
};

struct PilotOutcome {
    bool passed = false;              // every lesson taken was completed and the page came back
    int failures = 0;                 // failure panels (a "TRY AGAIN" to click) met on the way
    std::vector<std::string> failed;  // each one: the lesson, the ride time and its text
    std::string stopped;              // why the run ended short, when it did
    float seconds = 0.0f;             // game time the run took
};

// `lesson` from its card, the pilot timed by `timing`, within `seconds` of game time; with `trace`,
// a line of what the pilot saw and did every half second, and each panel it read.
PilotOutcome PilotLesson(TutorialType lesson, const PilotTiming& timing, float seconds,
                         std::FILE* trace = nullptr, PilotScreen screen = {});
// The nine lessons in order from a fresh profile, starting on the home page; or those from `first`
// to `last`, the profile holding the ones before as the game's own progress leaves it.
PilotOutcome PilotSchool(const PilotTiming& timing, float seconds, std::FILE* trace = nullptr,
                         TutorialType first = TutorialType::KiteControl,
                         TutorialType last = TutorialType::Grabs, PilotScreen screen = {});

}  // namespace ridebot
