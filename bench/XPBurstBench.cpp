// A frame of the menus with the XP display at its fullest: 100 particles homing into the rank bar
// and 5 burst labels drifting (target: within 50 us), beside a frame of the same menus at rest.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/loc/Localization.h"
#include "engine/testing/Harness.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPParticleManager.h"

namespace {

std::unique_ptr<eng::Harness> BootToMenus() {
    std::unique_ptr<eng::Harness> h = bench_game::BootToMenus();
    if (!h) return nullptr;
    h->Step(60);  // the loading screen gone, the reused buffers filled
    return h;
}

// Five bursts of 100 XP from far below the screen: 100 particles in flight for minutes of frames.
void Burst(XPParticleManager& particles) {
    for (int i = 0; i < 5; ++i) particles.RequestXPBurst(100, {static_cast<float>(200 * i), -1.0e6f, 0.0f});
}

void BM_MenusFrameAtRest(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = BootToMenus();
    if (!h) {
        state.SkipWithError("the menus did not come");
        return;
    }
    for (auto _ : state) h->Step();
}
BENCHMARK(BM_MenusFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_MenusFrameWithXPBursts(benchmark::State& state) {
    std::unique_ptr<eng::Harness> h = BootToMenus();
    const UIManager_OutGame* menus = h ? h->FindObjectOfType<UIManager_OutGame>() : nullptr;
    XPParticleManager* particles = menus && menus->pXpBar ? menus->pXpBar->pXpParticleManager.Get() : nullptr;
    if (!particles) {
        state.SkipWithError("the menus or their XP bar did not come");
        return;
    }
    Burst(*particles);
    for (auto _ : state) {
        h->Step();
        // The labels live 3 s: the set is renewed, untimed, when they have gone.
        if (particles->BurstLabelsInUse().size() < 5 || particles->ParticlesInUse().size() < 100) {
            state.PauseTiming();
            particles->Initialise();
            Burst(*particles);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MenusFrameWithXPBursts)->Unit(benchmark::kMicrosecond);

}  // namespace
