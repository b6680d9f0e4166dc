// The kite school taken by a player who knows only what the screen shows (tools/ridebot/
// ScreenPilot.h): the drawn kite, rider, board, flag and arrows, the panels' texts; the arrow keys
// for the kite, the mouse on the edging slider and on the buttons it reads, at a person's reaction
// times and key holds. Each lesson is taken from its card on the kite-school page in a fresh game.
// A timing's case passes the lesson, trying again after a failure as a player does, within a try
// or so more than the first. The long spread of timings is the screenpilot tool's.
#include <gtest/gtest.h>

#include <algorithm>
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
    void Pass(TutorialType lesson, float seconds, int failures) {
        const Timing& t = GetParam();
        const ridebot::PilotOutcome out = ridebot::PilotLesson(
            lesson, {.reaction = t.reaction, .keyHold = t.keyHold, .seed = t.seed}, seconds);
        EXPECT_TRUE(out.passed) << out.stopped << Failures(out);
        EXPECT_LE(out.failures, failures) << Failures(out);
    }
};

// Board control: the intro, the demonstration, then both legs following the flag by the edge.
TEST_P(LessonByScreen, BoardControl) {
    Pass(TutorialType::BoardControl, 240.0f, 1);
}

// Changing direction: out through each yellow line aimed at its middle, the turn on the call to
// turn (edged hard, then the kite dived over), back to the white line. A careful hand, up to 0.35 s
// slow, gets it at the first try or the second; a slower one starts the turn late and may need
// several tries.
TEST_P(LessonByScreen, ChangeDirection) {
    Pass(TutorialType::ChangeDirection, 300.0f, GetParam().reaction > 0.35f ? 5 : 1);
}

// The whole school in order from the kite-school page, in three parts (the first from a fresh
// profile, the later ones with the profile the earlier lessons leave), at a usual player's timing,
// on a landscape screen and on a phone held upright, where the boxes drawn over the water hide
// what is behind them as they do in landscape. Upright the first part runs on into board control,
// so the riding camera follows the wider views of the lessons before it.
struct SchoolPart {
    const char* name;
    TutorialType first, last;
    ridebot::PilotScreen screen{};
};

class SchoolByScreen : public ::testing::TestWithParam<SchoolPart> {};

TEST_P(SchoolByScreen, EachLessonPassedInTurn) {
    const SchoolPart& part = GetParam();
    const ridebot::PilotOutcome out =
        ridebot::PilotSchool({.reaction = 0.25f, .keyHold = 0.12f, .seed = 21}, 1200.0f, nullptr, part.first,
                             part.last, part.screen);
    EXPECT_TRUE(out.passed) << out.stopped << Failures(out);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SchoolByScreen,
    ::testing::Values(SchoolPart{"FromAFreshProfile", TutorialType::KiteControl, TutorialType::BoardStarts},
                      SchoolPart{"RidingAndTurning", TutorialType::BoardControl, TutorialType::CarvingTurns},
                      SchoolPart{"Jumping", TutorialType::FirstJumps, TutorialType::Grabs},
                      SchoolPart{"UprightFromAFreshProfile",
                                 TutorialType::KiteControl,
                                 TutorialType::BoardControl,
                                 {.width = 540, .height = 960}},
                      SchoolPart{"UprightRidingAndTurning",
                                 TutorialType::BoardControl,
                                 TutorialType::CarvingTurns,
                                 {.width = 540, .height = 960}},
                      SchoolPart{"UprightJumping",
                                 TutorialType::FirstJumps,
                                 TutorialType::Grabs,
                                 {.width = 540, .height = 960}}),
    [](const ::testing::TestParamInfo<SchoolPart>& info) { return std::string(info.param.name); });

// Advanced jumping upright at a careful hand's timing, at a seed whose jump ends on land beside the
// shore (the rider used to be put back still touching the land, crash again and never come back).
// He is put back on the water, and the lesson is passed.
TEST(AdvancedJumpingByScreen, RidesOnAfterJumpingIntoLandUpright) {
    const ridebot::PilotOutcome out =
        ridebot::PilotLesson(TutorialType::AdvancedJumping, {.reaction = 0.35f, .keyHold = 0.12f, .seed = 17},
                             400.0f, nullptr, {.width = 540, .height = 960});
    EXPECT_TRUE(out.passed) << out.stopped << Failures(out);
    const bool intoLand = std::any_of(out.failed.begin(), out.failed.end(), [](const std::string& f) {
        return f.find("You rode into land.") != std::string::npos;
    });
    EXPECT_TRUE(intoLand) << "no ride into land to come back from" << Failures(out);
}

// Advanced jumping upright at a usual hand's timing with short holds, at a seed whose kite comes down
// on the land beside the shore: put back there, the rider's kite drifted into the land again before
// he was up, every time, until the lesson's time ran out. He is put back on the open water, and the
// lesson is passed.
TEST(AdvancedJumpingByScreen, RidesOnAfterItsKiteMeetsLandUpright) {
    const ridebot::PilotOutcome out = ridebot::PilotLesson(
        TutorialType::AdvancedJumping, {.reaction = 0.25f, .keyHold = 0.08f, .seed = 1007}, 400.0f, nullptr,
        {.width = 540, .height = 960});
    EXPECT_TRUE(out.passed) << out.stopped << Failures(out);
}

// Kite control upright at a quick hand's timing: the demonstration's flights round the window draw
// it larger than the follow camera does, and a pilot that kept their measure read the kite low
// and never reached the low targets.
TEST(KiteControlByScreen, FliesEveryTargetUpright) {
    const ridebot::PilotOutcome out =
        ridebot::PilotLesson(TutorialType::KiteControl, {.reaction = 0.2f, .keyHold = 0.12f, .seed = 7},
                             400.0f, nullptr, {.width = 540, .height = 960});
    EXPECT_TRUE(out.passed) << out.stopped << Failures(out);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, LessonByScreen,
    ::testing::Values(Timing{"Quick", 0.15f, 0.08f, 11}, Timing{"Usual", 0.25f, 0.12f, 12},
                      Timing{"Careful", 0.35f, 0.12f, 16}, Timing{"Slow", 0.4f, 0.2f, 13},
                      Timing{"SlowShortHolds", 0.4f, 0.12f, 15}, Timing{"SlowLongHolds", 0.4f, 0.35f, 14}),
    [](const ::testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

}  // namespace
