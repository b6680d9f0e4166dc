// The time trial rows of the shipped table at LeMorne (16, 24 and 32 knots, each course longer than
// the last), headless, ridden by the scripted rider through tilt and touches only: a plain run to the
// gates earns a star but not three, and the fast line, with the power-up jumps that stop the
// stopwatch, earns all three. Each case records its outcome for the table of measured runs.
#include <gtest/gtest.h>

#include <string>

#include "game/Challenges/Challenge_TimeTrial.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct RowRide {
    ChallengeID row;
    RideStyle style;
    int minStars;
    int maxStars;
};

constexpr RowRide cRides[] = {
    {ChallengeID::Challenge3, RideStyle::Steady, 1, 2},  {ChallengeID::Challenge3, RideStyle::Fast, 3, 3},
    {ChallengeID::Challenge7, RideStyle::Steady, 1, 2},  {ChallengeID::Challenge7, RideStyle::Fast, 3, 3},
    {ChallengeID::Challenge11, RideStyle::Steady, 1, 2}, {ChallengeID::Challenge11, RideStyle::Fast, 3, 3},
};

std::string RideName(const ::testing::TestParamInfo<RowRide>& info) {
    return "Row" + std::to_string(static_cast<int>(info.param.row)) +
           (info.param.style == RideStyle::Fast ? "Fast" : "Steady");
}

class TimeTrialRows : public CourseRideFixture, public ::testing::WithParamInterface<RowRide> {};

TEST_P(TimeTrialRows, EarnTheirStarsByStyle) {
    const RowRide& ride = GetParam();
    // A three-star player rides the fast line, a one-star newcomer the steady one.
    ToStartPage(ride.row, ride.style == RideStyle::Fast ? 3 : 1);
    auto* kind = harness->FindObjectOfType<Challenge_TimeTrial>();
    ASSERT_NE(kind, nullptr);
    ASSERT_FALSE(kind->Gates().empty());
    const RunOutcome run = RideRun(ride.style);
    RecordProperty("score", run.score);
    RecordProperty("stars", run.stars);
    RecordProperty("seconds", std::to_string(run.seconds));
    SCOPED_TRACE(std::to_string(run.score) + " s on the stopwatch, " + std::to_string(run.stars) +
                 " stars, " + std::to_string(run.seconds) + " s ridden");
    ASSERT_TRUE(run.ended) << "never crossed the finish; gates passed: " << kind->CurrentGate();
    EXPECT_EQ(static_cast<size_t>(kind->CurrentGate()), kind->Gates().size());
    EXPECT_TRUE(run.success);
    EXPECT_GE(run.stars, ride.minStars);
    EXPECT_LE(run.stars, ride.maxStars);
}

INSTANTIATE_TEST_SUITE_P(LeMorne, TimeTrialRows, ::testing::ValuesIn(cRides), RideName);

}  // namespace
}  // namespace flowtest
