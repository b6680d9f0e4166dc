// A running kite allocates nothing per step: the window edges are reinitialised in place at a reset,
// the boost window's ring is sized when the kite is made, and the record is refreshed in place.
#include <gtest/gtest.h>

#include "tests/game/KiteSurf/Kite/KiteFixture.h"
#include "tests/support/AllocationCounter.h"

namespace kitetest {
namespace {

TEST_F(KiteFixture, StepsResetsAndRecordsAllocateNothing) {
    auto jumpRecord = std::make_unique<JumpData>(nullptr, eng::Vector3{1, 0, 0}, 8.0f, 0.5f, false);
    KiteData_Replay frame;
    // Warm up: the first second fills the boost window.
    for (int i = 0; i < 60; ++i) Step();

    test::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) {
        HoldBar(i % 100 < 50 ? 40.0f : -25.0f);
        state = i % 200 < 150 ? CharacterState::OnBoard : CharacterState::InAir;
        jump = state == CharacterState::InAir || i > 200 ? jumpRecord.get() : nullptr;
        normalisedSpeed = 0.6f;
        boardVelocity = {6, 0, -2};
        gameTime += cStep;
        kite->FixedUpdateKiteDynamics(gameTime, controls, state, jump, boardVelocity, normalisedSpeed, cStep);
        kite->GetKiteData(cStep);
        kite->PopulateReplayData(frame);
        if (i % 250 == 249) kite->Reset();
    }
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace kitetest
