// Cost of the longest spray re-simulation a replay asks for in one rendered frame: the authored
// spray rebuilt at the end of a full recording of planing with a landing at every second, and the
// same with the 6 s particle life the re-simulation falls back to (361 steps back). Budget: 2 ms.
#include <benchmark/benchmark.h>

#include "engine/loop/Loop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/Effects/EffectsTemplates.h"
#include "game/Replay/ReplayData.h"

namespace {
constexpr float cFrame = 1.0f / 60.0f;  // s between captures

void FillRing(ReplayData& replay) {
    JumpData_Replay jump;
    jump.SetDataValid(true);
    for (int i = 0; i < ReplayData::cFrameCount; ++i) {
        const float t = i * cFrame;
        jump.SetTimeLanded(static_cast<float>(static_cast<int>(t)));
        const bool inAir = i % 60 > 50;
        jump.SetTimeInAir(inAir ? (i % 60 - 50) * cFrame : 0.0f);
        replay.CharacterDataFrameReference().UpdateCharacterData_Replay(
            {t * 8.0f, 0.0f, 0.0f}, eng::Quaternion::Identity(),
            inAir ? CharacterState::InAir : CharacterState::OnBoard, {8.0f, 0.0f, 0.0f}, 8.0f, 0.9f, 0.5f,
            15.0f, 0.0f, false, TrickSelectionType::None, 0.0f, &jump);
        replay.SaveFrame(t);
    }
}

void BM_SprayResimulation(benchmark::State& state) {
    RegisterEffectsTemplates();
    eng::Scene scene;
    eng::Loop loop{scene};
    eng::ParticleSystem::Attach(loop);
    auto* effects =
        eng::Templates::Instantiate(scene, cBoardEffectsTemplate)->GetComponent<BoardEffectsManager>();
    eng::ParticleSystem* ps = effects->pBoardSprayManager->pEmitter1->ParticleSystem();
    if (state.range(0) > 0) ps->SetStartLifetime(static_cast<float>(state.range(0)));
    loop.RunFrame(cFrame);  // starts the system
    ReplayData replay;
    FillRing(replay);
    const float end = replay.EndGameTime();
    for (auto _ : state) {
        effects->Replay_SimulateEffectsToTime(end, &replay);
        benchmark::DoNotOptimize(ps->ParticleCount());
    }
    state.counters["particles"] = ps->ParticleCount();
}
// 0: the authored life; 6: the fallback's life.
BENCHMARK(BM_SprayResimulation)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
