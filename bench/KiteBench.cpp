// Cost of one kite physics step (the flight model and the record refresh the rider reads), with a
// real kite in 24-knot wind, the bar swinging and the rider riding, so every branch of the step runs.
#include <benchmark/benchmark.h>

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/Types/GameControlsData.h"

namespace {
constexpr float cStep = 0.02f;  // s, the physics step

void BM_KitePhysicsStep(benchmark::State& state) {
    eng::Resources::SetContentRoot("");
    RegisterKiteTemplates();
    eng::Scene scene;
    KiteManager* kite = eng::Templates::Instantiate(scene, cKiteRigPath)->GetComponent<KiteManager>();
    kite->Initialise(1, WindSpeed::kt24);
    kite->Reset();
    GameControlsData controls{0.0f, false, false, false, 0.0f};
    float gameTime = 0.0f;
    int step = 0;
    for (auto _ : state) {
        // A slow bar swing: about 3 s each way.
        controls.UpdateGameControlsData((step / 150) % 2 == 0 ? 35.0f : -35.0f, false, false, false, 0.5f);
        gameTime += cStep;
        kite->FixedUpdateKiteDynamics(gameTime, controls, CharacterState::OnBoard, nullptr, {7, 0, -1.5f},
                                      0.6f, cStep);
        benchmark::DoNotOptimize(kite->GetKiteData(cStep).Power());
        ++step;
    }
}
BENCHMARK(BM_KitePhysicsStep);

}  // namespace
