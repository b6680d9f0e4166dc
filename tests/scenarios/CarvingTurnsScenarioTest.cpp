// The carving-turns lesson through the real main scene, by taps on its panels' buttons, the kite
// flown by tilt and the board edged by a thumb: the demonstration in its four parts, then the course
// ridden out through the first gates heelside, a carve, and back through the others toeside, to the
// end panel with its XP and toeside riding opened.
#include <gtest/gtest.h>

#include <string>

#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Tutorial_CarvingTurns.h"
#include "game/Types/GameEnums.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

class CarvingTurnsLesson : public TiltRideFixture {
protected:
    void ToLesson() {
        ToMenus();
        Settings().SetGameMode(GameMode::Tutorial);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetTutorial(TutorialType::CarvingTurns);
        Settings().SetKiteID(1);
        Settings().SetBoardID(0);
        BuildSession();
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        lesson = harness->FindObjectOfType<Tutorial_CarvingTurns>();
        ASSERT_NE(lesson, nullptr);
    }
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
    void Fly() override {
        if (riding) {
            player.jumpEvery = 0.0f;
            player.Ride(*harness);
        } else {
            SteerByTilt();
        }
        harness->Step();
    }
    Tutorial_CarvingTurns* lesson = nullptr;
    bool riding = false;
};

TEST_F(CarvingTurnsLesson, TheCourseIsRiddenOutHeelsideAndBackToesideAfterACarve) {
    menusUnlocked.Off();  // toeside is shut until this lesson opens it
    Boot();
    ToLesson();
    ASSERT_TRUE(lesson->HasDemonstration());
    for (const char* button : {"Carving Intro ShowMe", "Carving HeelToToe ShowMe", "Carving ToesideA ShowMe",
                               "Carving ToesideB ShowMe", "Carving ToeToHeel ShowMe", "Carving YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == CarvingTurnState::Normal; }));
    EXPECT_FALSE(Pallix::instance()->FeatureUnlocked(UnlockType::Toeside));

    // Out through the first three gates, a carve past the third, back through the rest. A failure's
    // panel is read and the course ridden again from the reset, as a player does.
    const int before = Pallix::instance()->XP();
    riding = true;
    bool turned = false, tapped = false;
    int failures = 0;
    const bool ended = FlyFor(150.0f, [&] {
        if (lesson->State() == CarvingTurnState::Normal) tapped = false;
        if (!turned && lesson->NextGate() == Tutorial_CarvingTurns::cLastRightGate + 1) {
            player.pilot.Turn();
            turned = true;
        }
        eng::Vector2 at;
        if (lesson->State() == CarvingTurnState::ResetAfterCollision && !tapped)
            for (const char* panel : {"Carving SatDown Ok", "Carving WrongWay Ok", "Carving WrongGroup Ok",
                                      "Carving Buoy Ok", "Carving KiteCrashed Ok"})
                if (harness->GetEngine().GetUI().ElementScreenCentre(panel, at)) {
                    harness->Step(30);  // past the half second a press is held off
                    Tap(panel);
                    tapped = true;
                    turned = false;
                    ++failures;
                    player.pilot = ridebot::RideBot();
                }
        return lesson->State() == CarvingTurnState::TutorialEnd;
    });
    riding = false;
    ASSERT_TRUE(ended) << "next gate " << lesson->NextGate() << " after " << failures << " failures";
    EXPECT_LE(failures, 2);
    EXPECT_EQ(Pallix::instance()->XP() - before, 50);
    EXPECT_TRUE(Pallix::instance()->FeatureUnlocked(UnlockType::Toeside));
    ASSERT_TRUE(TapWhenShown("Carving End Ok"));
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
}

}  // namespace
}  // namespace flowtest
