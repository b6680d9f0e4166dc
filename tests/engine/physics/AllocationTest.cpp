// Stepping a warmed-up riding world allocates nothing (counted through operator new).
#include "engine/math/Mathf.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace physics_test {
namespace {

using AllocationTest = PhysicsFixture;

// Counts notifications without allocating.
class Counter : public Component {
public:
    int enters = 0, stays = 0, exits = 0, starts = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnCollisionStart(Collider&) override { ++starts; }
};

TEST_F(AllocationTest, WarmedUpStepsAllocateNothing) {
    GameObject* ground = scene.CreateObject("ground");
    Ground(ground, 50.0f);
    for (int i = 0; i < 6; ++i) {
        GameObject* zone = scene.CreateObject("zone");
        zone->GetTransform().SetPosition({static_cast<float>(i) * 4.0f - 10.0f, 0, 0});
        Box(zone, {3, 3, 3}, true);
    }
    GameObject* rider = scene.CreateObject("rider");
    Box(rider, {0.5f, 1.8f, 0.4f}, true);
    Body(rider, true);
    auto* counter = rider->AddComponent<Counter>();
    GameObject* crate = scene.CreateObject("crate");
    crate->GetTransform().SetPosition({3, 0.6f, 5});
    Box(crate, {1, 1, 1});
    Body(crate, false, true);
    // The world alone (the loop's own hook dispatch is not under test), back and forth through the
    // zones so that contacts come and go, while the crate settles on the ground and rests.
    auto ride = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const float x = -12.0f + 12.0f * mathf::PingPong(static_cast<float>(i) * 0.02f, 2.0f);
            rider->GetTransform().SetPosition({x, 0.5f, 0});
            world.Step(Time::cFixedDeltaTime);
        }
    };
    ride(0, 200);
    const int entersBefore = counter->enters;
    long allocations = 0;
    {
        test::AllocationCounter counter;
        ride(200, 400);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(counter->enters - entersBefore, 6) << "the window saw contacts come and go";
    EXPECT_GT(counter->exits, 0);
}

}  // namespace
}  // namespace physics_test
