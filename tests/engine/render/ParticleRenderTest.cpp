// Particle systems on the null renderer: which cameras draw which systems' billboards (culling
// mask, active and enabled flags, the frustum, bad particles), and the order they are laid down in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Bit 5 of a culling mask. The wake stays on layer 0, so a mask without this bit parts the two
// systems.
constexpr int cSprayLayer = 5;

// Remaining and starting lifetime are equal, so the particle counts as live and newly born. A size
// of zero or NaN can be passed to make a bad one.
Particle At(Vector3 position, float size = 0.5f) {
    Particle p;
    p.position = position;
    p.size = size;
    p.remainingLifetime = p.startLifetime = 5.0f;
    return p;
}

// Playing on awake is off, so the particles handed in are the ones the test counts on. World space
// lets their positions be read directly against the cameras, whatever the object's transform. The
// scene's object owns the component that is returned.
ParticleSystem* AddSystem(Scene& scene, const char* name, int layer, const std::vector<Particle>& particles) {
    GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetSimulationSpace(ParticleSpace::World);
    ps->SetParticles(particles);
    return ps;
}

// The camera is never turned, so it looks along +z from z = -10: a point's depth is its z plus 10,
// and anything below -10 is behind it. A mask of -1 has every bit set and sees all layers.
Camera* AddCamera(Scene& scene, const char* name, float depth, int mask) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition({0, 0, -10});
    Camera* c = o->AddComponent<Camera>();
    c->SetDepth(depth);
    c->SetCullingMask(mask);
    return c;
}

// Gives null when the camera left no record. The pointer leads into the renderer's own list, so
// read it before rendering again.
const RenderRecord* RecordOf(const Renderer& r, const std::string& camera) {
    for (const RenderRecord& rec : r.Records())
        if (rec.camera == camera) return &rec;
    return nullptr;
}

bool Drew(const RenderRecord& rec, const std::string& object) {
    for (const std::string& o : rec.objects)
        if (o == object) return true;
    return false;
}

TEST(ParticleRenderTest, EachCameraCountsTheBillboardsOfTheLiveSystemsItSees) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::function<void(ParticleSystem& spray)> change;
        int seenByAll;      // billboards the camera that sees every layer draws
        int seenByNoSpray;  // ... and the one that leaves the spray's layer out
    };
    // The spray holds three particles and the wake two, hence 5 for the camera that sees both. The
    // other camera's count stays at 2 in each case, since nothing done to the spray may touch the
    // wake.
    const Case cases[] = {
        {"both systems live", [](ParticleSystem&) {}, 5, 2},
        {"spray object inactive", [](ParticleSystem& s) { s.GetGameObject().SetActive(false); }, 2, 2},
        {"spray component disabled", [](ParticleSystem& s) { s.SetEnabled(false); }, 2, 2},
        {"spray paused: frozen, still shown", [](ParticleSystem& s) { s.Pause(); }, 5, 2},
        {"spray stopped: live particles still shown", [](ParticleSystem& s) { s.Stop(); }, 5, 2},
        {"spray cleared", [](ParticleSystem& s) { s.Clear(); }, 2, 2},
        {"spray behind the cameras",
         [](ParticleSystem& s) {
             // With the cameras at z = -10 these lie at depths -10 and -20, so the frustum drops
             // the spray and the wake's two remain.
             s.SetParticles(std::vector<Particle>{At({0, 0, -20}), At({1, 0, -30})});
         },
         2, 2},
        {"bad particles are left out",
         [nan](ParticleSystem& s) {
             // Four of the five are unusable: a NaN position, an infinite one, a size of zero and
             // a NaN size. The last one is drawn, so one bad particle must not take its whole
             // system with it: 1 + 2 = 3.
             s.SetParticles(std::vector<Particle>{At({nan, 0, 0}), At({0, INFINITY, 0}), At({0, 0, 0}, 0.0f),
                                                  At({0, 0, 0}, nan), At({0, 0, 1})});
         },
         3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scene and renderer are made anew for each case, so a disabled or cleared spray can't
        // affect the next one.
        Scene scene;
        auto renderer = Renderer::CreateNull(640, 480);
        renderer->SetRecording(true);
        AddCamera(scene, "All", 0, -1);
        AddCamera(scene, "NoSpray", 1, ~(1 << cSprayLayer));
        ParticleSystem* spray =
            AddSystem(scene, "Spray", cSprayLayer, {At({0, 0, 0}), At({0.5f, 0, 1}), At({-0.5f, 0, 2})});
        AddSystem(scene, "Wake", 0, {At({1, 1, 0}), At({1, -1, 0})});
        c.change(*spray);
        renderer->RenderFrame();

        const RenderRecord* all = RecordOf(*renderer, "All");
        const RenderRecord* noSpray = RecordOf(*renderer, "NoSpray");
        ASSERT_NE(all, nullptr);
        ASSERT_NE(noSpray, nullptr);
        EXPECT_EQ(all->billboards, c.seenByAll);
        EXPECT_EQ(noSpray->billboards, c.seenByNoSpray);
        // The wake alone accounts for two, so a count above 2 means the spray was drawn. A system
        // with nothing to show must not be listed at all.
        EXPECT_EQ(Drew(*all, "Spray"), c.seenByAll > 2);
        EXPECT_FALSE(Drew(*noSpray, "Spray"));
        EXPECT_TRUE(Drew(*noSpray, "Wake"));
        const RenderStats& stats = renderer->LastFrameStats();
        // The frame's stats add up both cameras. With both systems live that is 5 + 2 = 7
        // billboards, 14 triangles and 2 + 1 = 3 draw calls.
        EXPECT_EQ(stats.billboards, c.seenByAll + c.seenByNoSpray);
        EXPECT_EQ(stats.triangles, 2 * stats.billboards);           // two per square, no meshes here
        EXPECT_EQ(stats.drawCalls, (c.seenByAll > 2 ? 2 : 1) + 1);  // one per system drawn
    }
}

TEST(ParticleRenderTest, BillboardsGoFarToNearAndSystemsSortWithTheTransparentObjects) {
    Scene scene;
    auto renderer = Renderer::CreateNull(640, 480);
    renderer->SetRecording(true);
    AddCamera(scene, "Main", 0, -1);
    auto box = MeshBuilder::Box();
    auto addBox = [&](const char* name, float z, const char* shader) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition({0, 0, z});
        o->AddComponent<MeshFilter>()->SetSharedMesh(box);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(shader));
    };
    // The boxes are made in an order that differs from the expected one, so creation order alone
    // can't pass the test.
    addBox("GlassNear", 0, "QVA Shaders/QVATransparentTexture");
    addBox("Solid", 8, "QVA Shaders/QVADiffuse");
    addBox("GlassFar", 6, "QVA Shaders/QVATransparentTexture");
    // Camera-space depths from the camera at z = -10: the spray spans 11..15 (middle 13), between
    // the glass boxes at 16 and 10; the mist at 5 comes last. Two droplets at one depth keep the
    // system's order.
    AddSystem(scene, "Spray", 0,
              {At({0, 0, 3}), At({-1, 0, 4}), At({0, 0, 5}), At({0, 0, 1}), At({1, 0, 4})});
    AddSystem(scene, "Mist", 0, {At({2, 0, -5})});
    renderer->RenderFrame();

    const RenderRecord* rec = RecordOf(*renderer, "Main");
    ASSERT_NE(rec, nullptr);
    // The opaque box leads although, at depth 18, it is the farthest. The rest follow by falling
    // depth: 16, 13 for the spray's middle, 10 and 5. A system sorts as one object, so its
    // particles are never interleaved with the glass.
    EXPECT_EQ(rec->objects, (std::vector<std::string>{"Solid", "GlassFar", "Spray", "GlassNear", "Mist"}));
    std::vector<std::pair<float, float>> laidDown;  // (z, x)
    // The cast holds because CreateNull made the renderer. The list runs across systems in drawing
    // order: the spray's five first, then the mist's one at z = -5.
    for (const Billboard& b : static_cast<NullRenderBackend&>(renderer->Backend()).LastPassBillboards())
        laidDown.emplace_back(b.position.z, b.position.x);
    EXPECT_EQ(laidDown,
              (std::vector<std::pair<float, float>>{{5, 0}, {4, -1}, {4, 1}, {3, 0}, {1, 0}, {-5, 2}}));
}

}  // namespace
