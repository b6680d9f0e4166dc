// The first-jumps lesson through the real main scene, by taps on its panels' buttons, the kite flown
// by tilt and jumps from the trick fan: the demonstration with its pop bar and held jump button, then
// three clean landings over 2 m to the end panel with its XP.
#include <gtest/gtest.h>

#include <string>

#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Tutorial_FirstJumps.h"
#include "game/Types/GameEnums.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

class FirstJumpsLesson : public TiltRideFixture {
protected:
    // Through the game flow's lesson road into the ride, the fly-ins skipped by a touch.
    void ToLesson() {
        ToMenus();
        Settings().SetGameMode(GameMode::Tutorial);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetTutorial(TutorialType::FirstJumps);
        Settings().SetKiteID(1);
        Settings().SetBoardID(0);
        BuildSession();
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        lesson = harness->FindObjectOfType<Tutorial_FirstJumps>();
        ASSERT_NE(lesson, nullptr);
    }
    // Waits until the named button is on screen, then taps it.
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
    // The ride with jumps from the fan once the task is on.
    void Fly() override {
        if (riding)
            player.Ride(*harness);
        else
            SteerByTilt();
        harness->Step();
    }
    Tutorial_FirstJumps* lesson = nullptr;
    bool riding = false;
};

TEST_F(FirstJumpsLesson, TheDemonstrationLoadsWithTheBarThenThreeJumpsEndTheLesson) {
    Boot();
    ToLesson();
    ASSERT_TRUE(lesson->HasDemonstration());
    ASSERT_TRUE(TapWhenShown("FirstJumps Intro ShowMe"));
    ASSERT_TRUE(TapWhenShown("FirstJumps LoadPop ShowMe"));
    // The recorded rider loads in this part: the pop bar shows with the jump button held.
    bool barShown = false;
    FlyFor(5.0f, [&] {
        barShown = barShown || lesson->PopBarShowing();
        return lesson->State() != FirstJumpState::InstructionLoadPop;
    });
    EXPECT_TRUE(barShown);
    ASSERT_TRUE(TapWhenShown("FirstJumps SendKite ShowMe"));
    ASSERT_TRUE(TapWhenShown("FirstJumps InAir ShowMe"));
    ASSERT_TRUE(TapWhenShown("FirstJumps YourTurn Ok"));
    ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == FirstJumpState::Normal; }));

    float highest = 0.0f;
    CharacterManager::AirTimeEndedInSuccess.Add(
        this, [&highest](float height, float) { highest = std::max(highest, height); });
    const int before = Pallix::instance()->XP();
    riding = true;
    const bool ended = FlyFor(120.0f, [&] { return lesson->State() == FirstJumpState::TutorialEnd; });
    CharacterManager::AirTimeEndedInSuccess.Remove(this);
    ASSERT_TRUE(ended) << lesson->SuccessfulJumps() << " jumps counted, the highest " << highest << " m";
    riding = false;
    EXPECT_EQ(Pallix::instance()->XP() - before, 75);
    ASSERT_TRUE(TapWhenShown("FirstJumps End Ok"));
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
}

}  // namespace
}  // namespace flowtest
