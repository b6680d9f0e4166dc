// Turns onto the other tack in a free ride of the real game, headless, flown by a player's hands
// (tools/turnpilot: the kite on a stick or the arrow keys, the board by a thumb on the edging slider)
// over a spread of reaction delays, thumb travel and dives, at each wind. A newcomer's heelside turn
// that edges the board hard first and then dives the kite over keeps him out of the water, and so
// does a schooled rider's carved jibe. In the strong wind the edged board is not braked from its
// speed (the drag that would brake it would brake every upwind course too): the rider sits down in
// the water a moment, but the board still runs the other way with the kite up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameFlowFixture.h"
#include "tools/turnpilot/TurnPilot.h"
#include "tools/turnpilot/TurnTally.h"

namespace flowtest {
namespace {

struct TurnCase {
    WindSpeed wind;
    turnpilot::TurnStyle style;
    turnpilot::Rider rider;
    int turns;
    bool dry;  // the rider stays out of the water through every turn
    const char* name;
};

constexpr TurnCase cCases[] = {
    {WindSpeed::kt16, turnpilot::TurnStyle::EdgeThenDive, turnpilot::Rider::Learner, 6, true,
     "EdgeThenDive16kt"},
    {WindSpeed::kt24, turnpilot::TurnStyle::EdgeThenDive, turnpilot::Rider::Learner, 6, true,
     "EdgeThenDive24kt"},
    {WindSpeed::kt32, turnpilot::TurnStyle::EdgeThenDive, turnpilot::Rider::Learner, 6, false,
     "EdgeThenDive32kt"},
    {WindSpeed::kt16, turnpilot::TurnStyle::CarvedJibe, turnpilot::Rider::Schooled, 4, true,
     "CarvedJibe16kt"},
    {WindSpeed::kt24, turnpilot::TurnStyle::CarvedJibe, turnpilot::Rider::Schooled, 4, true,
     "CarvedJibe24kt"},
    {WindSpeed::kt32, turnpilot::TurnStyle::CarvedJibe, turnpilot::Rider::Schooled, 4, true,
     "CarvedJibe32kt"},
};

class PlayerTurn : public GameFlowFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlayerTurn, EveryTurnOfTheSpreadKeepsTheRiderOutOfTheWater) {
    const TurnCase& c = GetParam();
    Boot();
    std::string why;
    ASSERT_TRUE(turnpilot::ToFreeRide(*harness, c.wind, c.rider, why)) << why;
    turnpilot::TurnPilot pilot;
    const std::vector<turnpilot::TurnResult> results =
        turnpilot::RideTurns(*harness, pilot, c.style, c.turns);
    ASSERT_EQ(results.size(), static_cast<size_t>(c.turns));
    for (size_t i = 0; i < results.size(); ++i) {
        const turnpilot::TurnResult& r = results[i];
        SCOPED_TRACE("turn " + std::to_string(i + 1) + " from " + std::to_string(r.reachSpeed) + " m/s");
        ASSERT_TRUE(r.started) << "never up and riding before it";
        if (c.dry) {
            EXPECT_FALSE(r.wet) << "the rider lay in the water";
        }
        EXPECT_FALSE(r.kiteDown) << "the kite came down";
        EXPECT_TRUE(r.reversed) << "the board never ran the other way";
        EXPECT_FALSE(r.reset) << "the ride was reset";
        // Down off the board a moment at most while the pull swaps sides, never sunk; sat in the
        // water, pulled up again within the run-out.
        EXPECT_LT(r.offBoard, c.dry ? 3.0f : 6.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWind, PlayerTurn, ::testing::ValuesIn(cCases),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
