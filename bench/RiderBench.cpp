// One physics step of kite plus rider while riding (target: well under 20 microseconds), the same
// with the physics world's step, and one step of the live session as the game runs it: the
// coordinator, kite, rider and physics world, the rider up and riding all through, steered by the
// scripted rider (target: 24 k instructions, which bench/counts reads under callgrind; within 6
// microseconds on a quiet core).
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
    int stepsDown = 0;
    // The scripted rider steers every step, as the controls would: a control record left as it was
    // lays the rider in the water within a few seconds, and a fallen rider's step is not the one
    // measured. Its rules are counted too (about 1.2 k of the 20 k instructions).
    bench_counts::CountedLoop(state, [&] {
        bot.Update(rig, controls);
        rig.Step(controls);
        stepsDown += rig.Rider().RiderIsUpOnBoard() ? 0 : 1;
        benchmark::DoNotOptimize(rig.Rider().Speed());
    });
    if (stepsDown > 0) state.SkipWithError("the rider was down in some of the measured steps");
}
BENCHMARK(BM_LiveSessionPhysicsStep)->Apply(bench_counts::FixedUnderCount)->Unit(benchmark::kMicrosecond);

}  // namespace
