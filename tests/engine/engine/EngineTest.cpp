/*
 * Takes whole engines through construction, boot, frames and destruction, and checks what each
 * stage leaves behind. A probe service and a resident component append to one global event list,
 * which gives the order of starts, scene teardown and shutdowns. The scene is a template that the
 * fixture registers and the build list names. The remaining checks read static state (clock,
 * tasks, scene manager, preferences, data folder), which must begin afresh with a new engine and
 * stay untouched by one whose folder is already held.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Tasks.h"
#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "support/TempTree.h"

using namespace eng;

namespace {

// Service and component events in the order they happen. It outlives the tests, so SetUp empties
// it.
std::vector<std::string> gEvents;

// A service that hooks a loop phase, as physics or rendering will.
class ProbeService : public EngineService {
public:
    ProbeService(std::string name, bool ok) : mName(std::move(name)), mOk(ok) {}
    const char* Name() const override { return mName.c_str(); }
    bool Init(Engine& engine) override {
        gEvents.push_back(mName + ":init");
        // The hook captures this, so the service has to stay alive until Shutdown removes the
        // hook. A probe that fails adds none.
        if (mOk) mHook = engine.GetLoop().AddHook(Loop::Phase::Render, [this] { ++frames; });
        return mOk;
    }
    void Shutdown(Engine& engine) override {
        gEvents.push_back(mName + ":shutdown");
        engine.GetLoop().RemoveHook(mHook);
    }
    int frames = 0;

private:
    std::string mName;
    bool mOk;
    int mHook = 0;
};

class Resident : public Component {
protected:
    void OnDestroy() override { gEvents.push_back(GetGameObject().Name() + ":destroy"); }
};

// Never finishes by itself, so it runs until its engine ends it. The counter is reached through a
// pointer and must outlive the task.
Task Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await WaitOneFrame();
    }
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        // The registration is static and would outlast the test, so TearDown removes it.
        Templates::Register("Test/EngineScene", [](Scene& s, Transform* parent) {
            GameObject* root = s.CreateObject("Resident", parent);
            root->AddComponent<Resident>();
            return root;
        });
    }
    void TearDown() override { Templates::Unregister("Test/EngineScene"); }
    test::TempTree mData;  // each engine's data folder: it takes its folder, never the working one
};

TEST_F(EngineTest, ServicesStartAtBootAndStopAfterTheSceneInReverse) {
    {
        // The inner block destroys the engine before the last check, and that destruction produces
        // the events compared there.
        EngineOptions options;
        options.dataDir = mData.Path();
        options.buildList = {"Test/EngineScene"};
        Engine engine(options);
        engine.AddService(std::make_unique<ProbeService>("physics", true));
        LogCapture log;
        engine.AddService(std::make_unique<ProbeService>("broken", false));
        EXPECT_TRUE(gEvents.empty()) << "services start at boot";
        ASSERT_TRUE(engine.Boot());
        EXPECT_TRUE(log.Contains("Engine service failed to start: broken", LogLevel::Error));
        // Added after boot, so it starts at once rather than waiting; the event list shows its
        // init last.
        engine.AddService(std::make_unique<ProbeService>("audio", true));
        EXPECT_EQ(gEvents, (std::vector<std::string>{"physics:init", "broken:init", "audio:init"}));
        EXPECT_NE(engine.GetScene().Find("Resident"), nullptr);
        EXPECT_EQ(engine.Run(5), 5);
        // Five frames give five hook calls. The broken probe has no hook and would show 0.
        EXPECT_EQ(engine.GetService<ProbeService>()->frames, 5);
        gEvents.clear();
    }
    // The scene goes first (kept objects too), then the services that started, last first.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Resident:destroy", "audio:shutdown", "physics:shutdown"}));
}

TEST_F(EngineTest, EachEngineStartsFromTimeZeroWithItsOwnSceneAndTasks) {
    // Counts across both runs: one step at Start plus four frames is 5 a run, 10 in all.
    int steps = 0;
    for (int run = 0; run < 2; ++run) {
        EngineOptions options;
        options.dataDir = mData.Path();
        options.frameTime = 0.05f;
        options.buildList = {"Test/EngineScene"};
        Engine engine(options);
        ASSERT_TRUE(engine.Boot());
        engine.GetScene().KeepAcrossScenes(engine.GetScene().Find("Resident"));
        TaskRunner::Start(engine.GetScene().Find("Resident"), Forever(&steps));
        engine.Run(4);
        EXPECT_NEAR(Time::TimeSinceStart(), 0.2f, 1e-6f) << "run " << run;
        EXPECT_EQ(Time::FrameCount(), 4);
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
        // A task left over from the first run would make this 2 in the second.
        EXPECT_EQ(TaskRunner::Count(), 1);
    }
    EXPECT_EQ(steps, 10) << "each run: the first step at Start, then one a frame";
    EXPECT_EQ(TaskRunner::Current(), nullptr);
    EXPECT_EQ(SceneManager::Current(), nullptr);
}

// A missing scene makes Boot fail, yet the engine still runs frames. The negative frame time gives
// way to 1/60 second, which a single RunFrame puts on the clock.
TEST_F(EngineTest, BadFrameTimeOrMissingSceneFallsBack) {
    LogCapture log;
    EngineOptions options;
    options.dataDir = mData.Path();
    options.frameTime = -1.0f;
    options.buildList = {"Test/NoSuchScene"};
    Engine engine(options);
    EXPECT_FALSE(engine.Boot());
    EXPECT_TRUE(log.Contains("Engine frame time must be positive", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Scene template not found: Test/NoSuchScene", LogLevel::Error));
    engine.RunFrame();
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0f / 60.0f, 1e-7f);
}

// A second engine on a folder another holds, as a second copy of the game: it builds nothing and
// leaves the folder, the store and the process's clock to the first, which runs on. The folder is
// free again once the first goes.
TEST_F(EngineTest, ASecondEngineOnAHeldFolderBuildsNothingAndTheFirstRunsOn) {
    EngineOptions options;
    options.dataDir = mData.Path();
    options.buildList = {"Test/EngineScene"};
    // Held by pointer so that the test can end this engine, and release its folder, at a chosen
    // point.
    auto first = std::make_unique<Engine>(options);
    ASSERT_FALSE(first->DataFolderInUse());
    ASSERT_TRUE(first->Boot());
    first->Run(3);
    Prefs::SetInt("Runs", 1);
    const std::string app = DataFolder::AppName();
    {
        EngineOptions second = options;
        // A different name, so that the check on AppName below would notice if the second engine
        // replaced the shared one.
        second.appName = "another-name";
        LogCapture log;
        Engine again(second);
        EXPECT_TRUE(again.DataFolderInUse());
        EXPECT_EQ(again.DataFolderPath(), mData.Path());
        EXPECT_TRUE(
            log.Contains("[io] Data folder is in use by another copy - " + mData.Path(), LogLevel::Error));
        EXPECT_FALSE(again.Boot());
        // None of the three ways to run frames may advance the clock, which stays at the 3 frames
        // of the first engine.
        EXPECT_EQ(again.Run(5), 0);
        again.RunFrame();
        EXPECT_EQ(again.RunUntilQuit(5), 0);
        EXPECT_EQ(Time::FrameCount(), 3) << "the first's clock was reset";
        EXPECT_EQ(DataFolder::AppName(), app);
        EXPECT_EQ(DataFolder::Root(), mData.Path());
    }
    // Checked once the second engine is gone, since its destructor must not close a store it does
    // not own.
    EXPECT_TRUE(Prefs::IsOpen()) << "the first's store was closed";
    EXPECT_EQ(first->Run(2), 2);
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_NE(first->GetScene().Find("Resident"), nullptr);
    first.reset();

    const Engine next(options);
    EXPECT_FALSE(next.DataFolderInUse());
    // This engine is not booted: construction alone has to claim the folder and make the value
    // stored by the first one readable.
    EXPECT_EQ(Prefs::GetInt("Runs"), 1);
}

}  // namespace
