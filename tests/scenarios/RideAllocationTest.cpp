// Once the ride has started, a physics step of kite, rider and world allocates nothing: not while
// riding, loading, popping, flying or landing (the jump record, the window edges and the sample
// windows are made before and reinitialised in place), nor while the trick scorer scores the jump.
#include <gtest/gtest.h>

#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "tests/support/AllocationCounter.h"
#include "tools/ridebot/RideBot.h"
#include "tools/ridebot/RideRig.h"

namespace {

TEST(RideAllocation, StepsAfterTheStartAllocateNothing) {
    ridebot::RideOptions options;
    options.windSpeed = WindSpeed::kt24;
    ridebot::RideRig rig(options);
    ridebot::RidePlan plan;
    plan.popAt = 10.0f;
    plan.loadFor = 0.5f;
    plan.grab = BoardGrabType::BACK_TAIL;
    plan.grabAfter = 0.2f;
    plan.grabFor = 0.4f;
    ridebot::RideBot bot(plan);
    GameControlsData controls;
    // The start: water start and the first seconds of riding fill every window once.
    for (int i = 0; i < 250; ++i) {
        bot.Update(rig, controls);
        rig.Step(controls);
    }
    ASSERT_TRUE(rig.Rider().RiderIsUpOnBoard());
    ASSERT_EQ(rig.Rider().GetJumpData(), nullptr);  // no jump yet: the record reads as absent

    long allocations = 0;
    {
        test::AllocationCounter counter;
        for (int i = 0; i < 750; ++i) {
            bot.Update(rig, controls);
            rig.Step(controls);
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(rig.GetCounts().jumpsLanded, 1);
    EXPECT_NE(rig.Rider().GetJumpData(), nullptr);
    ASSERT_NE(rig.Coordinator().Scores(), nullptr);
    EXPECT_GT(rig.Coordinator().Scores()->SessionTotal(), 0);  // the grabbed jump was scored and banked
}

}  // namespace
