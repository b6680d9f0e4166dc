// The frame pacer on a fake clock whose sleeps overrun: the mean frame time holds the target, no
// frame starts before its slot, a stall starts new slots instead of a burst of frames, and the run is
// measured in stretches as it goes.
#include "engine/loop/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace eng;

namespace {

// Time moves only by the frame's work and by sleeps, which wake up to `maxOversleep` late.
class FakeClock final : public PacerClock {
public:
    FakeClock(double maxOversleep, unsigned seed) : mOversleep(0.0, maxOversleep), mRandom(seed) {}
    double Now() override { return mNow; }
    void SleepUntil(double t) override { mNow = std::max(mNow, t) + mOversleep(mRandom); }
    void Work(double seconds) { mNow += seconds; }

private:
    double mNow = 100.0;
    std::uniform_real_distribution<double> mOversleep;
    std::mt19937 mRandom;
};

constexpr double cPeriod = 1.0 / 60.0;  // s
constexpr int cFrames = 600;

// The start times of frames 0..cFrames.
std::vector<double> Pace(FakeClock& clock, double lead, double (*work)(int frame)) {
    FramePacer pacer(clock);
    pacer.SetTargetRate(60);
    pacer.SetLeadTime(lead);
    std::vector<double> starts;
    for (int i = 0; i <= cFrames; ++i) {
        starts.push_back(pacer.WaitForFrame());
        clock.Work(work(i));
    }
    return starts;
}

TEST(FramePacer, OversleepsAreTakenBackSoTheMeanHoldsTheTarget) {
    struct Case {
        const char* what;
        double maxOversleep;  // s
        double lead;          // s woken before the slot for the swap's own wait
        double (*work)(int);  // s of work in a frame
    };
    const Case cases[] = {
        {"light frames, sleeps up to 2 ms late", 0.002, 0.0, [](int) { return 0.004; }},
        {"frames of varied work", 0.002, 0.0, [](int i) { return 0.001 * (i % 15); }},
        {"a frame that runs over its slot now and then", 0.002, 0.0,
         [](int i) { return i % 50 == 7 ? 0.025 : 0.003; }},
        {"vsync does the last 2 ms", 0.002, 0.002, [](int) { return 0.004; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock(c.maxOversleep, 12345);
        const std::vector<double> starts = Pace(clock, c.lead, c.work);
        const double mean = (starts.back() - starts.front()) / cFrames;
        // Whatever the last frame overslept spread over 600 frames: under 2 ms / 600.
        EXPECT_NEAR(mean, cPeriod, 0.002 / cFrames + 1e-9);
        // Each frame starts no earlier than its slot (less the lead left to the swap).
        for (int i = 1; i <= cFrames; ++i)
            ASSERT_GE(starts[i], starts.front() + i * cPeriod - c.lead - 1e-9) << "frame " << i;
    }
}

TEST(FramePacer, AStallStartsNewSlotsInsteadOfABurst) {
    FakeClock clock(0.002, 7);
    const std::vector<double> starts = Pace(clock, 0.0, [](int i) { return i == 100 ? 0.5 : 0.003; });
    // After the stall the frames keep a period apart, less what the one before overslept: none is
    // run back to back (3 ms apart) to catch up.
    for (int i = 102; i <= cFrames; ++i)
        ASSERT_GE(starts[i] - starts[i - 1], cPeriod - 0.002 - 1e-9) << "frame " << i;
    // And the rate after it holds the target again.
    const double mean = (starts.back() - starts[101]) / (cFrames - 101);
    EXPECT_NEAR(mean, cPeriod, 0.002 / (cFrames - 101) + 1e-9);
}

TEST(FramePacer, UncappedFramesDoNotWaitAndTheRateIsMeasured) {
    FakeClock clock(0.002, 3);
    FramePacer pacer(clock);
    pacer.SetTargetRate(0);
    for (int i = 0; i < 11; ++i) {
        pacer.WaitForFrame();
        clock.Work(0.005);
    }
    EXPECT_NEAR(pacer.MeasuredRate(), 200.0, 1e-6) << "10 intervals of 5 ms, no sleeps";
}

TEST(FramePacer, EachStretchGivesItsOwnRateAndSlowestFrame) {
    // Uncapped frames of 3 ms on a clock without sleeps, one of 41 ms in the first stretch.
    FakeClock clock(0.0, 1);
    FramePacer pacer(clock);
    pacer.SetTargetRate(0);
    std::vector<FramePacer::Stretch> taken;
    for (int i = 0; i <= 8000; ++i) {
        pacer.WaitForFrame();
        if (FramePacer::Stretch s; pacer.TakeStretch(10.0, s)) taken.push_back(s);
        clock.Work(i == 500 ? 0.041 : 0.003);
    }
    // Frame k > 500 starts at 3 ms k + 38 ms: the first 10 s end at frame 3,321 (10.001 s), the
    // next 3,334 frames of 3 ms at 10.002 s; the 1,345 left make no third.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].frames, 3321);
    EXPECT_NEAR(taken[0].rate, 3321 / 10.001, 1e-6);
    EXPECT_NEAR(taken[0].slowest, 0.041, 1e-9);
    EXPECT_EQ(taken[1].frames, 3334);
    EXPECT_NEAR(taken[1].rate, 3334 / 10.002, 1e-6);
    EXPECT_NEAR(taken[1].slowest, 0.003, 1e-9) << "the slow frame stays with its own stretch";
    FramePacer::Stretch s;
    EXPECT_FALSE(pacer.TakeStretch(10.0, s));
    EXPECT_NEAR(pacer.MeasuredRate(), 8000 / 24.038, 1e-6) << "the whole run's rate is kept apart";
}

}  // namespace
