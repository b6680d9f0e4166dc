// Scene costs: one frame of many small components, and a burst of objects made and destroyed.
#include <benchmark/benchmark.h>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace {
constexpr int cCount = 1000;                // components or objects per iteration
constexpr float cFrameTime = 1.0f / 60.0f;  // s

// A small per-frame update: integrate a position along a velocity.
class Drifter : public eng::Component {
public:
    eng::Vector3 velocity{0.1f, 0.0f, 0.2f};  // m/s

protected:
    void OnFrame() override {
        eng::Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + velocity * eng::Time::DeltaTime());
    }
};

void BM_FrameWith1000Components(benchmark::State& state) {
    eng::Time::Reset();
    eng::Scene scene;
    eng::Loop loop(scene);
    for (int i = 0; i < cCount; ++i) scene.CreateObject("drifter")->AddComponent<Drifter>();
    loop.RunFrame(cFrameTime);  // starts them all
    for (auto _ : state) loop.RunFrame(cFrameTime);
    state.SetItemsProcessed(state.iterations() * cCount);
}
BENCHMARK(BM_FrameWith1000Components);

void BM_CreateAndDestroy1000Objects(benchmark::State& state) {
    eng::Time::Reset();
    eng::Scene scene;
    eng::Loop loop(scene);
    for (auto _ : state) {
        for (int i = 0; i < cCount; ++i) {
            eng::GameObject* go = scene.CreateObject("spawned");
            go->AddComponent<Drifter>();
            scene.Destroy(go);
        }
        loop.RunFrame(cFrameTime);  // the deferred destruction runs at the end of the frame
    }
    state.SetItemsProcessed(state.iterations() * cCount);
}
BENCHMARK(BM_CreateAndDestroy1000Objects);
}  // namespace
