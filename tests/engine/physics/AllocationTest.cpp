// Stepping a warmed-up riding world allocates nothing, and neither do a fresh world's first contacts
// (counted through operator new).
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

// The session's first contacts (the kite dropping onto the sea, the rider's trigger entering a zone)
// come in a world that has never held a contact: its scratch must already be sized.
TEST_F(AllocationTest, FirstContactsOfAFreshWorldAllocateNothing) {
    GameObject* sea = scene.CreateObject("sea");
    sea->GetTransform().SetPosition({0, -1, 0});
    Box(sea, {200, 2, 200});
    GameObject* zone = scene.CreateObject("zone");
    zone->GetTransform().SetPosition({4, 0.5f, 0});
    Box(zone, {2, 2, 2}, true);
    GameObject* rider = scene.CreateObject("rider");
    rider->GetTransform().SetPosition({0, 1.0f, 0});
    Box(rider, {0.6f, 1.8f, 0.6f}, true);
    Body(rider, true);
    auto* riderCounter = rider->AddComponent<Counter>();
    GameObject* kite = scene.CreateObject("kite");
    kite->GetTransform().SetPosition({-3, 2.0f, 0});
    Box(kite, {1.5f, 0.2f, 0.5f});
    Body(kite, false, true);
    auto* kiteCounter = kite->AddComponent<Counter>();
    // Two steps let every object join the world before counting; the rider's feet stay 0.1 m over
    // the sea while it walks into the zone.
    world.Step(Time::cFixedDeltaTime);
    world.Step(Time::cFixedDeltaTime);
    ASSERT_EQ(kiteCounter->starts, 0);
    long allocations = 0;
    {
        test::AllocationCounter counter;
        // 1.6 s: the kite falls 1.9 m in about 0.62 s and then rests; the rider reaches the zone.
        for (int i = 0; i < 80; ++i) {
            rider->GetTransform().SetPosition({0.05f * static_cast<float>(i), 1.0f, 0});
            world.Step(Time::cFixedDeltaTime);
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(kiteCounter->starts, 1) << "the kite reached the sea";
    EXPECT_EQ(riderCounter->enters, 1) << "the rider reached the zone";
}

}  // namespace
}  // namespace physics_test
