/*
 * Runs coroutine tasks through hand-stepped frames of a Loop and checks when they resume and when
 * their coroutine frames are destroyed. Start runs a task up to its first wait; after that the
 * loop resumes it, between the frame and late-frame calls. The coroutines report through pointers
 * to the test's counters, which must outlive them. A task ends by returning, by a cancel through
 * its handle or owner, with its owner's destruction, or with its runner. Time and the current
 * runner are static state, so the fixture resets the first and creates a runner for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Tasks.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Global so that both the components and the static coroutines can append to one list, which then
// shows how their calls interleave. SetUp clears it.
std::vector<std::string> gCalls;

// Counts live instances: a task's frame that is not destroyed keeps one alive.
struct Alive {
    explicit Alive(int& n) : count(&n) { ++*count; }
    ~Alive() { --*count; }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    int* count;
};

// Records the frame count at the moment of resuming, so a test can tell the exact frame and not
// just that the wait ended.
Task WaitThenMark(float seconds, long long* resumedFrame) {
    co_await WaitSeconds(seconds);
    *resumedFrame = Time::FrameCount();
}

// Holds heap memory and a live counter across its waits, so a frame not destroyed shows up twice.
Task HoldAndWait(int* alive, int* steps) {
    // Both locals live in the coroutine frame. The loop below has no exit, so their destructors
    // run only when that frame is destroyed from outside.
    Alive guard(*alive);
    auto buffer = std::make_unique<std::vector<int>>(1000, 7);
    for (;;) {
        ++*steps;
        // At 0.02 s a frame this wait takes 25 frames and the next one a further frame, so `steps`
        // rises about every 26 frames.
        co_await WaitSeconds(0.5f);
        co_await WaitOneFrame();
    }
}

// Owns tasks and records its frame and late calls.
class Stepper : public Component {
protected:
    void OnFrame() override { gCalls.push_back("frame"); }
    void OnLateFrame() override { gCalls.push_back("late"); }
};

class TasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        Time::Reset();
    }
    void TearDown() override { Time::Reset(); }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) loop.RunFrame(dt);
    }
    Scene scene;
    Loop loop{scene};
    // Declared last so that it is destroyed first, while the loop it was built on still exists.
    std::unique_ptr<TaskRunner> runner = std::make_unique<TaskRunner>(loop);
};

TEST_F(TasksTest, WaitSecondsCountsScaledFrameTime) {
    struct Case {
        float seconds;
        float frameTime;  // s
        float timeScale;
        long long frame;  // frame count at which the task resumes
    };
    // The frame is the wait divided by the scaled frame time: 0.5 / 0.02 = 25, and 1 / (0.5 / 60)
    // = 120. Zero, negative and very short waits all end at frame 1.
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 1.0f, 60}, {0.5f, 0.02f, 1.0f, 25},         {0.01f, 1.0f / 60.0f, 1.0f, 1},
        {0.0f, 1.0f / 60.0f, 1.0f, 1},  // never in the frame it started waiting
        {-3.0f, 1.0f / 60.0f, 1.0f, 1}, {1.0f, 1.0f / 60.0f, 0.5f, 120},  // scaled: half speed takes twice
                                                                          // the frames
    };
    for (const Case& c : cases) {
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        // -1 means not resumed yet. The limit of 400 frames is well above the longest wait here,
        // 120, so a task that never resumes fails the test instead of hanging it.
        long long resumed = -1;
        TaskHandle h = TaskRunner::Start(this, WaitThenMark(c.seconds, &resumed));
        EXPECT_TRUE(TaskRunner::IsRunning(h));
        for (int i = 0; i < 400 && resumed < 0; ++i) loop.RunFrame(c.frameTime);
        EXPECT_EQ(resumed, c.frame) << c.seconds << " s at " << c.frameTime << " s, scale " << c.timeScale;
        EXPECT_FALSE(TaskRunner::IsRunning(h));
    }
    EXPECT_EQ(TaskRunner::Count(), 0);
}

TEST_F(TasksTest, RunsAtOnceToTheFirstWaitThenOncePerFrameAfterTheFrameCalls) {
    Stepper* s = scene.CreateObject("s")->AddComponent<Stepper>();
    struct Local {
        static Task Count(int* steps) {
            for (;;) {
                ++*steps;
                gCalls.push_back("task");
                co_await WaitOneFrame();
            }
        }
    };
    int steps = 0;
    TaskRunner::Start(s, Local::Count(&steps));
    EXPECT_EQ(steps, 1) << "the first step runs inside Start";
    Frames(2, 0.02f);
    EXPECT_EQ(steps, 3);
    // The first "task" comes from Start itself. Both frames then give the same triple, which fixes
    // the resume point after OnFrame and before OnLateFrame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"task", "frame", "task", "late", "frame", "task", "late"}));
}

TEST_F(TasksTest, TaskThatEndsAtOnceGivesNoHandle) {
    struct Local {
        static Task Nothing(int* ran) {
            ++*ran;
            co_return;
        }
    };
    int ran = 0;
    // The handle converts to false because nothing is left to cancel or query, though the body did
    // run.
    EXPECT_FALSE(TaskRunner::Start(this, Local::Nothing(&ran)));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(TaskRunner::Count(), 0);
}

TEST_F(TasksTest, CancelByHandleOrOwnerReleasesTheFrameMidWait) {
    int alive = 0;
    int steps = 0;
    int owner = 0;  // any address can own tasks
    TaskHandle a = TaskRunner::Start(&owner, HoldAndWait(&alive, &steps));
    TaskHandle b = TaskRunner::Start(&owner, HoldAndWait(&alive, &steps));
    TaskHandle c = TaskRunner::Start(this, HoldAndWait(&alive, &steps));
    EXPECT_EQ(alive, 3);
    // 0.06 s is far short of the 0.5 s wait, so all three tasks are cancelled while suspended.
    Frames(3, 0.02f);
    TaskRunner::Cancel(c);
    EXPECT_EQ(alive, 2);
    EXPECT_FALSE(TaskRunner::IsRunning(c));
    TaskRunner::CancelAll(&owner);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(TaskRunner::IsRunning(a) || TaskRunner::IsRunning(b));
    const int before = steps;
    // 1.2 s is long enough for a task still alive to step again, so an unchanged count proves the
    // cancel.
    Frames(60, 0.02f);
    EXPECT_EQ(steps, before) << "cancelled tasks never resume";
    TaskRunner::Cancel(a);  // again: nothing happens
    TaskRunner::Cancel(TaskHandle{});
}

TEST_F(TasksTest, DestroyingTheOwnerCancelsItsTasks) {
    struct Case {
        const char* what;
        bool destroyObject;  // the owner's object rather than the component
        bool immediate;
    };
    const Case cases[] = {{"component, deferred", false, false},
                          {"object, deferred", true, false},
                          {"object, immediate", true, true}};
    for (const Case& c : cases) {
        GameObject* go = scene.CreateObject("owner");
        Stepper* s = go->AddComponent<Stepper>();
        int alive = 0;
        int steps = 0;
        TaskRunner::Start(s, HoldAndWait(&alive, &steps));
        Frames(2, 0.02f);
        ASSERT_EQ(alive, 1) << c.what;
        // The cast gives both branches of the conditional a common type, since GameObject and
        // Stepper pointers do not convert to each other.
        Object* target = c.destroyObject ? static_cast<Object*>(go) : s;
        if (c.immediate) {
            scene.DestroyImmediate(target);
        } else {
            scene.Destroy(target);
            EXPECT_EQ(alive, 1) << c.what << ": until the end of the frame";
            Frames(1, 0.02f);
        }
        EXPECT_EQ(alive, 0) << c.what;
        EXPECT_EQ(TaskRunner::Count(), 0) << c.what;
        // Destroying just the component leaves its object in the scene, which all the cases share.
        if (!c.destroyObject) scene.DestroyImmediate(go);
    }
}

TEST_F(TasksTest, TaskThatDestroysItsOwnerEndsAtItsNextWait) {
    struct Local {
        static Task SelfDestruct(Scene* scene, GameObject* go, int* alive, int* after) {
            Alive guard(*alive);
            co_await WaitOneFrame();
            // The coroutine is running when its owner goes, so its frame cannot be destroyed here
            // without pulling `guard` and the parameters from under it.
            scene->DestroyImmediate(go);
            ++*after;  // still runs: the frame ends only when it next waits
            co_await WaitOneFrame();
            ++*after;
        }
    };
    GameObject* go = scene.CreateObject("self");
    Stepper* s = go->AddComponent<Stepper>();
    int alive = 0;
    int after = 0;
    TaskRunner::Start(s, Local::SelfDestruct(&scene, go, &alive, &after));
    // Frame 1 destroys the owner, raises `after` to 1 and ends the task at its second wait. Frames
    // 2 and 3 give a wrongly kept task the chance to raise it to 2.
    Frames(3, 0.02f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskRunner::Count(), 0);
}

TEST_F(TasksTest, EndingARunnerReleasesItsFramesAndWithoutOneTasksAreDropped) {
    int alive = 0;
    int steps = 0;
    TaskRunner::Start(this, HoldAndWait(&alive, &steps));
    // The latest runner becomes current and takes new tasks, while the older one keeps the task it
    // already has.
    auto newer = std::make_unique<TaskRunner>(loop);
    EXPECT_EQ(TaskRunner::Current(), newer.get());
    TaskRunner::Start(this, HoldAndWait(&alive, &steps));
    EXPECT_EQ(alive, 2);

    runner.reset();  // the older one ends first; the newer stays current
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(TaskRunner::Current(), newer.get());
    const int before = steps;
    // 0.6 s covers the 0.5 s wait and the extra frame after it, so the surviving task must step at
    // least once.
    Frames(30, 0.02f);
    EXPECT_GT(steps, before) << "the newer runner still resumes its task";

    newer.reset();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskRunner::Current(), nullptr);
    LogCapture log;
    const int stepsBefore = steps;
    // Calling HoldAndWait creates the coroutine without running its body. With no runner to start
    // it, the frame is dropped before `guard` is built, so neither counter moves.
    EXPECT_FALSE(TaskRunner::Start(this, HoldAndWait(&alive, &steps)));
    EXPECT_TRUE(log.Contains("No task runner", LogLevel::Error));
    EXPECT_EQ(steps, stepsBefore) << "dropped unstarted";
    EXPECT_EQ(alive, 0);
}

}  // namespace
