// The downwind blitz rows of the table at LeMorne, each ridden by the scripted rider in both styles:
// a plain steady run reaches the finish in time for a star but no more than two, so the top mark asks
// for tricks; the fast line with rotations earns all three.
#include <gtest/gtest.h>

#include <string>

#include "game/Challenges/Challenge_Dblitz.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct BlitzRow {
    ChallengeID id;
    RideStyle style;
    int minStars;
    int maxStars;
};

class BlitzRows : public CourseRideFixture, public ::testing::WithParamInterface<BlitzRow> {};

TEST_P(BlitzRows, FinishInTimeWithTheStarsOfTheStyle) {
    const BlitzRow row = GetParam();
    // A three-star player rides the fast line, a one-star newcomer the steady one.
    ToStartPage(row.id, row.style == RideStyle::Fast ? 3 : 1);
    auto* kind = harness->FindObjectOfType<Challenge_Dblitz>();
    ASSERT_NE(kind, nullptr);
    const RunOutcome run = RideRun(row.style);
    RecordProperty("score", run.score);
    RecordProperty("stars", run.stars);
    RecordProperty("seconds", std::to_string(run.seconds));
    SCOPED_TRACE(std::to_string(run.score) + " points, " + std::to_string(run.stars) + " stars, " +
                 std::to_string(run.seconds) + " s");
    ASSERT_TRUE(run.ended) << "the run never ended";
    EXPECT_FALSE(kind->TimeRunOut()) << "never reached the finish";
    EXPECT_LT(run.seconds, kind->Descriptor().timeLimit);
    EXPECT_TRUE(run.success);
    EXPECT_GE(run.stars, row.minStars);
    EXPECT_LE(run.stars, row.maxStars);
}

INSTANTIATE_TEST_SUITE_P(LeMorne, BlitzRows,
                         ::testing::Values(BlitzRow{ChallengeID::Challenge1, RideStyle::Steady, 1, 2},
                                           BlitzRow{ChallengeID::Challenge1, RideStyle::Fast, 3, 3},
                                           BlitzRow{ChallengeID::Challenge5, RideStyle::Steady, 1, 2},
                                           BlitzRow{ChallengeID::Challenge5, RideStyle::Fast, 3, 3},
                                           BlitzRow{ChallengeID::Challenge9, RideStyle::Steady, 1, 2},
                                           BlitzRow{ChallengeID::Challenge9, RideStyle::Fast, 3, 3}),
                         [](const ::testing::TestParamInfo<BlitzRow>& info) {
                             return "Row" + std::to_string(static_cast<int>(info.param.id)) +
                                    (info.param.style == RideStyle::Fast ? "Fast" : "Steady");
                         });

}  // namespace
}  // namespace flowtest
