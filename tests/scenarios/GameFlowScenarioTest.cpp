// The whole game flow headless: the splash scene hands over to the main scene, the start-up loading
// screen fills and gives way to the menus, a free ride is chosen through the menu pages and built
// behind its loading screen, the fly-ins are skipped with a touch, the ride is paused by a focus
// loss and resumed, ended, and the menus are back with the session counted in the profile.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "game/Shared/ProfilePrefs.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

class GameFlowScenario : public GameFlowFixture {};

TEST_F(GameFlowScenario, StartUpFreeRidePauseEndAndBack) {
    Boot(/*withSplash=*/true);
    ASSERT_TRUE(harness->StepUntil([&] { return Game() != nullptr; }, 900)) << "the main scene never arrived";

    // --- Start-up: the bar runs from 0.75 to 1 over 2 s of physics time, then waits. ---
    harness->Step();
    ASSERT_EQ(State(), GameState::Loading);
    // The one-time work ran in the first frame the (unsliding) splash loading screen was up.
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuSplash);
    EXPECT_TRUE(Terrain()->HasLocation());
    EXPECT_EQ(Terrain()->CurrentLocation(), ::Location::UI);
    EXPECT_FALSE(Pallix::instance()->Achievements().empty());
    while (State() == GameState::Loading) {
        const float t = Game()->StateTimer();
        const float bar = LoadingScreen()->LoadingBarFill();
        if (t <= 2.0f)
            EXPECT_NEAR(bar, 0.75f + 0.125f * t, 1e-5f) << t;
        else
            EXPECT_FLOAT_EQ(bar, 1.0f) << t;
        harness->Step();
    }
    EXPECT_EQ(State(), GameState::OutGameMenus);
    // Left in the first frame pass after 3 s: at most one physics step (0.02 s) late.
    EXPECT_LT(Game()->StateTimer(), 0.05f);
    harness->Step();
    EXPECT_TRUE(Menus()->OnHomePage());
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away

    // --- The menus: free ride, conditions, kite, board. ---
    Press("FreerideButton");
    Press("ConditionsNextButton");
    Press("KiteContinueButton");
    Press("BoardContinueButton");
    ASSERT_EQ(State(), GameState::GameInitialisation);
    EXPECT_EQ(Settings().GameMode(), GameMode::Freeride);

    // --- The session is built one step per frame behind the sliding loading screen. ---
    ASSERT_TRUE(harness->StepUntil([&] { return Menus()->LoadingScreenOnShow(); }, 120));
    EXPECT_EQ(Game()->LoadGameSliceCounter(), 0);
    harness->Step();  // the set-up frame: no step
    EXPECT_EQ(Game()->LoadGameSliceCounter(), 0);
    EXPECT_FALSE(Terrain()->HasLocation());  // the menu backdrop has gone
    for (int step = 1; step <= 10; ++step) {
        harness->Step();
        EXPECT_EQ(Game()->LoadGameSliceCounter(), step);
    }
    EXPECT_EQ(Terrain()->CurrentLocation(), ::Location::LeMorne);
    EXPECT_EQ(Coordinator()->CurrentActionState(), ActionState::Default);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 400));
    EXPECT_GT(Game()->StateTimer(), 3.0f);
    Press("LoadingPlayButton");
    ASSERT_EQ(State(), GameState::InGameFlyIn);

    // --- The fly-ins: a touch jumps to the last one, which then plays out into the ride. ---
    harness->Step(5);
    EXPECT_EQ(Terrain()->FlyInIndex(), 1);
    Touch();
    EXPECT_EQ(Terrain()->FlyInIndex(), 3);
    ASSERT_TRUE(StepUntilState(GameState::InGame, 300));
    EXPECT_TRUE(Coordinator()->KiteSessionRunning());

    // --- A focus loss pauses the ride; resume. ---
    harness->Step(30);
    eng::Application::NotifyFocusChanged(false);
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameMenus);
    EXPECT_TRUE(Audio()->AudioPaused());
    eng::Application::NotifyFocusChanged(true);  // regaining focus in the pause menu changes nothing
    harness->Step();
    EXPECT_EQ(State(), GameState::InGameMenus);
    Press("ResumeButton");
    harness->Step();
    EXPECT_EQ(State(), GameState::InGame);
    EXPECT_FALSE(Audio()->AudioPaused());

    // --- End the ride: back in the menus 2 s later, the session stored. ---
    const int sessionsBefore = ProfilePrefs::GetInt("Sessions");
    harness->Step(60);
    Press("InGameMenuButton");
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameMenus);
    Press("EndButton");
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameToOutGame);
    EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), sessionsBefore + 1);
    EXPECT_GT(ProfilePrefs::GetFloat("SessionsTime"), 1.0f);
    int frames = 0;
    while (State() == GameState::InGameToOutGame && frames < 400) {
        harness->Step();
        ++frames;
    }
    EXPECT_EQ(State(), GameState::OutGameMenus);
    // 2 s of physics time from entry: 100 steps of 0.02 s at 1.2 steps a frame.
    EXPECT_NEAR(frames, 120, 3);
    EXPECT_EQ(Terrain()->CurrentLocation(), ::Location::UI);
    harness->Step();
    EXPECT_TRUE(Menus()->OnHomePage());
}

}  // namespace
