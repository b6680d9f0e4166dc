// The lessons ridden in the water through the real main scene, by taps on their panels' buttons and
// the kite flown by tilt: body dragging to the beach, and both legs of the board starts, each to its
// end panel and back to the menus with its XP and, after the board starts, the features it opens.
// The lessons are started through the game flow's lesson road and each instruction's part plays its
// piece of the canned demonstration; the player's turn takes the rider where it left him.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Types/GameEnums.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

class WaterLessons : public TiltRideFixture {
protected:
    // Through the game flow's lesson road into the ride, the fly-ins skipped by a touch.
    void ToLesson(TutorialType lesson) {
        ToMenus();
        Settings().SetGameMode(GameMode::Tutorial);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetTutorial(lesson);
        Settings().SetKiteID(1);
        Settings().SetBoardID(0);
        BuildSession();
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }
    // Waits (flying the kite) until the named button is on screen, then taps it.
    bool TapWhenShown(const std::string& name, float seconds = 30.0f) {
        eng::Vector2 at;
        if (!FlyFor(seconds, [&] { return harness->GetEngine().GetUI().ElementScreenCentre(name, at); })) {
            ADD_FAILURE() << name << " never showed";
            return false;
        }
        harness->Step(30);  // past the half second a press is held off
        Tap(name);
        return true;
    }
    int XP() const { return Pallix::instance()->XP(); }
    // From the your-turn-right panel's tap: a water start from where the demonstration left the
    // rider, over the right line, stopped by the panel, and over the left line to the end panel.
    void RideBothLegs(Tutorial_BoardStarts& lesson) {
        const auto where = [&] {
            const eng::Vector3 p = Coordinator()->RiderTransform().Position();
            return testing::Message() << "rider at " << p.x << ", " << p.z;
        };
        ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson.State() == BoardStartState::Normal; }));
        // No carving in this lesson: the board holds its course by itself.
        ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the right " << where();
        ASSERT_TRUE(FlyFor(30.0f, [&] { return lesson.State() == BoardStartState::YourTurnLeft; }))
            << where() << " in state " << static_cast<int>(lesson.State());
        ASSERT_TRUE(TapWhenShown("BoardStarts YourTurnLeft Ok"));
        ASSERT_TRUE(FlyFor(10.0f, [&] { return lesson.State() == BoardStartState::Normal; }));
        pilot = ridebot::RideBot();
        pilot.Plan().travelSide = -1.0f;
        ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the left";
        const int before = XP();
        ASSERT_TRUE(FlyFor(40.0f, [&] { return lesson.State() == BoardStartState::End; }))
            << where() << " in state " << static_cast<int>(lesson.State());
        EXPECT_EQ(XP() - before, 25);
    }
};

TEST_F(WaterLessons, BodyDraggingReachesTheBeachAndEndsWithItsXP) {
    Boot();
    ToLesson(TutorialType::BodyDragging);
    auto* lesson = harness->FindObjectOfType<Tutorial_BodyDragging>();
    ASSERT_NE(lesson, nullptr);
    const int before = XP();
    for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                               "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == BodyDragState::Normal; }));
    // Dragged with the kite passed high, so it clears the sandbank before the rider reaches it.
    pilot.Plan().startElevation = 45.0f;
    pilot.Plan().kiteFloor = 30.0f;
    const float startZ = Coordinator()->RiderTransform().Position().z;
    // The metres to the sandbank ahead, 6.1 m short of it counting as there.
    auto* distance = harness->FindObjectOfType<Panel_BeachDistance>();
    ASSERT_NE(distance, nullptr);
    const std::optional<int> ahead = Tutorial_BodyDragging::DistanceToBeach(
        Coordinator()->RiderTransform().Position(), Terrain()->TerrainColliders());
    ASSERT_TRUE(ahead.has_value()) << "no land ahead";
    EXPECT_GT(*ahead, 5);
    EXPECT_EQ(distance->pDistance->Text(), std::to_string(*ahead));
    const bool beached = FlyFor(40.0f, [&] { return lesson->State() == BodyDragState::End; });
    ASSERT_TRUE(beached) << "dragged from z " << startZ << " to "
                         << Coordinator()->RiderTransform().Position().z;
    EXPECT_EQ(XP() - before, 25);
    ASSERT_TRUE(TapWhenShown("BodyDrag End Ok"));
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
}

TEST_F(WaterLessons, BoardStartsRidesBothLegsAndLeavesTheLaterFeaturesToTheirLessons) {
    Boot();
    ToLesson(TutorialType::BoardStarts);
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardStarts>();
    ASSERT_NE(lesson, nullptr);
    for (const char* button :
         {"BoardStarts StartRight ShowMe", "BoardStarts GetPlaning ShowMe", "BoardStarts ParkKiteTilt ShowMe",
          "BoardStarts StartLeft ShowMe", "BoardStarts YourTurnRight Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    RideBothLegs(*lesson);

    // Board control, the next lesson, is built: the features of the lessons not built yet are not
    // handed on to this one.
    const Pallix* profile = Pallix::instance();
    for (UnlockType feature : {UnlockType::Toeside, UnlockType::Jumps, UnlockType::Grabs})
        EXPECT_FALSE(profile->FeatureUnlocked(feature)) << static_cast<int>(feature);
    EXPECT_FALSE(profile->FeatureUnlocked(UnlockType::BoardOffs));
    ASSERT_TRUE(TapWhenShown("BoardStarts End Ok"));
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
}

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
