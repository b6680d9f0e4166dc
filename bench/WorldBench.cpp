// The world's costs: loading LeMorne as a session's load step does, with its merges and look
// (target: under 100 ms), and the world's game side of one riding frame, the palm detail following
// the camera (target: under 50 microseconds, allocation-free, which a Terrain test checks).
#include <benchmark/benchmark.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Terrain/TerrainTemplates.h"

namespace {

void Load(TerrainManager& terrain) {
    terrain.LoadLocation(::Location::LeMorne, WindDirection::SE, GameMode::Freeride, WeatherTime::Dusk, false,
                         ChallengeID::ChallengeNone);
}

void BM_LoadLeMorne(benchmark::State& state) {
    RegisterTerrainTemplates();
    eng::Scene scene;
    auto* terrain = scene.CreateObject("TerrainManager")->AddComponent<TerrainManager>();
    terrain->pLocations = AuthoredLocations();
    for (auto _ : state) {
        Load(*terrain);
        state.PauseTiming();
        terrain->RemoveCurrentLocation();
        scene.FlushDestroyed(0.0f);
        state.ResumeTiming();
    }
    state.SetLabel("target: under 100 ms");
}
BENCHMARK(BM_LoadLeMorne)->Unit(benchmark::kMillisecond);

void BM_WorldFrame(benchmark::State& state) {
    RegisterTerrainTemplates();
    eng::Scene scene;
    auto* terrain = scene.CreateObject("TerrainManager")->AddComponent<TerrainManager>();
    terrain->pLocations = AuthoredLocations();
    Load(*terrain);
    int frame = 0;
    for (auto _ : state) {
        // The camera sweeps along the beach, so the palm batches change level now and then.
        const float x = static_cast<float>(frame % 600) - 300.0f;  // m
        terrain->UpdateTerrain(static_cast<float>(frame) / 60.0f, {x, 3.0f, 160.0f});
        ++frame;
    }
    state.SetLabel("target: under 50 us");
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
