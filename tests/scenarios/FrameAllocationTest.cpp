// Once a scene is running, a whole frame of the main scene allocates nothing: in the menus, in a
// free ride and in the pause menu (loop hooks, interface, renderer and the game's own frame calls).
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameFlowFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using flowtest::GameFlowFixture;

class FrameAllocation;

// A way into the situation under test from a fresh boot.
struct Situation {
    const char* name;
    void (*enter)(FrameAllocation&);
};
void PrintTo(const Situation& s, std::ostream* os) {
    *os << s.name;
}

class FrameAllocation : public GameFlowFixture, public ::testing::WithParamInterface<Situation> {
public:
    void Menus() { ToMenus(); }
    void Ride() { RideFreeride(); }
    void Pause() {
        RideFreeride();
        harness->Step(30);
        Press("InGameMenuButton");
        harness->Step();
        ASSERT_EQ(State(), GameState::InGameMenus);
    }
};

const Situation cSituations[] = {
    {"Menus", [](FrameAllocation& f) { f.Menus(); }},
    {"FreeRide", [](FrameAllocation& f) { f.Ride(); }},
    {"PauseMenu", [](FrameAllocation& f) { f.Pause(); }},
};

TEST_P(FrameAllocation, FramesAfterWarmUpAllocateNothing) {
    Boot();
    GetParam().enter(*this);
    ASSERT_FALSE(HasFatalFailure());
    const GameState state = State();
    // Warm-up: the first second fills the buffers that are reused from then on.
    harness->Step(60);

    constexpr int cFrames = 600;
    std::vector<long> perFrame(cFrames, 0);
    for (int i = 0; i < cFrames; ++i) {
        test::AllocationCounter counter;
        harness->Step();
        perFrame[i] = counter.Count();
    }
    std::ostringstream allocating;
    int frames = 0;
    for (int i = 0; i < cFrames; ++i)
        if (perFrame[i] != 0 && ++frames <= 5) allocating << " " << i << ":" << perFrame[i];
    EXPECT_EQ(frames, 0) << "frames that allocated (frame:count):" << allocating.str();
    EXPECT_EQ(State(), state) << "the run stayed in the situation under test";
}

INSTANTIATE_TEST_SUITE_P(MainScene, FrameAllocation, ::testing::ValuesIn(cSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
