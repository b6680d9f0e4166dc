// The heelside turn in a free ride of the real game, headless, by the player's inputs only, before
// toeside riding is open, in the changing-direction lesson's wind: the board edged upwind to a stop
// while the kite, flown by tilt, dives over to the other side, and the board runs back on the same
// edge. From a short leg and from long and broad ones (the faster board a lesson's second tack brings
// to its turn), each way, the rider never ends up in the water and the board runs the new way within
// a few seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct Leg {
    float seconds;  // ridden from up on the board before each turn
    float course;   // degrees upwind of across the wind it is ridden at
    const char* name;
};

// About 9, 12 and 11.5 m/s at the turn: the last two brought the kite round behind the rider's back
// before the board had stopped while the turn edged it on to its upwind limit at once.
constexpr Leg cLegs[] = {
    {6.0f, 5.0f, "ShortReach"}, {20.0f, 0.0f, "LongReach"}, {12.0f, -10.0f, "BroadReach"}};
constexpr float cReverseWithin = 4.0f;  // s from the turn's start to the board running the new way

class HeelsideTurn : public CourseRideFixture, public ::testing::WithParamInterface<Leg> {};

TEST_P(HeelsideTurn, TheBoardRunsBackWithoutTheRiderInTheWater) {
    Boot();
    ToMenus();
    Settings().SetWindSpeed(WindSpeed::kt24);
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    ASSERT_TRUE(ToFreeRide());
    ASSERT_FALSE(Pallix::instance()->FeatureUnlocked(UnlockType::Toeside));
    jumpEvery = 0.0f;
    ASSERT_TRUE(FlyFor(30.0f, [&] { return upFor >= 1.0f; })) << "no water start";
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0.0f ? "turn from the right" : "turn from the left");
        pilot.Plan().course = GetParam().course;
        FlyFor(GetParam().seconds);
        const float speed = std::fabs(Rider().Speed());
        ASSERT_GT(Rider().Velocity().x * side, 0.0f) << "not riding the leg's way";
        pilot.HeelsideTurn();
        bool wet = false;
        float t = 0.0f;
        const bool reversed = FlyFor(cReverseWithin, [&] {
            wet = wet || Coordinator()->RiderIsInWater();
            t += harness->FrameTime();
            return Rider().Velocity().x * side < -1.0f;
        });
        EXPECT_TRUE(reversed) << "still running the old way " << t << " s after the turn from " << speed
                              << " m/s";
        EXPECT_FALSE(wet) << "in the water in the turn from " << speed << " m/s";
        ASSERT_TRUE(FlyFor(4.0f, [&] {
            wet = wet || Coordinator()->RiderIsInWater();
            return !pilot.Turning();
        }));
        EXPECT_FALSE(wet) << "in the water after the turn from " << speed << " m/s";
    }
}

INSTANTIATE_TEST_SUITE_P(EachLeg, HeelsideTurn, ::testing::ValuesIn(cLegs),
                         [](const ::testing::TestParamInfo<Leg>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
