/*
 * Checks what the game sees through Input when a scripted device changes between frames. The
 * fixture installs a ScriptedInput as the backend and attaches Input to a Loop; a test changes the
 * script, calls Step() to run one frame, then compares what Input reports. Touch and back key
 * changes are expected only after that frame, so the order of script, step and check matters. One
 * test drives a TouchTracker directly, and the last two replace the fixture's backend with
 * short-lived ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchTracker.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// What the game sees of one touch in one frame.
struct Seen {
    int id;
    TouchPhase phase;
    Vector2 position;
    bool operator==(const Seen&) const = default;
};

// Returns the touches as a list, so one comparison checks their number and order as well as their
// content.
std::vector<Seen> Frame() {
    std::vector<Seen> out;
    for (const Touch& t : Input::Touches()) out.push_back({t.fingerId, t.phase, t.position});
    return out;
}

class TouchPhaseTest : public ::testing::Test {
protected:
    // The clock and the backend belong to the whole process, so each test starts them afresh.
    void SetUp() override {
        Time::Reset();
        Input::SetBackend(&script);
        Input::Attach(loop);
    }
    // Runs before the fixture's members are destroyed, so Input lets go of the script while it
    // still exists.
    void TearDown() override { Input::SetBackend(nullptr); }
    void Step() { loop.RunFrame(1.0f / 60.0f); }

    Scene scene;
    // Built from scene, which must therefore stay declared above it: members are initialised in
    // declaration order.
    Loop loop{scene};
    ScriptedInput script;
};

TEST_F(TouchPhaseTest, FingerGoesThroughItsPhasesAndLeavesAfterItsEndedFrame) {
    script.SetTouch(3, {100, 50});
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{3, TouchPhase::Began, {100, 50}}}));
    // Nothing is scripted before this frame: a finger that stays down without moving turns
    // Stationary.
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{3, TouchPhase::Stationary, {100, 50}}}));
    script.SetTouch(3, {120, 40});
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{3, TouchPhase::Moved, {120, 40}}}));
    // GetTouch takes an index, not a finger id: finger 3 is the only touch, so it is at 0. The
    // delta is (120 - 100, 40 - 50).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -10));
    // A release without a position ends the touch where it last was.
    script.ReleaseTouch(3);
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{3, TouchPhase::Ended, {120, 40}}}));
    Step();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchPhaseTest, TapWithinOneFrameIsStillSeenBeganThenEnded) {
    script.SetTouch(0, {10, 10});
    // The release carries its own position. The Began frame already shows it, and Ended waits for
    // the following frame, so a game that polls once per frame misses neither phase.
    script.ReleaseTouch(0, {12, 10});
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{0, TouchPhase::Began, {12, 10}}}));
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{0, TouchPhase::Ended, {12, 10}}}));
    Step();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchPhaseTest, FingersKeepTheirOrderAndEachHasItsOwnPhase) {
    script.SetTouch(0, {1, 1});
    Step();
    script.SetTouch(1, {2, 2});
    // Scripted after finger 1, yet finger 0 stays first: the order is that of the touches'
    // beginnings.
    script.SetTouch(0, {5, 1});
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{0, TouchPhase::Moved, {5, 1}}, {1, TouchPhase::Began, {2, 2}}}));
    script.CancelTouch(0);
    Step();
    EXPECT_EQ(Frame(),
              (std::vector<Seen>{{0, TouchPhase::Cancelled, {5, 1}}, {1, TouchPhase::Stationary, {2, 2}}}));
    // The id of a finger that ended can begin again at once.
    script.SetTouch(0, {9, 9});
    // The cancelled touch has left the list, so finger 0 now comes after finger 1 as a new touch.
    Step();
    EXPECT_EQ(Frame(),
              (std::vector<Seen>{{1, TouchPhase::Stationary, {2, 2}}, {0, TouchPhase::Began, {9, 9}}}));
    script.ReleaseAllTouches();
    Step();
    EXPECT_EQ(Frame(), (std::vector<Seen>{{1, TouchPhase::Ended, {2, 2}}, {0, TouchPhase::Ended, {9, 9}}}));
}

// Uses the tracker without Input or the loop; here Update() plays the part of the frame.
TEST_F(TouchPhaseTest, TrackerCancelsEveryFingerOnce) {
    TouchTracker tracker;
    tracker.Press(0, {1, 1});
    tracker.Press(1, {2, 2});
    tracker.Update();
    tracker.Release(1);
    tracker.CancelAll();  // a finger already lifted still reports its Ended
    tracker.Update();
    ASSERT_EQ(tracker.Touches().size(), 2u);
    EXPECT_EQ(tracker.Touches()[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(tracker.Touches()[1].phase, TouchPhase::Ended);
    // A cancelled finger is no longer down, even in the frame that still lists its touch.
    EXPECT_FALSE(tracker.IsDown(0));
    tracker.Update();
    EXPECT_TRUE(tracker.Touches().empty());
}

TEST_F(TouchPhaseTest, ScriptedDeviceStateIsReadBack) {
    script.SetAcceleration({0.3f, -0.5f, -0.8f});
    script.SetBackKey(true);
    script.SetScreenSize(1920, 1080);
    script.SetDpi(326.0f);
    Step();
    EXPECT_EQ(Input::Acceleration(), Vector3(0.3f, -0.5f, -0.8f));
    EXPECT_TRUE(Input::BackKey());
    EXPECT_EQ(Input::ScreenWidth(), 1920);
    EXPECT_EQ(Input::ScreenHeight(), 1080);
    EXPECT_EQ(Input::Dpi(), 326.0f);
    script.SetBackKey(false);
    Step();  // a release, like a press, reaches the game with the next frame
    EXPECT_FALSE(Input::BackKey());
}

// The back key's presses and releases are queued as they come: one that starts and ends between two
// frames is still a press in one frame and a release in the next, however quick.
TEST_F(TouchPhaseTest, BackKeyPressesAndReleasesAreQueuedAsTheyCome) {
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    // In the two taps case four changes come before the first frame, and each then takes a frame
    // of its own: down, up, down, up, then idle. Repeating a press while the key is held gives no
    // second down.
    const struct {
        const char* what;
        std::vector<std::vector<bool>> script;  // per frame, the key's changes before it
        std::vector<Seen> frames;
    } cases[] = {
        {"a hold over frames",
         {{true}, {}, {false}, {}},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"a tap inside one frame",
         {{true, false}, {}, {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"two taps inside one frame",
         {{true, false, true, false}, {}, {}, {}, {}},
         {{true, true, false},
          {false, false, true},
          {true, true, false},
          {false, false, true},
          {false, false, false}}},
        {"a press repeated while held",
         {{true, true}, {true}, {false}},
         {{true, true, false}, {true, false, false}, {false, false, true}}},
    };
    for (const auto& c : cases) {
        // A new device for each case, so no queued change is carried over from the one before.
        ScriptedInput device;
        Input::SetBackend(&device);
        std::vector<Seen> seen;
        for (const std::vector<bool>& changes : c.script) {
            for (bool held : changes) device.SetBackKey(held);
            Step();
            seen.push_back({Input::BackKey(), Input::BackKeyDown(), Input::BackKeyUp()});
        }
        EXPECT_EQ(seen, c.frames) << c.what;
    }
    // The last case's device is gone by now, so the fixture's own script is put back.
    Input::SetBackend(&script);
}

TEST_F(TouchPhaseTest, BadQueriesFallBack) {
    LogCapture capture;
    // No finger was scripted, so even index 0 is out of range; the answer is a touch with id -1
    // and a logged error.
    const Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_TRUE(capture.Contains("Touch index out of range", LogLevel::Error));
    // A width of 0 spoils the whole size: the height falls back too, although 100 alone would be
    // usable.
    script.SetScreenSize(0, 100);
    EXPECT_EQ(Input::ScreenHeight(), InputBackend::cDefaultScreenHeight);
    {
        // Destroyed at the end of this block while still installed. The fixture's script is not
        // put back, so Input is left with no backend.
        ScriptedInput other;
        Input::SetBackend(&other);
    }
    // A destroyed backend is no longer read: neutral tilt, no touches, default screen.
    EXPECT_EQ(Input::Backend(), nullptr);
    EXPECT_EQ(Input::Acceleration(), InputBackend::cNeutralAcceleration);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::Dpi(), 0.0f);
}

}  // namespace
