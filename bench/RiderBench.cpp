// One physics step of kite plus rider while riding (target: well under 20 microseconds), the same
// with the physics world's step, and one step of the live session as the game runs it: the
// coordinator, kite, rider and physics world, the rider up and riding (target: 24 k instructions,
// which bench/counts reads under callgrind; within 6 microseconds on a quiet core).
#include <benchmark/benchmark.h>

#include "bench/CountedLoop.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "tools/ridebot/RideBot.h"
#include "tools/ridebot/RideRig.h"

namespace {

void WarmUp(ridebot::RideRig& rig, ridebot::RideBot& bot, GameControlsData& controls) {
    for (int i = 0; i < 300; ++i) {
        bot.Update(rig, controls);
        rig.Step(controls);
    }
}

void BM_KiteAndRiderStep(benchmark::State& state) {
    ridebot::RideRig rig;
    ridebot::RideBot bot;
    GameControlsData controls;
    WarmUp(rig, bot, controls);
    for (auto _ : state) {
        rig.StepModels(controls);
        benchmark::DoNotOptimize(rig.Rider().Speed());
    }
}
BENCHMARK(BM_KiteAndRiderStep);

void BM_RideStepWithWorld(benchmark::State& state) {
    ridebot::RideRig rig;
    ridebot::RideBot bot;
    GameControlsData controls;
    WarmUp(rig, bot, controls);
    for (auto _ : state) {
        bot.Update(rig, controls);
        rig.Step(controls);
        benchmark::DoNotOptimize(rig.Rider().Speed());
    }
}
BENCHMARK(BM_RideStepWithWorld);

void BM_LiveSessionPhysicsStep(benchmark::State& state) {
    ridebot::RideRig rig;
    ridebot::RideBot bot;
    GameControlsData controls;
    WarmUp(rig, bot, controls);
    if (!rig.Rider().RiderIsUpOnBoard()) {
        state.SkipWithError("the rider is not up");
        return;
    }
    // The control record as the controls left it; the scripted rider's own rules are not timed.
    bench_counts::CountedLoop(state, [&] {
        rig.Step(controls);
        benchmark::DoNotOptimize(rig.Rider().Speed());
    });
}
BENCHMARK(BM_LiveSessionPhysicsStep)->Apply(bench_counts::FixedUnderCount)->Unit(benchmark::kMicrosecond);

}  // namespace
