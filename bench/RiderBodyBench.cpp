// The rider's body in the real ride: building the shared equipment atlas and material for a session
// (budget: 20 ms), and the rider animation's share of a riding frame on the real rider model, board
// and bar: its physics step, the bar's frame update and the animator's pose and IK pass (budget:
// 0.1 ms a frame).
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "tools/ridebot/RideBot.h"
#include "tools/ridebot/RideRig.h"

namespace {

void BM_SharedEquipmentAtlas(benchmark::State& state) {
    ridebot::RideRig rig;
    const GameParameters settings;
    for (auto _ : state) {
        // A session releases the textures it pastes; making them again is content, not the atlas.
        state.PauseTiming();
        RegisterEquipmentTextures();
        state.ResumeTiming();
        std::shared_ptr<eng::Material> material = rig.Coordinator().CreateSharedKiteSurferMaterial(settings);
        benchmark::DoNotOptimize(material.get());
    }
}
BENCHMARK(BM_SharedEquipmentAtlas)->Unit(benchmark::kMillisecond);

void BM_RiderBodyFrameInTheRide(benchmark::State& state) {
    ridebot::RideRig rig;
    ridebot::RideBot bot;
    GameControlsData controls;
    for (int i = 0; i < 300; ++i) {
        bot.Update(rig, controls);
        rig.Step(controls);
    }
    CharacterManager& rider = rig.RiderManager();
    CharacterAnimationManager* anim = rider.Animation();
    eng::Animator* animator = anim ? anim->GetGameObject().GetComponent<eng::Animator>() : nullptr;
    if (!anim || !animator) {
        state.SkipWithError("the ride has no rider model");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bot.Update(rig, controls);
        rig.Step(controls);
        state.ResumeTiming();
        // The ride's step already ran the animation's step; it runs again here, on the same state, to
        // be timed with the frame's part.
        const CharacterPhysics& physics = rig.Rider();
        const KiteData& kite = rig.Kite().GetKiteData();
        anim->FixedUpdateAnimation(rider.GetCharacterState(), physics.RightFootDirection(),
                                   rider.NormalisedSpeed(), physics.LeanAngle(), physics.AbsorbtionPerc(),
                                   kite.Position(), rider.RiderIsInWater(), rider.GetJumpData());
        rider.UpdateCharacterDynamics(controls, kite.Position());
        animator->Evaluate(ridebot::RideRig::cStep);
        benchmark::DoNotOptimize(animator->GetBoneTransform(eng::HumanBone::Head)->Position());
    }
}
BENCHMARK(BM_RiderBodyFrameInTheRide)->Unit(benchmark::kMicrosecond);

}  // namespace
