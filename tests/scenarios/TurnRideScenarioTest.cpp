// The turn onto the other tack in a free ride of the real game, headless, by the player's inputs only:
// the kite flown by tilt up through the top of the window to the other side while a thumb on the
// edging slider carves the board downwind onto the other edge. Five turns at each wind, each keeping
// the rider on the board at speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/GameEnums.h"
#include "game/Types/GameParameters.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

struct TurnWind {
    WindSpeed wind;
    const char* name;
};

constexpr TurnWind cWinds[] = {
    {WindSpeed::kt16, "16kt"}, {WindSpeed::kt24, "24kt"}, {WindSpeed::kt32, "32kt"}};

constexpr int cTurns = 5;
constexpr float cLeg = 10.0f;       // s ridden between turns, the last 4 of them measured
constexpr float cMinSpeed = 2.0f;   // m/s the board keeps all through a turn
constexpr float cRecovered = 0.8f;  // share of the reach speed the board is back to
constexpr float cRecoverIn = 5.0f;  // s from the tack change (the travel the other way) to that speed
constexpr float cTurnFor = 12.0f;   // s a turn may take at most

class TurnRide : public CourseRideFixture, public ::testing::WithParamInterface<TurnWind> {
protected:
    // A free ride from the home page at the case's wind, by the buttons; the kite school done, so the
    // board may ride toeside (the carving lesson unlocks it). The conditions page offers no wind of
    // its own: the session takes the one in the settings.
    void ToFreeRideAt(WindSpeed wind) {
        Boot();
        ToMenus();
        Pallix::instance()->UnlockAllTutorials();
        Settings().SetWindSpeed(wind);
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        ASSERT_TRUE(ToFreeRide());
        ASSERT_EQ(Settings().WindSpeed(), wind);
    }
};

TEST_P(TurnRide, FiveTurnsKeepTheRiderOnTheBoardAtSpeed) {
    ToFreeRideAt(GetParam().wind);
    int resets = 0;
    KiteSurfManager::KitesurfManagerReset.Add(this, [&resets] { ++resets; });
    struct Unlisten {
        const void* owner;
        ~Unlisten() { KiteSurfManager::KitesurfManagerReset.Remove(owner); }
    } unlisten{this};
    jumpEvery = 0.0f;  // riding only
    // The water start may take more than one try: riding steadily from 3 s up on.
    ASSERT_TRUE(FlyFor(30.0f, [&] { return upFor >= 3.0f; })) << "no water start";
    // From then on, every frame: on the board and at speed.
    bool fell = false;
    float slowest = 1e9f;
    const auto watch = [&] {
        fell = fell || !Up();
        slowest = std::min(slowest, std::fabs(Rider().Speed()));
    };
    FlyFor(cLeg - 4.0f, [&] { return watch(), false; });
    for (int turn = 1; turn <= cTurns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        float sum = 0.0f;
        int frames = 0;
        FlyFor(4.0f, [&] {
            watch();
            sum += std::fabs(Rider().Speed());
            ++frames;
            return false;
        });
        const float reach = sum / static_cast<float>(frames);
        const float tack = Rider().Velocity().x;

        // The turn: the board rides the other way, and is back up to speed soon after.
        pilot.Turn();
        float t = 0.0f, changedAt = -1.0f, backAt = -1.0f;
        FlyFor(cTurnFor, [&] {
            watch();
            t += harness->FrameTime();
            if (changedAt < 0.0f && Rider().Velocity().x * tack < 0.0f) changedAt = t;
            if (changedAt >= 0.0f && !pilot.Turning() && std::fabs(Rider().Speed()) >= cRecovered * reach)
                backAt = t;
            return fell || backAt >= 0.0f;
        });
        ASSERT_FALSE(fell) << "off the board";
        EXPECT_GT(slowest, cMinSpeed) << "reach " << reach << " m/s";
        ASSERT_GE(changedAt, 0.0f) << "never rode the other way";
        ASSERT_GE(backAt, 0.0f) << "never back to speed";
        EXPECT_LE(backAt - changedAt, cRecoverIn) << "reach " << reach << " m/s";
        FlyFor(cLeg - 4.0f, [&] { return watch(), false; });
    }
    EXPECT_FALSE(fell) << "off the board after the last turn";
    EXPECT_GT(slowest, cMinSpeed);
    EXPECT_EQ(resets, 0) << "the ride was reset";
}

INSTANTIATE_TEST_SUITE_P(EachWind, TurnRide, ::testing::ValuesIn(cWinds),
                         [](const ::testing::TestParamInfo<TurnWind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
