// A free ride on a copy of the content whose rider tuning holds numbers no rider has, where the
// models divide by them, size rings by them or step with them: each is named once as the game
// starts, and the rider still water-starts and rides a reach by the player's tilt and thumb.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "support/TempTree.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

constexpr struct {
    const char* path;
    double value;
} cHostile[] = {
    {"bodyDrag/pMaxSpeed", 1e30},      {"onBoard/pAcceleration/max", 3e38},
    {"onBoard/pPullUpWindow", 1e30},   {"onBoard/pMaxCarveSpeed/min", -1e6},
    {"jump/pMaxRotationPerSecond", 0}, {"landing/pAbsorbtionMinMax/max", -1},
};

class HostileTuning : public TiltRideFixture {
protected:
    void SetUp() override {
        TiltRideFixture::SetUp();
        std::filesystem::copy(eng::Resources::ContentRoot(), mContent.Path(),
                              std::filesystem::copy_options::recursive);
        const std::string file = mContent.Path() + "/" + cRiderTuningPath + ".json";
        nlohmann::json doc = nlohmann::json::parse(test::TempTree::Read(file));
        for (const auto& h : cHostile) doc[nlohmann::json::json_pointer("/" + std::string(h.path))] = h.value;
        mContent.Write(std::string(cRiderTuningPath) + ".json", doc.dump(2));
        contentDir = mContent.Path();
    }
    test::TempTree mContent;
};

TEST_F(HostileTuning, EachIsNamedAndTheRiderStillRides) {
    eng::LogCapture log;
    Boot();
    ToMenus();
    for (const auto& h : cHostile)
        EXPECT_EQ(log.Count("Rider tuning: " + std::string(h.path) + " "), 1) << h.path;
    harness->StepSeconds(0.6f);
    ASSERT_TRUE(ToFreeRide());
    CharacterPhysics& rider = *Coordinator()->pCharacterManager->Physics();
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start";
    FlyFor(4.0f);  // up to speed
    float speedSum = 0.0f;
    int frames = 0;
    FlyFor(8.0f, [&] {
        const eng::Vector3 p = Coordinator()->RiderTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        speedSum += rider.Speed();
        ++frames;
        return false;
    });
    const float cruise = speedSum / static_cast<float>(frames);
    EXPECT_GT(cruise, 5.0f);
    EXPECT_LT(cruise, 15.0f);
    EXPECT_TRUE(Up());
}

}  // namespace
}  // namespace flowtest
