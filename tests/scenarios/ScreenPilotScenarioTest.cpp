// The kite school taken by a player who knows only what the screen shows (tools/ridebot/
// ScreenPilot.h): the drawn kite, rider, board, flag and arrows, the panels' texts; the arrow keys
// for the kite, the mouse on the edging slider and on the buttons it reads, at a person's reaction
// times and key holds. Each lesson is taken from its card on the kite-school page in a fresh game.
// A timing's case passes the lesson, trying again after a failure as a player does, within a try
// more than the first. The long spread of timings is the screenpilot tool's.
#include <gtest/gtest.h>

#include <string>

#include "game/Types/TutorialType.h"
#include "tools/ridebot/PilotSchool.h"

namespace {

struct Timing {
    const char* name;
    float reaction;  // s
    float keyHold;   // s
    uint32_t seed;
};

std::string Failures(const ridebot::PilotOutcome& out) {
    std::string all;
    for (const std::string& f : out.failed) all += "\n  " + f;
    return all;
}

class LessonByScreen : public ::testing::TestWithParam<Timing> {
protected:
    void Pass(TutorialType lesson, float seconds) {
        const Timing& t = GetParam();
        const ridebot::PilotOutcome out = ridebot::PilotLesson(
            lesson, {.reaction = t.reaction, .keyHold = t.keyHold, .seed = t.seed}, seconds);
        EXPECT_TRUE(out.passed) << out.stopped << Failures(out);
        EXPECT_LE(out.failures, 1) << Failures(out);
    }
};

// Board control: the intro, the demonstration, then both legs following the flag by the edge.
TEST_P(LessonByScreen, BoardControl) {
    Pass(TutorialType::BoardControl, 240.0f);
}

INSTANTIATE_TEST_SUITE_P(Timings, LessonByScreen,
                         ::testing::Values(Timing{"Quick", 0.15f, 0.08f, 11},
                                           Timing{"Usual", 0.25f, 0.12f, 12}, Timing{"Slow", 0.4f, 0.2f, 13},
                                           Timing{"SlowLongHolds", 0.4f, 0.35f, 14}),
                         [](const ::testing::TestParamInfo<Timing>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
