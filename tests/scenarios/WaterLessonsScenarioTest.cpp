// The water lessons restarted and skipped through the real main scene, by taps on their panels'
// buttons and the kite flown by tilt (ridden from the home page, each to its end, they are on the
// kite school's road).
// The lessons are started through the game flow's lesson road and each instruction's part plays its
// piece of the canned demonstration; the player's turn takes the rider where it left him.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Types/GameEnums.h"
#include "tests/support/KiteSchoolRoadFixture.h"

namespace flowtest {
namespace {

class WaterLessons : public KiteSchoolRoadFixture {
protected:
    // Through the game flow's lesson road into the ride, the fly-ins skipped by a touch.
    void ToLesson(TutorialType lesson) {
        ToMenus();
        ToLessonRide(lesson);
    }
};

// Restarted from the pause menu halfway through the demonstration, the lesson begins again at its
// first panel, the rider back at the start, and is then ridden to its end as the first time.
TEST_F(WaterLessons, BodyDraggingRestartedFromThePauseMenuStartsOverAndStillEnds) {
    Boot();
    ToLesson(TutorialType::BodyDragging);
    auto* lesson = harness->FindObjectOfType<Tutorial_BodyDragging>();
    ASSERT_NE(lesson, nullptr);
    const eng::Vector3 start = Coordinator()->RiderTransform().Position();
    ASSERT_TRUE(TapWhenShown("BodyDrag Intro ShowMe"));
    ASSERT_TRUE(TapWhenShown("BodyDrag DiveRight ShowMe"));
    FlyFor(6.0f);
    ASSERT_TRUE(lesson->TutorialIsPlayingReplay());
    Tap("InGameMenuButton");
    ASSERT_TRUE(TapWhenShown("RestartButton", 2.0f));
    ASSERT_TRUE(FlyFor(10.0f, [&] { return lesson->State() == BodyDragState::Intro; }))
        << "in state " << static_cast<int>(lesson->State());
    const eng::Vector3 back = Coordinator()->RiderTransform().Position();
    EXPECT_LT(std::hypot(back.x - start.x, back.z - start.z), 0.5f);
    const int before = XP();
    for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                               "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    pilot.Plan().startElevation = 45.0f;
    pilot.Plan().kiteFloor = 30.0f;
    ASSERT_TRUE(FlyFor(40.0f, [&] { return lesson->State() == BodyDragState::End; }));
    EXPECT_EQ(XP() - before, 25);
}

// Once the demonstration has been watched to its end, a restart offers the skip: it jumps to the
// player's turn, where the rider is handed over as after the demonstration and rides both legs.
TEST_F(WaterLessons, BoardStartsSkippedOnceWatchedHandsTheRiderOverToRideBothLegs) {
    Boot();
    ToLesson(TutorialType::BoardStarts);
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardStarts>();
    ASSERT_NE(lesson, nullptr);
    for (const char* button : {"BoardStarts StartRight ShowMe", "BoardStarts GetPlaning ShowMe",
                               "BoardStarts ParkKiteTilt ShowMe", "BoardStarts StartLeft ShowMe"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    ASSERT_TRUE(FlyFor(20.0f, [&] { return lesson->State() == BoardStartState::YourTurnRight; }));
    Tap("InGameMenuButton");
    ASSERT_TRUE(TapWhenShown("RestartButton", 2.0f));
    ASSERT_TRUE(TapWhenShown("BoardStarts StartRight Skip", 10.0f));
    ASSERT_TRUE(FlyFor(5.0f, [&] { return lesson->State() == BoardStartState::YourTurnRight; }))
        << "in state " << static_cast<int>(lesson->State());
    EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
    ASSERT_TRUE(TapWhenShown("BoardStarts YourTurnRight Ok"));
    RideBothLegs(*lesson);
}

}  // namespace
}  // namespace flowtest
