// Every competition zone row of the shipped table at LeMorne, ridden by the scripted rider both ways:
// a plain rider with straight jumps earns a star, the best line with spins and grabs earns three.
// Each zone is ringed by its buoys, none of them lost to land. The outcome of each run is recorded
// (score, stars, seconds) so the marks can be set from it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/Terrain/TerrainManager.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct ZoneRun {
    ChallengeID row;
    RideStyle style;
    int minStars;
    size_t buoys;  // the ring: both edge lengths over the 5 m spacing, rounded down, twice
};

// Zones of 100 x 70 m growing a tenth a tier: 2 (20 + 14), 2 (22 + 15), 2 (24 + 16).
const ZoneRun cRuns[] = {
    {ChallengeID::Challenge2, RideStyle::Steady, 1, 68},  {ChallengeID::Challenge2, RideStyle::Fast, 3, 68},
    {ChallengeID::Challenge6, RideStyle::Steady, 1, 74},  {ChallengeID::Challenge6, RideStyle::Fast, 3, 74},
    {ChallengeID::Challenge10, RideStyle::Steady, 1, 80}, {ChallengeID::Challenge10, RideStyle::Fast, 3, 80},
};

class ZoneRows : public CourseRideFixture, public ::testing::WithParamInterface<ZoneRun> {};

TEST_P(ZoneRows, ARunInTheZoneEarnsItsStars) {
    const ZoneRun& run = GetParam();
    // A three-star player rides the fast line, a one-star newcomer the steady one (XP grows the physics).
    ToStartPage(run.row, run.style == RideStyle::Fast ? 3 : 1);
    auto* kind = harness->FindObjectOfType<Challenge_CompZone>();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->BoundaryBuoys().size(), run.buoys);
    // No buoy stands on land: none inside the footprint of any of the location's land boxes.
    ASSERT_FALSE(Terrain()->TerrainColliders().empty());
    for (const auto& buoy : kind->BoundaryBuoys()) {
        for (const eng::Collider* land : Terrain()->TerrainColliders()) {
            const auto* box = dynamic_cast<const eng::BoxCollider*>(land);
            ASSERT_NE(box, nullptr) << "LeMorne's land is boxes";
            const eng::Vector3 at =
                box->GetTransform().InverseTransformPoint(buoy->GetTransform().Position()) - box->Center();
            const eng::Vector3 half = box->Size() * 0.5f;
            EXPECT_FALSE(std::fabs(at.x) < half.x && std::fabs(at.z) < half.z)
                << "a buoy on " << land->GetGameObject().Name();
        }
    }

    const RunOutcome out = RideRun(run.style);
    const std::string line = "score " + std::to_string(out.score) + ", stars " + std::to_string(out.stars) +
                             ", " + std::to_string(static_cast<int>(out.seconds)) + " s";
    SCOPED_TRACE(line);
    RecordProperty("score", out.score);
    RecordProperty("stars", out.stars);
    RecordProperty("seconds", static_cast<int>(out.seconds));
    ASSERT_TRUE(out.ended) << "the countdown never ended the run";
    EXPECT_TRUE(kind->TimeRunOut()) << "the zone ends when its time is up";
    EXPECT_TRUE(out.success);
    EXPECT_GE(out.stars, run.minStars);
}

std::string RunName(const ::testing::TestParamInfo<ZoneRun>& info) {
    return "Row" + std::to_string(static_cast<int>(info.param.row)) +
           (info.param.style == RideStyle::Fast ? "Fast" : "Steady");
}

INSTANTIATE_TEST_SUITE_P(LeMorne, ZoneRows, ::testing::ValuesIn(cRuns), RunName);

}  // namespace
}  // namespace flowtest
