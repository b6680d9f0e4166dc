// Once the ride has started, a physics step of kite, rider and world allocates nothing: not while
// riding, loading, popping, flying or landing (the jump record, the window edges and the sample
// windows are made before and reinitialised in place).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "tools/ridebot/RideBot.h"
#include "tools/ridebot/RideRig.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// The replacement pair is malloc and free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The non-throwing forms too: every form this program frees goes through the free below, so
// none may come from the sanitizer's own allocator (the standard sort's buffer and the GL driver
// use these).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 750; ++i) {
        bot.Update(rig, controls);
        rig.Step(controls);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(rig.GetCounts().jumpsLanded, 1);
    EXPECT_NE(rig.Rider().GetJumpData(), nullptr);
}

}  // namespace
