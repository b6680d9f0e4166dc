// The kite school's road through the real main scene, the way a player takes it: KITE SCHOOL on the
// home page, then each lesson from its card, by taps on its panels' buttons and the player's own
// steering (the kite by the thumb bar in its first lesson, by tilt in the water), each to its end
// panel and back on the page with its XP, the unlock window for the features it opens and the next
// lesson offered. From a fresh profile through the first three lessons, which open nothing: no
// unlock window, the home page's free riding and challenges still shut. And each later lesson from a
// profile that completed the lessons before it.
#include <gtest/gtest.h>

#include <string>

#include "game/Types/GameEnums.h"
#include "tests/support/LessonRoadFixture.h"

namespace flowtest {
namespace {

using KiteSchoolRoad = LessonRoadFixture;

TEST_F(KiteSchoolRoad, FromHomeThroughTheFirstThreeLessons) {
    Boot();
    ToKiteSchool();
    ASSERT_TRUE(Offered(TutorialType::KiteControl));

    {
        SCOPED_TRACE("kite control");
        RideKiteControl();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("body dragging");
        RideBodyDragging();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("board starts");
        RideBoardStarts();
    }
    if (HasFatalFailure()) return;

    // Nothing opened yet: home keeps free riding and the challenges shut.
    harness->StepSeconds(1.0f);  // the loading screen's halves slide away
    Tap("KiteSchoolBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
    for (const char* locked : {"FreerideButton", "ChallengesButton"}) {
        SCOPED_TRACE(locked);
        Tap(locked);
        EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
    }
}

class KiteSchoolRoadFrom : public LessonRoadFixture, public testing::WithParamInterface<TutorialType> {};

// The page as the lessons before it leave it: they are marked done, this one is offered and the ones
// after it locked; ridden from its card and back.
TEST_P(KiteSchoolRoadFrom, ThePageThroughTheLessonAndBack) {
    const TutorialType lesson = GetParam();
    Boot();
    ToMenus();
    CompletedBefore(lesson);
    ToKiteSchool();
    for (int t = 1; t <= static_cast<int>(TutorialType::Grabs); ++t) {
        const auto other = static_cast<TutorialType>(t);
        SCOPED_TRACE(TutorialTypeName(other));
        EXPECT_EQ(Card(other)->pTick->IsActiveSelf(), other < lesson);
        if (other >= lesson) {
            EXPECT_EQ(Offered(other), other == lesson);
        }
    }
    Ride(lesson);
}

INSTANTIATE_TEST_SUITE_P(Lessons, KiteSchoolRoadFrom,
                         testing::Values(TutorialType::BoardControl, TutorialType::ChangeDirection,
                                         TutorialType::CarvingTurns, TutorialType::FirstJumps,
                                         TutorialType::AdvancedJumping, TutorialType::Grabs),
                         [](const testing::TestParamInfo<TutorialType>& info) {
                             return TutorialTypeName(info.param);
                         });

}  // namespace
}  // namespace flowtest
