// The loop's hook phases: order within a phase, hooks that remove themselves or others or add
// new ones while their phase runs, and a frame of hooks that allocates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "tests/support/AllocationCounter.h"

using namespace eng;

namespace {

// Each hook pushes its name onto `calls` through the fixture pointer it captured. Frame() clears
// that list before running and returns a copy, so a result holds one frame's calls and two frames
// can be compared.
class LoopHooks : public ::testing::Test {
protected:
    // Time is static and outlives the fixture, so frame time left by an earlier test would
    // otherwise carry over.
    void SetUp() override { Time::Reset(); }
    // One frame's hook calls, in order.
    std::vector<std::string> Frame() {
        calls.clear();
        loop.RunFrame(1.0f / 60.0f);
        return calls;
    }
    int Mark(Loop::Phase phase, const std::string& name, int order = 0) {
        return loop.AddHook(
            phase, [this, name] { calls.push_back(name); }, order);
    }
    Scene scene;
    Loop loop{scene};
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The hooks are added out of order on purpose. Phases decide first, so "input" leads though it was
// added last. Within Render the orders -5, 0, 0, 5 sort the calls, and the two with order 0 keep
// the order in which they were added.
TEST_F(LoopHooks, PhasesRunInFrameOrderAndHooksByOrderThenAddition) {
    Mark(Loop::Phase::EndOfFrame, "end");
    Mark(Loop::Phase::Render, "render late", 5);
    Mark(Loop::Phase::Render, "render a");
    Mark(Loop::Phase::Render, "render early", -5);
    Mark(Loop::Phase::Render, "render b");
    Mark(Loop::Phase::Input, "input");
    EXPECT_EQ(Frame(), (Calls{"input", "render early", "render a", "render b", "render late", "end"}));
}

TEST_F(LoopHooks, HooksChangingTheListWhileTheirPhaseRuns) {
    struct Case {
        const char* what;
        Calls firstFrame;
        Calls secondFrame;
    };
    // Each case adds "a", a changing hook "x", then "b", all in the render phase.
    const Case cases[] = {
        {"x removes itself", {"a", "x", "b"}, {"a", "b"}},
        {"x removes b, which has not run yet", {"a", "x"}, {"a", "x"}},
        {"x removes a, which has run", {"a", "x", "b"}, {"x", "b"}},
        {"x adds c to its own phase", {"a", "x", "b"}, {"a", "x", "b", "c"}},
        {"x adds c to a later phase", {"a", "x", "b", "c"}, {"a", "x", "b", "c"}},
        {"x adds c and removes it again", {"a", "x", "b"}, {"a", "x", "b"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // A new loop for each case keeps hooks from leaking into the next one; `calls` is the
        // fixture's and is cleared by hand.
        Scene s;
        Loop l{s};
        calls.clear();
        auto mark = [&](const std::string& name) { return [this, name] { calls.push_back(name); }; };
        const int a = l.AddHook(Loop::Phase::Render, mark("a"));
        // Declared before the hook because it captures them by reference. Their values are set
        // once AddHook returns, which is before RunFrame first calls the hook.
        int x = 0, b = 0;
        bool changed = false;
        x = l.AddHook(Loop::Phase::Render, [&, i, mark] {
            calls.push_back("x");
            // The change is made in the first frame alone, so the second frame shows its lasting
            // effect.
            if (changed) return;
            changed = true;
            switch (i) {
                case 0:
                    l.RemoveHook(x);
                    break;
                case 1:
                    l.RemoveHook(b);
                    break;
                case 2:
                    l.RemoveHook(a);
                    break;
                case 3:
                    // Order 10 places c after b, yet it must wait for the next frame, because its
                    // phase is already running.
                    l.AddHook(Loop::Phase::Render, mark("c"), 10);
                    break;
                case 4:
                    // EndOfFrame has not begun when Render runs, so c is called in this same
                    // frame.
                    l.AddHook(Loop::Phase::EndOfFrame, mark("c"));
                    break;
                case 5:
                    l.RemoveHook(l.AddHook(Loop::Phase::Render, mark("c")));
                    break;
            }
        });
        b = l.AddHook(Loop::Phase::Render, mark("b"));
        l.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(calls, cases[i].firstFrame);
        calls.clear();
        l.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(calls, cases[i].secondFrame);
    }
}

TEST_F(LoopHooks, AFrameOfHooksAllocatesNothing) {
    int count = 0;
    // Captures too large for the function object's own storage: a copy of it would allocate.
    std::string tag(64, 'x');
    for (Loop::Phase phase : {Loop::Phase::Input, Loop::Phase::PhysicsWorld, Loop::Phase::Render})
        loop.AddHook(phase, [&count, tag] { count += tag.size() > 0 ? 1 : 0; });
    loop.QueueFocusChange(false);
    loop.RunFrame(1.0f / 60.0f);  // warm-up: the focus buffers get their room
    loop.QueueFocusChange(true);
    test::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) loop.RunFrame(0.02f);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_TRUE(loop.HasFocus());
    // The warm-up frame of 1/60 s runs the Input and Render hooks but no physics step: 2 calls.
    // Each 0.02 s frame then runs all three: 10 * 3, so 32 in all.
    EXPECT_EQ(count, 2 + 10 * 3);
}

}  // namespace
