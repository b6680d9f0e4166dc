// Time per physics step of a riding session's world: the rider's body, 30 trigger volumes and a
// terrain mesh of about 100k triangles.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace {
using namespace eng;

constexpr int cGrid = 224;      // cells per side: 2 * 224^2 = 100,352 triangles
constexpr float cCell = 4.0f;   // m per cell: a 896 m square island and shore
constexpr int cTriggers = 30;   // riding-area boxes, buoys, gates
constexpr float cStep = 0.02f;  // s

float Height(float x, float z) {
    return 2.0f * mathf::Sin(x * 0.05f) * mathf::Cos(z * 0.04f) - 1.0f;
}

struct RideWorld {
    explicit RideWorld(bool crashed) {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        const float origin = -0.5f * cGrid * cCell;
        for (int z = 0; z <= cGrid; ++z)
            for (int x = 0; x <= cGrid; ++x) {
                const float px = origin + static_cast<float>(x) * cCell,
                            pz = origin + static_cast<float>(z) * cCell;
                vertices.push_back({px, Height(px, pz), pz});
            }
        for (int z = 0; z < cGrid; ++z)
            for (int x = 0; x < cGrid; ++x) {
                const int i = z * (cGrid + 1) + x;
                triangles.insert(triangles.end(),
                                 {i, i + cGrid + 1, i + 1, i + 1, i + cGrid + 1, i + cGrid + 2});
            }
        GameObject* terrain = scene.CreateObject("terrain");
        terrain->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
        // Trigger volumes along and around the ride's circle of 60 m radius.
        for (int i = 0; i < cTriggers; ++i) {
            const float a = static_cast<float>(i) * (2.0f * mathf::cPi / cTriggers);
            GameObject* go = scene.CreateObject("zone");
            go->GetTransform().SetPosition({60.0f * mathf::Cos(a), 0, 60.0f * mathf::Sin(a)});
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(i % 3 == 0 ? Vector3(200, 20, 200) : Vector3(8, 6, 8));
            box->SetTrigger(true);
        }
        rider = scene.CreateObject("rider");
        rider->GetTransform().SetPosition({60, crashed ? 3.0f : 0.5f, 0});
        auto* box = rider->AddComponent<BoxCollider>();
        box->SetSize({0.5f, 1.8f, 0.4f});
        box->SetTrigger(!crashed);
        body = rider->AddComponent<Rigidbody>();
        body->SetMass(75.0f);
        body->SetKinematic(!crashed);
        body->SetUseGravity(crashed);
        world.SyncTransforms();  // builds the mesh tree outside the timed loop
        world.Step(cStep);
    }
    Scene scene;
    PhysicsWorld world;
    GameObject* rider = nullptr;
    Rigidbody* body = nullptr;
};

// Riding: the kinematic rider is carried round the circle at 12 m/s by pose writes.
void BM_PhysicsStepRiding(benchmark::State& state) {
    RideWorld ride(false);
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 12.0f * cStep / 60.0f;
        ride.rider->GetTransform().SetPosition({60.0f * mathf::Cos(angle), 0.5f, 60.0f * mathf::Sin(angle)});
        ride.world.Step(cStep);
    }
    state.SetLabel("rider + 30 triggers + 100k-triangle mesh");
}
BENCHMARK(BM_PhysicsStepRiding)->Unit(benchmark::kMicrosecond);

// Crashed: the dynamic rider falls onto the mesh and rests there, solved every step.
void BM_PhysicsStepCrashed(benchmark::State& state) {
    RideWorld ride(true);
    for (auto _ : state) ride.world.Step(cStep);
    state.SetLabel("dynamic rider resting on the mesh");
}
BENCHMARK(BM_PhysicsStepCrashed)->Unit(benchmark::kMicrosecond);

}  // namespace
