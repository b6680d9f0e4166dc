// Every tricks-on-demand row of the table at LeMorne, in its own wind, ridden through tilt and touches
// only: a steady rider who pops straight jumps, and a fast one who meets each request with its trick,
// side and grab. The marks must give a clean steady run its star where straight jumps are asked for,
// and a fast run three stars on every row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/Challenges/Challenge_OnDemand.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct RowRide {
    ChallengeID row;
    RideStyle style;
    int minStars;
    int fewestMet;  // requests met at least (-1: every request of the row)
    int mostMet;    // ... and at most (-1: every request)
};

std::string Name(const testing::TestParamInfo<RowRide>& info) {
    return "Row" + std::to_string(static_cast<int>(info.param.row)) +
           (info.param.style == RideStyle::Steady ? "Steady" : "Fast");
}

class OnDemandRows : public CourseRideFixture, public testing::WithParamInterface<RowRide> {};

TEST_P(OnDemandRows, TheRideEarnsItsStars) {
    const RowRide& c = GetParam();
    ToStartPage(c.row, c.style == RideStyle::Fast ? 3 : 1);
    ASSERT_FALSE(HasFatalFailure());
    const Challenge_OnDemand* kind = harness->FindObjectOfType<Challenge_OnDemand>();
    ASSERT_NE(kind, nullptr);
    const RunOutcome out = RideRun(c.style);
    const int met = kind->TrickRequestIndex();
    RecordProperty("score", out.score);
    RecordProperty("stars", out.stars);
    RecordProperty("met", met);
    std::printf("on demand row %d %s: score %d, stars %d, requests met %d, %.1f s\n", static_cast<int>(c.row),
                c.style == RideStyle::Steady ? "steady" : "fast", out.score, out.stars, met, out.seconds);
    ASSERT_TRUE(out.ended) << "the run never ended";
    const int all = static_cast<int>(kind->Descriptor().TricksRequired().size());
    EXPECT_GE(met, c.fewestMet < 0 ? all : c.fewestMet);
    EXPECT_LE(met, c.mostMet < 0 ? all : c.mostMet);
    EXPECT_EQ(out.success, c.minStars > 0) << out.score;
    EXPECT_GE(out.stars, c.minStars) << out.score;
}

// A steady rider meets only a heelside straight jump: the first row opens with one, the harder rows
// open with rotations and so end on the first countdown with nothing scored. The fast rider meets
// every request; on the last row, whose requests outlast one reach, the riding area's end puts him
// back once on the way.
const RowRide cRides[] = {
    {ChallengeID::Challenge4, RideStyle::Steady, 1, 1, 1},
    {ChallengeID::Challenge4, RideStyle::Fast, 3, -1, -1},
    {ChallengeID::Challenge8, RideStyle::Steady, 0, 0, 0},
    {ChallengeID::Challenge8, RideStyle::Fast, 3, -1, -1},
    {ChallengeID::Challenge12, RideStyle::Steady, 0, 0, 0},
    {ChallengeID::Challenge12, RideStyle::Fast, 3, -1, -1},
};
INSTANTIATE_TEST_SUITE_P(EveryRow, OnDemandRows, testing::ValuesIn(cRides), Name);

}  // namespace
}  // namespace flowtest
