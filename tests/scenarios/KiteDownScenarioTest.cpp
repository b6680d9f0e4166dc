// The sea surface stops only the kite: a free ride whose water start and reach never touch it, then
// the bar held hard over until the kite loops into the sea, where it lies on the surface until the
// reset behind the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Shared/Constants.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

class KiteDown : public TiltRideFixture {
protected:
    void TearDown() override {
        KiteManager::KiteCollidedWithTerrain.Remove(this);
        KiteSurfManager::KitesurfManagerReset.Remove(this);
        TiltRideFixture::TearDown();
    }
    float KiteHeight() const { return Kite()->GetKiteData().Position().y; }
};

TEST_F(KiteDown, BarHardOverPutsTheKiteOnTheSeaAndNothingElseTouchesIt) {
    Boot();
    RideFreeride();
    std::vector<std::string> contacts;
    KiteManager::KiteCollidedWithTerrain.Add(
        this, [&contacts](const std::string& tag) { contacts.push_back(tag); });
    int resets = 0;
    KiteSurfManager::KitesurfManagerReset.Add(this, [&resets] { ++resets; });

    // In the water, the water start and a reach with the rule-based pilot: the kite stays up.
    bool wasUp = false;
    const int frames = static_cast<int>(30.0f / harness->FrameTime());
    for (int i = 0; i < frames; ++i) {
        wasUp = wasUp || Up();
        Fly();
    }
    EXPECT_TRUE(wasUp) << "no water start";
    EXPECT_TRUE(contacts.empty()) << "the kite touched " << (contacts.empty() ? "" : contacts.front());
    EXPECT_FALSE(Kite()->CollidingWithWater());

    // The bar hard over: the kite loops down into the sea within seconds.
    TiltFor(55.0f);
    ASSERT_TRUE(harness->StepUntil([&] { return Kite()->CollidingWithWater(); },
                                   static_cast<int>(6.0f / harness->FrameTime())))
        << "the kite never went down";
    ASSERT_FALSE(contacts.empty());
    EXPECT_EQ(contacts.front(), "Untagged") << "the kite came down on something other than the sea";
    // Down, it falls onto the surface and lies there: never through it, and at rest on it by the time
    // the fade covers the reset.
    float lowest = KiteHeight();
    float last = lowest;
    for (int i = 0; i < 600 && resets == 0; ++i) {
        harness->Step();
        if (resets > 0) break;
        last = KiteHeight();
        lowest = std::fmin(lowest, last);
    }
    EXPECT_EQ(resets, 1);
    EXPECT_GT(lowest, Constants::WATER_POS_Y - 0.5f);
    EXPECT_LT(last, Constants::WATER_POS_Y + 1.5f);
}

}  // namespace
}  // namespace flowtest
