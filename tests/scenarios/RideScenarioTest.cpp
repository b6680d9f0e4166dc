// A full minute of riding headless at each wind speed with the scripted rider through the session
// coordinator and the rider manager, on the content's tuning, kite and board: water start, a reach across
// the wind, a carve up to the upwind cap, a jump and its landing, then riding on. The targets the rider
// tuning was tuned against are the table below; each ride checks them. Beside them, four minutes on
// each of a few upwind courses at each wind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/math/Mathf.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Types/JumpData.h"
#include "game/Types/KiteData.h"
#include "tools/ridebot/RideBot.h"
#include "tools/ridebot/RideRig.h"

namespace {

using ridebot::RideBot;
using ridebot::RideOptions;
using ridebot::RidePlan;
using ridebot::RideRig;

constexpr float cUnlockedXP = 375.0f / 3500.0f;  // where the jump lessons leave the player

// Tuning targets. Speeds m/s, times s, heights m, headings degrees above across-the-wind.
//   water start: seconds from the kite pulling to the rider standing up ("a couple of seconds");
//   cruise: speed on a reach a little upwind (16 kt: 25-35 km/h, faster in stronger wind);
//   cap: the heelside heading held while carving upwind hard (30-40, toeside lower);
//   jump: a pop released 0.5 s into a load from the reach (well timed), kite parked low.
struct Targets {
    WindSpeed wind;
    float xp;
    float waterStartMin, waterStartMax;
    float cruiseMin, cruiseMax;
    float capMin, capMax;
    float heightMin, heightMax;
    float airMin, airMax;
};

constexpr Targets cTargets[] = {
    {WindSpeed::kt16, 1.0f, 1.2f, 3.0f, 7.0f, 10.0f, 30.0f, 40.0f, 2.0f, 5.0f, 1.3f, 2.5f},
    {WindSpeed::kt24, 1.0f, 1.2f, 3.0f, 9.0f, 12.0f, 30.0f, 40.0f, 3.0f, 6.0f, 1.8f, 3.0f},
    {WindSpeed::kt24, cUnlockedXP, 1.2f, 3.0f, 9.0f, 12.0f, 30.0f, 40.0f, 3.0f, 6.0f, 1.7f, 3.0f},
    {WindSpeed::kt32, 1.0f, 1.2f, 3.0f, 10.5f, 14.0f, 30.0f, 40.0f, 4.0f, 9.0f, 2.0f, 3.5f},
};

// What one ride measured.
struct Ride {
    float waterStart = -1.0f;  // s from the kite pulling to standing
    float cruise = 0.0f;       // m/s, mean over the reach
    float cap = -180.0f;       // degrees, highest heading while carving
    int jumpsLanded = 0;
    int wipeouts = 0;
    int falls = 0;        // in-water turns asked for
    float height = 0.0f;  // m, of the landed jump
    float air = 0.0f;     // s
    bool upAtEnd = false;
    float endSpeed = 0.0f;
    unsigned hash = 0;  // of the final state, bit for bit
};

unsigned Mix(unsigned h, float v) {
    unsigned bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 16777619u;
}

Ride RideAMinute(WindSpeed wind, float xp) {
    RideOptions options;
    options.windSpeed = wind;
    options.normalisedXP = xp;
    RideRig rig(options);
    RidePlan plan;
    plan.course = 5.0f;
    plan.carveAt = 12.0f;
    plan.carveFor = 3.0f;
    plan.popAt = 25.0f;
    plan.loadFor = 0.5f;
    RideBot bot(plan);
    GameControlsData controls;

    Ride r;
    float pulling = -1.0f;
    float cruiseSum = 0.0f;
    int cruiseSteps = 0;
    for (int i = 0; i < 3000; ++i) {
        bot.Update(rig, controls);
        rig.Step(controls);
        const float t = rig.GameTime();
        CharacterPhysics& rider = rig.Rider();
        if (pulling < 0.0f && rig.KiteState().Power() > 0.5f) pulling = t;
        if (r.waterStart < 0.0f && rider.RiderIsUpOnBoard()) r.waterStart = t - pulling;
        if (t > 8.0f && t < 12.0f) {
            cruiseSum += rider.Speed();
            ++cruiseSteps;
        }
        if (t > 12.0f && t < 15.0f) r.cap = eng::mathf::Max(r.cap, rider.RightFootAngle());
    }
    const auto& counts = rig.GetCounts();
    r.cruise = cruiseSum / static_cast<float>(cruiseSteps);
    r.jumpsLanded = counts.jumpsLanded;
    r.wipeouts = counts.wipeouts;
    r.falls = counts.inWaterResets;
    r.height = counts.lastMaxHeight;
    r.air = counts.lastAirTime;
    r.upAtEnd = rig.Rider().RiderIsUpOnBoard();
    r.endSpeed = rig.Rider().Speed();
    const eng::Vector3 p = rig.Rider().GetTransform().Position();
    const eng::Vector3 k = rig.KiteState().Position();
    for (float v : {p.x, p.y, p.z, k.x, k.y, k.z, rig.Rider().Speed(), rig.Rider().RightFootAngle(),
                    rig.Rider().LeanAngle(), rig.KiteState().Power()}) {
        r.hash = Mix(r.hash, v);
    }
    return r;
}

// The end-state hash of each minute ride is committed, so a compiler, flag or float-order change
// that shifts every ride alike is seen too. After a change to the ride's physics on purpose,
// rewrite the file and commit it with the change:
//   KS_REWRITE_RIDE_HASHES=1 build/tests/test_scenarios
//       --gtest_filter='EachWind/MinuteRide.*:EachWindAndCourse/UpwindRides.*'
const std::string cHashFile = std::string(KS_SOURCE_DIR) + "/tests/scenarios/MinuteRideHashes.txt";

// Ride name -> hash, as "%08x" text; lines starting with '#' are comments.
std::map<std::string, std::string> ReadHashes() {
    std::map<std::string, std::string> hashes;
    std::ifstream in(cHashFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, hash;
        if (fields >> name >> hash) hashes[name] = hash;
    }
    return hashes;
}

void WriteHash(const std::string& name, const std::string& hash) {
    std::map<std::string, std::string> hashes = ReadHashes();
    hashes[name] = hash;
    std::ofstream out(cHashFile, std::ios::trunc);
    out << "# End-state hashes of the minute rides and the upwind rides "
           "(tests/scenarios/RideScenarioTest.cpp),\n"
           "# one per ride.\n"
           "# Rewrite after a change to the ride's physics on purpose:\n"
           "#   KS_REWRITE_RIDE_HASHES=1 build/tests/test_scenarios\n"
           "#       --gtest_filter='EachWind/MinuteRide.*:EachWindAndCourse/UpwindRides.*'\n";
    for (const auto& [n, h] : hashes) out << n << ' ' << h << '\n';
}

std::string Hex(unsigned hash) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

class MinuteRide : public ::testing::TestWithParam<Targets> {};

TEST_P(MinuteRide, MeetsTheTuningTargets) {
    const Targets& t = GetParam();
    const Ride r = RideAMinute(t.wind, t.xp);
    EXPECT_GE(r.waterStart, t.waterStartMin);
    EXPECT_LE(r.waterStart, t.waterStartMax);
    EXPECT_GE(r.cruise, t.cruiseMin);
    EXPECT_LE(r.cruise, t.cruiseMax);
    EXPECT_GE(r.cap, t.capMin);
    EXPECT_LE(r.cap, t.capMax);
    EXPECT_EQ(r.jumpsLanded, 1);
    EXPECT_EQ(r.wipeouts, 0);
    EXPECT_EQ(r.falls, 0);
    EXPECT_GE(r.height, t.heightMin);
    EXPECT_LE(r.height, t.heightMax);
    EXPECT_GE(r.air, t.airMin);
    EXPECT_LE(r.air, t.airMax);
    EXPECT_TRUE(r.upAtEnd);
    EXPECT_GT(r.endSpeed, t.cruiseMin);

    const std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string ride = testName.substr(testName.find('/') + 1);
    if (std::getenv("KS_REWRITE_RIDE_HASHES") != nullptr) {
        WriteHash(ride, Hex(r.hash));
        return;
    }
    const auto hashes = ReadHashes();
    const auto stored = hashes.find(ride);
    ASSERT_NE(stored, hashes.end()) << "no hash for " << ride << " in " << cHashFile;
    EXPECT_EQ(Hex(r.hash), stored->second) << "the ride's end state changed";
}

std::string RideName(const ::testing::TestParamInfo<Targets>& info) {
    static constexpr int cKnots[] = {16, 24, 32};
    return std::to_string(cKnots[static_cast<int>(info.param.wind)]) + "kt" +
           (info.param.xp < 1.0f ? "_JumpsUnlocked" : "_FullXP");
}

INSTANTIATE_TEST_SUITE_P(EachWind, MinuteRide, ::testing::ValuesIn(cTargets), RideName);

// Upwind courses held for four minutes with the content's kite and board (a course above the
// heelside cap rides at the cap): the mean speed, the ground made upwind, the falls and the kite
// crashes, each ride's end state pinned beside the minute rides', so a tuning that slows a course
// shows in both.
struct UpwindCourse {
    WindSpeed wind;
    float course;     // degrees above across the wind
    float minSpeed;   // km/h, mean over the ride, falls and all
    float minUpwind;  // m/s of ground made upwind, from first standing up
    const char* name;
};

struct UpwindRide {
    float speed = 0.0f;   // km/h
    float upwind = 0.0f;  // m/s
    int falls = 0;        // in-water turns and wipeouts
    int kiteDowns = 0;
    eng::Vector3 end;  // m
    unsigned hash = 0;
};

UpwindRide RideUpwind(WindSpeed wind, float course) {
    RideOptions options;
    options.windSpeed = wind;
    // Downwind and to one side of the middle, so the fastest course ends still over the sea's
    // 3 km, where a dropped kite meets the water.
    options.start = {-1400.0f, 0.0f, 1000.0f};
    RideRig rig(options);
    RidePlan plan;
    plan.course = course;
    RideBot bot(plan);
    GameControlsData controls;
    UpwindRide r;
    double speedSum = 0.0;
    bool standing = false;
    bool kiteDown = false;
    float fromZ = 0.0f, fromT = 0.0f;
    constexpr int cSteps = 12000;  // 240 s
    for (int i = 0; i < cSteps; ++i) {
        bot.Update(rig, controls);
        rig.Step(controls);
        speedSum += std::fabs(rig.Rider().Speed());
        if (rig.Kite().CollidingWithWater() && !kiteDown) ++r.kiteDowns;
        kiteDown = rig.Kite().CollidingWithWater();
        if (!standing && rig.Rider().RiderIsUpOnBoard()) {
            standing = true;
            fromZ = rig.Rider().GetTransform().Position().z;
            fromT = rig.GameTime();
        }
    }
    r.speed = static_cast<float>(speedSum / cSteps * 3.6);
    r.end = rig.Rider().GetTransform().Position();
    // Upwind is -z.
    if (standing) r.upwind = (fromZ - rig.Rider().GetTransform().Position().z) / (rig.GameTime() - fromT);
    r.falls = rig.GetCounts().inWaterResets + rig.GetCounts().wipeouts;
    const eng::Vector3 p = rig.Rider().GetTransform().Position();
    const eng::Vector3 k = rig.KiteState().Position();
    for (float v : {p.x, p.y, p.z, k.x, k.y, k.z, rig.Rider().Speed(), rig.Rider().RightFootAngle()})
        r.hash = Mix(r.hash, v);
    return r;
}

class UpwindRides : public ::testing::TestWithParam<UpwindCourse> {};

TEST_P(UpwindRides, HoldTheirSpeedAndGroundWithoutAFall) {
    const UpwindCourse& c = GetParam();
    const UpwindRide r = RideUpwind(c.wind, c.course);
    EXPECT_GE(r.speed, c.minSpeed);
    EXPECT_GE(r.upwind, c.minUpwind);
    EXPECT_EQ(r.falls, 0);
    EXPECT_EQ(r.kiteDowns, 0);
    // Still over the sea, where a kite that came down would have been seen to.
    EXPECT_LT(std::fabs(r.end.x), 1500.0f);
    EXPECT_LT(std::fabs(r.end.z), 1500.0f);
    if (std::getenv("KS_REWRITE_RIDE_HASHES") != nullptr) {
        WriteHash(std::string("Upwind_") + c.name, Hex(r.hash));
        return;
    }
    const auto hashes = ReadHashes();
    const auto stored = hashes.find(std::string("Upwind_") + c.name);
    ASSERT_NE(stored, hashes.end()) << "no hash for Upwind_" << c.name << " in " << cHashFile;
    EXPECT_EQ(Hex(r.hash), stored->second) << "the ride's end state changed";
}

// Floors a few per cent under what the tuning rides: stronger wind is faster and makes more ground
// upwind on every course, and the scripted rider holds every one of them without a fall.
constexpr UpwindCourse cUpwindCourses[] = {
    {WindSpeed::kt16, 25.0f, 21.3f, 2.54f, "16kt_25deg"},
    {WindSpeed::kt16, 30.0f, 18.2f, 2.57f, "16kt_30deg"},
    {WindSpeed::kt16, 35.0f, 15.9f, 2.57f, "16kt_35deg"},
    {WindSpeed::kt16, 40.0f, 15.2f, 2.57f, "16kt_40deg"},
    {WindSpeed::kt24, 25.0f, 26.7f, 3.19f, "24kt_25deg"},
    {WindSpeed::kt24, 30.0f, 22.8f, 3.22f, "24kt_30deg"},
    {WindSpeed::kt24, 35.0f, 19.9f, 3.22f, "24kt_35deg"},
    {WindSpeed::kt24, 40.0f, 19.0f, 3.22f, "24kt_40deg"},
    {WindSpeed::kt32, 25.0f, 34.9f, 4.16f, "32kt_25deg"},
    {WindSpeed::kt32, 30.0f, 29.1f, 4.10f, "32kt_30deg"},
    {WindSpeed::kt32, 35.0f, 25.0f, 4.04f, "32kt_35deg"},
    {WindSpeed::kt32, 40.0f, 23.7f, 4.01f, "32kt_40deg"},
};

INSTANTIATE_TEST_SUITE_P(EachWindAndCourse, UpwindRides, ::testing::ValuesIn(cUpwindCourses),
                         [](const ::testing::TestParamInfo<UpwindCourse>& info) {
                             return std::string(info.param.name);
                         });

// Stronger wind rides faster; the same inputs ride the same minute to the bit.
TEST(MinuteRides, FasterInStrongerWindAndDeterministic) {
    const Ride r16 = RideAMinute(WindSpeed::kt16, 1.0f);
    const Ride r24 = RideAMinute(WindSpeed::kt24, 1.0f);
    const Ride r32 = RideAMinute(WindSpeed::kt32, 1.0f);
    EXPECT_GT(r24.cruise, r16.cruise + 1.0f);
    EXPECT_GT(r32.cruise, r24.cruise + 1.0f);
    EXPECT_GT(r32.height, r24.height);
    EXPECT_EQ(RideAMinute(WindSpeed::kt24, 1.0f).hash, r24.hash);
}

}  // namespace
