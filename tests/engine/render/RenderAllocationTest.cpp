// A camera that comes to see more than it ever has (the sea's mirror turning with the view, spray
// thrown up in front of it) draws without allocating: its lists were sized for the whole scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/AllocationCounter.h"

using namespace eng;

namespace {

constexpr int cSeaLayer = 4;

// Renders the mirror from inside the main camera's render, as the sea does.
class Mirror : public Component {
public:
    Camera* mirror = nullptr;

protected:
    void OnWillRender(Camera& /*camera*/) override {
        if (mirror) mirror->Render();
    }
};

Camera* AddCamera(Scene& scene, const char* name, Vector3 position) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(position);
    return o->AddComponent<Camera>();
}

TEST(RenderAllocationTest, CamerasThatComeToSeeMoreDrawWithoutAllocating) {
    Scene scene;
    std::unique_ptr<Renderer> renderer = Renderer::CreateNull(640, 480);
    renderer->SetDrawLists(true);  // what a GPU backend builds every frame
    const std::shared_ptr<Mesh> box = MeshBuilder::Box();
    const std::shared_ptr<Material> opaque = Material::Create("QVA Shaders/QVADiffuse");
    const std::shared_ptr<Material> glass = Material::Create("QVA Shaders/QVATransparentTexture");

    Camera* main = AddCamera(scene, "Main", {0, 0, -10});
    Camera* mirror = AddCamera(scene, "Mirror", {0, 0, -10});
    mirror->SetEnabled(false);
    mirror->SetCullingMask(~(1 << cSeaLayer));
    auto target = std::make_shared<RenderTexture>(128, 128, 16);
    mirror->SetTargetTexture(target);

    GameObject* sea = scene.CreateObject("Sea");
    sea->SetLayer(cSeaLayer);
    sea->AddComponent<MeshFilter>()->SetSharedMesh(box);
    sea->AddComponent<MeshRenderer>()->SetSharedMaterial(opaque);
    sea->AddComponent<Mirror>()->mirror = mirror;
    // A ring of boxes around the cameras, half of them see-through: one camera never sees them all.
    constexpr int cBoxes = 48;
    for (int i = 0; i < cBoxes; ++i) {
        GameObject* o = scene.CreateObject("Box");
        const float a = 6.2831853f * static_cast<float>(i) / cBoxes;
        o->GetTransform().SetPosition({20.0f * std::sin(a), 0.0f, -10.0f + 20.0f * std::cos(a)});
        o->AddComponent<MeshFilter>()->SetSharedMesh(box);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(i % 2 ? glass : opaque);
    }
    GameObject* sprayObject = scene.CreateObject("Spray");
    auto* spray = sprayObject->AddComponent<ParticleSystem>();
    spray->SetPlayOnAwake(false);
    spray->SetSimulationSpace(ParticleSpace::World);
    spray->SetMaxParticles(200);

    // Warm: both cameras look at one box and at the sea, no spray.
    main->GetTransform().SetEulerAngles({0, 0, 0});
    mirror->GetTransform().SetEulerAngles({0, 0, 0});
    for (int i = 0; i < 3; ++i) renderer->RenderFrame();

    // Then the mirror sweeps round the whole ring while the spray fills up in front of it.
    std::vector<long> perFrame;
    perFrame.reserve(36);
    for (int step = 0; step < 36; ++step) {
        mirror->GetTransform().SetEulerAngles({0.0f, 10.0f * static_cast<float>(step), 0.0f});
        std::vector<Particle> particles(static_cast<size_t>(5 * (step + 1)));
        for (size_t k = 0; k < particles.size(); ++k) {
            particles[k].position = {0.1f * static_cast<float>(k), 0.0f, 0.0f};
            particles[k].size = 0.3f;
            particles[k].remainingLifetime = particles[k].startLifetime = 5.0f;
        }
        spray->SetParticles(particles);
        test::AllocationCounter counter;
        renderer->RenderFrame();
        perFrame.push_back(counter.Count());
    }
    EXPECT_EQ(perFrame, std::vector<long>(perFrame.size(), 0));
    EXPECT_EQ(renderer->LastFrameStats().cameras, 2);
}

}  // namespace
