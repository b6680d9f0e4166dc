// Straight jumps in a row at LeMorne, ridden by the scripted rider, scored by the real keeper: each
// one turns, flies and climbs about as much as the last, so its points differ from the last only by
// the repeat factor and, in a challenge that has it, by the power-up that a landing charges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/Challenges/Challenge_Dblitz.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct Landing {
    int total;    // points
    int powerUp;  // the keeper's power-up multiplier as the jump was banked
};

class JumpScoreRide : public CourseRideFixture {
protected:
    void TearDown() override {
        ScoreKeeper::TrickScoreEndedSuccess.Remove(this);
        CourseRideFixture::TearDown();
    }
    void RecordLandings() {
        ScoreKeeper::TrickScoreEndedSuccess.Add(this, [this](int total) {
            landings.push_back({total, Coordinator()->Scores()->PowerUpMultiplier});
        });
    }
    // Each landing's points with the power-up and the repeat decay of the jumps before it taken out,
    // against the first's: about 1 for jumps that really are alike. The takeoff heading changes a
    // little along a course, and with it the turn onto the jump axis and back, by some 5% here.
    void ExpectAlikeAfter(float repeatFactor) {
        ASSERT_FALSE(landings.empty());
        const float first = static_cast<float>(landings[0].total);
        ASSERT_GT(first, 0.0f);
        float decay = 1.0f;
        for (std::size_t i = 0; i < landings.size(); ++i) {
            const float share = static_cast<float>(landings[i].total) /
                                (first * decay * static_cast<float>(landings[i].powerUp));
            EXPECT_NEAR(share, 1.0f, 0.15f) << "jump " << i + 1 << " scored " << landings[i].total;
            decay *= repeatFactor;
        }
    }

    std::vector<Landing> landings;
};

// Nothing of one jump carries into the next: four straight jumps of a free ride decay by the
// heelside repeat factor and by nothing else.
TEST_F(JumpScoreRide, EachStraightJumpOfAFreeRideScoresTheLastTimesTheRepeatFactor) {
    Boot();
    Pallix::instance()->UnlockAllTutorials();  // the kite school done: jumps are offered
    RideFreeride();
    RecordLandings();
    pilot.Plan().course = -12.0f;
    ASSERT_TRUE(FlyFor(80.0f, [&] { return landings.size() >= 4; })) << landings.size() << " landings";
    for (const Landing& l : landings) EXPECT_EQ(l.powerUp, 1);
    ExpectAlikeAfter(Coordinator()->Scores()->pHeelsideJumpFrequencyMultiplier);
}

// A straight jump fills the power-up bar at once, so the next jump, landed while the power-up runs,
// scores double; one landed after it ran out does not.
TEST_F(JumpScoreRide, InABlitzOnlyTheJumpLandedInTheFirstLandingsPowerUpScoresDouble) {
    ToStartPage(ChallengeID::Challenge9);
    auto* kind = harness->FindObjectOfType<Challenge_Dblitz>();
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->Descriptor().powerUpPointsMultiplier);
    const float repeatFactor = Coordinator()->Scores()->pHeelsideJumpFrequencyMultiplier;
    RecordLandings();
    RideRun(RideStyle::Steady);
    ASSERT_GE(landings.size(), 3u);
    const std::vector<int> doubled{landings[0].powerUp, landings[1].powerUp, landings[2].powerUp};
    EXPECT_EQ(doubled, (std::vector<int>{1, 2, 1}));
    ExpectAlikeAfter(repeatFactor);
}

}  // namespace
}  // namespace flowtest
