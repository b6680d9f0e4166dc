// The game state machine on the real main scene: its clocks, the focus rule, restarts in each mode,
// the loading work and the play button, and a stand-in lesson and challenge to steer the modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/paths/CameraPath.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/Tutorials/VZLTutorial.h"
#include "support/GameFlowFixture.h"

namespace {

// A lesson whose end and restart the test decides.
class TestLesson : public VZLTutorial {
public:
    bool inEndState = false, restartSetsRestarting = true, restarting = false;
    int pauses = 0, unpauses = 0, restarts = 0, quits = 0;
    void Initialise(TutorialType, eng::Vector3, KiteSurfManager* kite, GameControlsManager*, TerrainManager*,
                    ReplayManager*, FollowCam*, UIManager_InGame*) override {
        if (kite) kite->KiteSessionStarted();  // the lesson's ride is under way
    }
    void PauseTutorialState() override { ++pauses; }
    void UnpauseTutorialState() override { ++unpauses; }
    void RestartTutorial() override {
        ++restarts;
        restarting = restartSetsRestarting;
    }
    void QuitTutorial() override { ++quits; }
    bool TutorialInEndState() const override { return inEndState; }
    bool TutorialIsRestarting() const override { return restarting; }
};

class TestChallenge : public VZLChallenge {
public:
    bool inEndState = false, restarting = false;
    int pauses = 0, unpauses = 0, restarts = 0;
    void Initialise(const ChallengeDescriptor& d, TerrainManager*, KiteSurfManager* kite, ReplayManager*,
                    GameControlsManager*, UIManager_InGame*) override {
        mDescriptor = d;
        if (kite) kite->KiteSessionStarted();
    }
    void PauseChallengeState() override { ++pauses; }
    void UnpauseChallengeState() override { ++unpauses; }
    void RestartChallenge() override {
        ++restarts;
        restarting = true;
    }
    bool ChallengeInEndState() const override { return inEndState; }
    bool ChallengeIsRestarting() const override { return restarting; }
};

class GameManagerTest : public flowtest::GameFlowFixture {
protected:
    void BootWithStandIns(float frameTime = 1.0f / 60.0f) {
        eng::Templates::Register("Test/Lesson", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* o = scene.CreateObject("TestLesson", parent);
            o->AddComponent<TestLesson>();
            return o;
        });
        eng::Templates::Register("Test/Challenge", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* o = scene.CreateObject("TestChallenge", parent);
            o->AddComponent<TestChallenge>();
            return o;
        });
        Boot(false, frameTime);
        // The list holds only the lessons built: the stand-in may lie past its end.
        std::vector<std::string>& lessons = Tutorials()->pTutorials;
        const auto boardStarts = static_cast<size_t>(TutorialType::BoardStarts);
        if (lessons.size() <= boardStarts) lessons.resize(boardStarts + 1);
        lessons[boardStarts] = "Test/Lesson";
        Challenges()->pChallengePrefab_Dblitz = "Test/Challenge";  // challenge 1 is a downwind blitz
    }
    // Into the ride of a session of `mode` (the fly-ins skipped).
    void Ride(GameMode mode) {
        ToMenus();
        Settings().SetGameMode(mode);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetTutorial(TutorialType::BoardStarts);
        Settings().SetChallengeID(ChallengeID::Challenge1);
        BuildSession();
        Game()->HandleLoadingScreenPlayRequest();
        harness->Step(2);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }
    void Pause() {
        Game()->InGameMenusRequested();
        harness->Step();
        ASSERT_EQ(State(), GameState::InGameMenus);
    }
    TestLesson* Lesson() const { return harness->FindObjectOfType<TestLesson>(); }
    TestChallenge* Challenge() const { return harness->FindObjectOfType<TestChallenge>(); }
};

// The state timer counts physics steps only: at 100 frames a second a step falls in every other frame.
TEST_F(GameManagerTest, TheStateTimerAdvancesOnlyInPhysicsSteps) {
    BootWithStandIns(0.01f);
    harness->Step();
    ASSERT_EQ(State(), GameState::Loading);
    std::vector<float> steps;
    float last = Game()->StateTimer();
    for (int i = 0; i < 8; ++i) {
        harness->Step();
        steps.push_back(Game()->StateTimer() - last);
        last = Game()->StateTimer();
    }
    int moved = 0;
    for (float d : steps) {
        EXPECT_TRUE(d == 0.0f || std::abs(d - 0.02f) < 1e-6f) << d;
        moved += d > 0.0f;
    }
    EXPECT_EQ(moved, 4);
}

// The game clock runs in the fly-ins and the ride by the frame time, also in frames without a
// physics step, and stands still everywhere else.
TEST_F(GameManagerTest, TheGameClockRunsOnlyInTheFlyInsAndTheRide) {
    BootWithStandIns(0.01f);
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    BuildSession();
    const float built = Game()->GameTimer();
    EXPECT_EQ(built, 0.0f);
    harness->Step(5);
    EXPECT_EQ(Game()->GameTimer(), 0.0f);  // GameInitialisation
    Game()->HandleLoadingScreenPlayRequest();
    ASSERT_EQ(State(), GameState::InGameFlyIn);
    harness->Step(10);
    EXPECT_NEAR(Game()->GameTimer(), 0.1f, 1e-5f);
    Game()->InGameMenusRequested();
    harness->Step();  // applied in the frame pass: the late pass runs the pause menu
    ASSERT_EQ(State(), GameState::InGameMenus);
    const float paused = Game()->GameTimer();
    harness->Step(20);
    EXPECT_EQ(Game()->GameTimer(), paused);
    Game()->ResumeGameRequested();
    harness->Step();
    EXPECT_EQ(State(), GameState::InGameFlyIn);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 600));
    const float rideStart = Game()->GameTimer();
    harness->Step(7);
    EXPECT_NEAR(Game()->GameTimer() - rideStart, 0.07f, 1e-5f);
    // The ride applies its request in the late pass and the clock still moves in that pass.
    Game()->InGameMenusRequested();
    const float before = Game()->GameTimer();
    harness->Step();
    EXPECT_EQ(State(), GameState::InGameMenus);
    EXPECT_NEAR(Game()->GameTimer() - before, 0.01f, 1e-6f);
}

// Focus gained or lost: the fly-in always pauses, the ride unless its lesson or challenge has ended;
// the menus, loading screens, pause menu and replay ignore it.
TEST_F(GameManagerTest, FocusRule) {
    struct Case {
        const char* name;
        GameMode mode;
        bool inEndState;
        bool expectPause;
    } cases[] = {{"free ride", GameMode::Freeride, false, true},
                 {"lesson", GameMode::Tutorial, false, true},
                 {"lesson at its end", GameMode::Tutorial, true, false},
                 {"challenge", GameMode::ChallengeMode, false, true},
                 {"challenge at its end", GameMode::ChallengeMode, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootWithStandIns();
        Ride(c.mode);
        if (Lesson()) Lesson()->inEndState = c.inEndState;
        if (Challenge()) Challenge()->inEndState = c.inEndState;
        eng::Application::NotifyFocusChanged(false);
        harness->Step();
        EXPECT_EQ(State(), c.expectPause ? GameState::InGameMenus : GameState::InGame);
        harness.reset();
        ResetStatics();
    }

    // Every other state ignores focus changes.
    BootWithStandIns();
    auto expectIgnored = [&](GameState state) {
        ASSERT_EQ(State(), state);
        eng::Application::NotifyFocusChanged(true);
        harness->Step();
        EXPECT_EQ(State(), state);
        EXPECT_EQ(Game()->NextGameState(), GameState::None);
    };
    harness->Step();
    expectIgnored(GameState::Loading);
    ToMenus();
    expectIgnored(GameState::OutGameMenus);
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    UIManager_OutGame::PlayGameRequested.Raise();
    expectIgnored(GameState::GameInitialisation);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
    Game()->HandleLoadingScreenPlayRequest();
    eng::Application::NotifyFocusChanged(false);  // the fly-in pauses at once
    harness->Step();
    expectIgnored(GameState::InGameMenus);
    Game()->ResumeGameRequested();
    harness->Step();
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    harness->Step(10);
    Pause();
    Game()->ReplayRequested_InGame();
    harness->Step();
    expectIgnored(GameState::Replay);
    Game()->EjectReplayRequested();
    Game()->EndGameRequested();
    harness->Step();
    expectIgnored(GameState::InGameToOutGame);
}

// A pause that takes hold in the frame after the last fly-in ended (the pending request is applied
// before the completion check) must not play that fly-in again on resume: the ride follows at once.
TEST_F(GameManagerTest, PauseAndResumeAtTheLastFlyInsEndGoOnIntoTheRide) {
    BootWithStandIns();
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    BuildSession();
    Game()->HandleLoadingScreenPlayRequest();
    harness->Step(2);
    Touch();  // skips to the last fly-in
    ASSERT_TRUE(harness->StepUntil([&] { return Terrain()->IsFinalFlyIn(); }, 10));
    harness->Step();  // the skipped path is gone at the end of the frame it was destroyed in
    eng::Ref<eng::CameraPath> path(harness->FindObjectOfType<eng::CameraPath>());
    ASSERT_TRUE(path);
    ASSERT_TRUE(harness->StepUntil([&] { return path->IsFinished(); }, 1200));
    ASSERT_EQ(State(), GameState::InGameFlyIn);

    Game()->InGameMenusRequested();
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameMenus);
    harness->Step(5);
    Game()->ResumeGameRequested();
    harness->Step();
    EXPECT_TRUE(path->IsFinished());
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_EQ(path->Time(), path->Duration());
    EXPECT_TRUE(StepUntilState(GameState::InGame, 3)) << "the fly-in was played again";
}

// The main scene hands its audio manager to every manager that sounds, and the session managers hand
// it on to the lesson or challenge they make.
TEST_F(GameManagerTest, EveryManagerSoundsThroughTheMainScenesAudioManager) {
    for (GameMode mode : {GameMode::Tutorial, GameMode::ChallengeMode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        harness.reset();
        ResetStatics();
        BootWithStandIns();
        const VZLAudioManager* audio = Audio();
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(Game()->pAudioManager.Get(), audio);
        EXPECT_EQ(Coordinator()->pAudioManager.Get(), audio);
        EXPECT_EQ(Coordinator()->pCharacterManager->pAudioManager.Get(), audio);
        EXPECT_EQ(InGameUI()->pAudioManager.Get(), audio);
        EXPECT_EQ(Menus()->pAudioManager.Get(), audio);
        EXPECT_EQ(Tutorials()->pAudioManager.Get(), audio);
        EXPECT_EQ(Challenges()->pAudioManager.Get(), audio);
        Ride(mode);
        if (mode == GameMode::Tutorial) {
            ASSERT_NE(Lesson(), nullptr);
            EXPECT_EQ(Lesson()->pAudioManager.Get(), audio);
        } else {
            ASSERT_NE(Challenge(), nullptr);
            EXPECT_EQ(Challenge()->pAudioManager.Get(), audio);
        }
    }
}

// Restart: free riding only plays the sound; a lesson or challenge goes back into the ride without
// the resume calls (its own restart resumes it) but with its unpause.
TEST_F(GameManagerTest, RestartInEachMode) {
    BootWithStandIns();
    Ride(GameMode::Freeride);
    Pause();
    Game()->RestartGameRequested();
    harness->Step(3);
    EXPECT_EQ(State(), GameState::InGameMenus);

    for (GameMode mode : {GameMode::Tutorial, GameMode::ChallengeMode}) {
        harness.reset();
        ResetStatics();
        BootWithStandIns();
        Ride(mode);
        harness->Step(10);
        Pause();
        ASSERT_TRUE(Audio()->AudioPaused());
        Game()->RestartGameRequested();
        harness->Step();
        EXPECT_EQ(State(), GameState::InGame);
        const int restarts = mode == GameMode::Tutorial ? Lesson()->restarts : Challenge()->restarts;
        const int unpauses = mode == GameMode::Tutorial ? Lesson()->unpauses : Challenge()->unpauses;
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(unpauses, 1);
        EXPECT_TRUE(Audio()->AudioPaused());                          // no resume of the coordinator
        EXPECT_FALSE(InGameUI()->pInGameMenuButton->IsActiveSelf());  // nor of the pause button
    }
    // A lesson that does not take up the restart resumes as usual.
    harness.reset();
    ResetStatics();
    BootWithStandIns();
    Ride(GameMode::Tutorial);
    Lesson()->restartSetsRestarting = false;
    Pause();
    Game()->RestartGameRequested();
    harness->Step();
    EXPECT_EQ(State(), GameState::InGame);
    EXPECT_FALSE(Audio()->AudioPaused());
    EXPECT_TRUE(InGameUI()->pInGameMenuButton->IsActiveSelf());
}

// A stall that keeps the first frame pass past 2 s still does the one-time work before the menus.
TEST_F(GameManagerTest, LoadingInitialisesEvenAfterALongStall) {
    BootWithStandIns(0.25f);
    eng::Time::SetTimeScale(10.0f);  // 2.5 s of physics time per frame
    harness->Step();
    EXPECT_GT(Game()->StateTimer(), 2.0f);
    harness->Step();
    eng::Time::SetTimeScale(1.0f);
    ASSERT_EQ(State(), GameState::OutGameMenus);
    EXPECT_TRUE(Terrain()->HasLocation());  // the menu backdrop was loaded
    EXPECT_FALSE(Pallix::instance()->Achievements().empty());
    EXPECT_NE(Menus()->MenuState(), OutGameMenuState::MenuNone);
}

// Slow frames take the 3 s before the ten loading steps have run: the play button waits for both.
TEST_F(GameManagerTest, ThePlayButtonWaitsForEveryLoadingStep) {
    BootWithStandIns(0.25f);
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    eng::Time::SetTimeScale(4.0f);  // 1 s of physics time per frame
    UIManager_OutGame::PlayGameRequested.Raise();
    bool offered = false;
    for (int i = 0; i < 30 && !offered; ++i) {
        harness->Step();
        offered = LoadingScreen()->PlayButtonShowing();
        if (offered) {
            EXPECT_EQ(Game()->LoadGameSliceCounter(), 10);
        }
    }
    eng::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(offered);
}

}  // namespace
