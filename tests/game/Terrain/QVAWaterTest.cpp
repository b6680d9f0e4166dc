// The reflecting sea on the null renderer: the waves' drift, the one reflection camera and texture
// with the mirrored view and the water-line cut, the simple modes, the re-entry guard, the
// teardown on disable, and the depth texture its camera companion asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceId.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/QVAWater.h"

namespace {

using eng::Vector3;
using eng::Vector4;

constexpr float cSeaHeight = 0.5f;  // m, off zero so the plane's offset shows in the maths

class Water : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Shader::DisableAllGlobalKeywords();
        renderer->SetRecording(true);
        eng::GameObject* cam = scene.CreateObject("Main");
        cam->GetTransform().SetPosition({0.0f, 6.0f, -20.0f});
        cam->GetTransform().LookAt({0.0f, 0.0f, 10.0f});
        camera = cam->AddComponent<eng::Camera>();
        kite = Box("Kite", {0.0f, 8.0f, 10.0f}, 9);
    }
    void TearDown() override {
        eng::Shader::DisableAllGlobalKeywords();
        eng::QualitySettings::SetPixelLightCount(4);
    }
    eng::GameObject* Box(const char* name, Vector3 at, int layer) {
        eng::GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<eng::MeshFilter>()->SetSharedMesh(eng::MeshBuilder::Box());
        o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(
            eng::Material::Create("QVA Shaders/QVADiffuse"));
        return o;
    }
    // A sea plane with its water component; the component is added last, as a location builds it.
    QVAWater* Sea(const char* name = "Sea", const char* shader = "QVA Shaders/QVAWaterOpaque", int layer = 4,
                  QVAWater::WaterMode mode = QVAWater::WaterMode::Reflective) {
        eng::GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition({0.0f, cSeaHeight, 0.0f});
        o->SetLayer(layer);
        o->AddComponent<eng::MeshFilter>()->SetSharedMesh(eng::MeshBuilder::Plane(200, 200, 2, 2));
        o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(eng::Material::Create(shader));
        auto* w = o->AddComponent<QVAWater>();
        w->waterMode = mode;
        return w;
    }
    std::vector<std::string> Cameras() const {
        std::vector<std::string> out;
        for (const eng::RenderRecord& r : renderer->Records()) out.push_back(r.camera);
        return out;
    }
    const eng::RenderRecord* RecordOf(const std::string& cameraName) const {
        for (const eng::RenderRecord& r : renderer->Records())
            if (r.camera == cameraName) return &r;
        return nullptr;
    }
    static std::string ReflectionName(const QVAWater& w, const eng::Camera& c) {
        return "Water Refl Camera id" + std::to_string(eng::InstanceID(w)) + " for " +
               std::to_string(eng::InstanceID(c));
    }

    eng::Scene scene;
    std::unique_ptr<eng::Renderer> renderer = eng::Renderer::CreateNull(640, 360);
    eng::Camera* camera = nullptr;
    eng::GameObject* kite = nullptr;
};

TEST_F(Water, WaveOffsetsRunThroughWholeCyclesEveryTwentySeconds) {
    QVAWater* water = Sea();
    auto* r = water->GetGameObject().GetComponent<eng::MeshRenderer>();
    const std::shared_ptr<eng::Material> m = r->GetMaterial();  // the instance the water writes
    m->SetVector("WaveSpeed", {1.0f, 2.0f, 0.5f, 4.0f});
    m->SetFloat("_WaveScale", 1.0f);
    eng::Loop loop(scene);
    // Scales (1, 1, 0.4, 0.45), so per 20 s the offsets move by (1, 2, 0.2, 1.8) cycles.
    struct Case {
        float seconds;
        Vector4 offset;  // remainders in -0.5..0.5
    };
    const Case cases[] = {
        {4.0f, {0.2f, 0.4f, 0.04f, 0.36f}},
        {10.0f, {0.5f, 0.0f, 0.1f, -0.1f}},  // 0.5 is a tie: the IEEE remainder keeps +0.5
        {20.0f, {0.0f, 0.0f, 0.2f, -0.2f}},
    };
    float at = 0.0f;
    for (const Case& c : cases) {
        while (eng::Time::TimeSinceSceneLoad() < c.seconds - 1e-4f) loop.RunFrame(0.02f);
        at = eng::Time::TimeSinceSceneLoad();
        ASSERT_NEAR(at, c.seconds, 1e-3f);
        const Vector4 got = m->GetVector("_WaveOffset");
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], c.offset[k], 1e-3f) << c.seconds << " s, component " << k;
        const Vector4 scale = m->GetVector("_WaveScale4");
        EXPECT_FLOAT_EQ(scale.z, 0.4f);
        EXPECT_FLOAT_EQ(scale.w, 0.45f);
    }
}

TEST_F(Water, ReflectionMirrorsTheViewThroughOneCameraAndTexture) {
    QVAWater* water = Sea();
    eng::GameObject* other = scene.CreateObject("Second");
    other->GetTransform().SetPosition({30.0f, 10.0f, -30.0f});
    other->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    other->AddComponent<eng::Camera>()->SetDepth(1.0f);
    renderer->RenderFrame();
    renderer->RenderFrame();

    // One camera and one texture serve every camera that draws the sea on the screen.
    ASSERT_EQ(water->ReflectionCameraCount(), 1u);
    eng::Camera* reflection = water->ReflectionCamera();
    ASSERT_NE(reflection, nullptr);
    const auto& texture = water->ReflectionTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "__WaterReflection" + std::to_string(eng::InstanceID(*water)));
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 256);
    EXPECT_EQ(texture->DepthBits(), 16);
    EXPECT_TRUE(texture->IsPowerOfTwo());
    EXPECT_EQ(reflection->GetGameObject().Name(), ReflectionName(*water, *camera));
    EXPECT_EQ(Cameras(), (std::vector<std::string>{ReflectionName(*water, *camera), "Main",
                                                   ReflectionName(*water, *camera), "Second"}));

    // The reflection: mirrored winding, no pixel lights, the water's own layer left out.
    const eng::RenderRecord* refl = RecordOf(ReflectionName(*water, *camera));
    ASSERT_NE(refl, nullptr);
    EXPECT_EQ(refl->target, texture->Name());
    EXPECT_TRUE(refl->invertCulling);
    EXPECT_EQ(refl->pixelLights, 0);
    EXPECT_EQ(refl->objects, std::vector<std::string>{"Kite"});
    EXPECT_EQ(reflection->CullingMask(), ~(1 << 4));
    // Everything put back for the camera itself.
    EXPECT_FALSE(RecordOf("Main")->invertCulling);
    EXPECT_EQ(RecordOf("Main")->pixelLights, 4);
    EXPECT_EQ(eng::QualitySettings::PixelLightCount(), 4);
    EXPECT_FALSE(renderer->InvertCulling());
    EXPECT_FALSE(QVAWater::InsideWater());

    auto* seaRenderer = water->GetGameObject().GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(seaRenderer->GetMaterial()->GetTexture("_ReflectionTex"), texture);
    EXPECT_TRUE(eng::Shader::IsKeywordEnabled("WATER_REFLECTIVE"));
    EXPECT_FALSE(eng::Shader::IsKeywordEnabled("WATER_SIMPLE"));
}

TEST_F(Water, ACameraDrawingIntoAPictureRendersNoMirrorAndMirrorsItsBackground) {
    QVAWater* water = Sea();
    eng::GameObject* obj = scene.CreateObject("Picture");
    obj->GetTransform().SetPosition({30.0f, 10.0f, -30.0f});
    obj->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    auto* picture = obj->AddComponent<eng::Camera>();
    picture->SetDepth(1.0f);
    picture->SetTargetTexture(std::make_shared<eng::RenderTexture>(64, 64, 16));
    const auto* sea = water->GetGameObject().GetComponent<eng::MeshRenderer>()->GetMaterial().get();

    // The background changes between frames (the weather does): the plain mirror follows it.
    for (const eng::Color background :
         {eng::Color{0.2f, 0.4f, 0.6f, 0.5f}, eng::Color{0.8f, 0.6f, 0.2f, 1.0f}}) {
        picture->SetBackgroundColor(background);
        renderer->RenderFrame();
        EXPECT_EQ(Cameras(), (std::vector<std::string>{ReflectionName(*water, *camera), "Main", "Picture"}));
        EXPECT_EQ(water->ReflectionCameraCount(), 1u);
        const std::shared_ptr<eng::Texture> plain = sea->GetTexture("_ReflectionTex");
        ASSERT_NE(plain, nullptr);
        EXPECT_NE(plain, water->ReflectionTexture());
        ASSERT_EQ(plain->Width(), 1);
        const eng::Color got = plain->GetPixel(0, 0);
        EXPECT_NEAR(got.r, background.r, 0.01f);
        EXPECT_NEAR(got.g, background.g, 0.01f);
        EXPECT_NEAR(got.b, background.b, 0.01f);
        EXPECT_EQ(got.a, 1.0f);
    }
    // The screen's camera still gets the mirror the next frame it draws.
    picture->SetEnabled(false);
    renderer->RenderFrame();
    EXPECT_EQ(sea->GetTexture("_ReflectionTex"), water->ReflectionTexture());
}

TEST_F(Water, MirroredViewSeesThePointUnderTheCutAndNothingBelowIt) {
    QVAWater* water = Sea();
    renderer->RenderFrame();
    // The last camera to draw the sea was "Main": its view composed with the mirror in the plane
    // y = 0.5 + 0.07, which sends (x, y, z) to (x, 1.14 - y, z).
    const eng::Camera* reflection = water->ReflectionCamera();
    ASSERT_NE(reflection, nullptr);
    const float cut = cSeaHeight + 0.07f;
    const eng::Matrix4x4 view = reflection->WorldToCameraMatrix();
    const eng::Matrix4x4 mainView = camera->WorldToCameraMatrix();
    for (const Vector3 p : {Vector3{0, 8, 10}, Vector3{-5, 1, 3}, Vector3{12, 0.2f, 40}}) {
        const Vector3 want = mainView.MultiplyPoint3x4({p.x, 2.0f * cut - p.y, p.z});
        const Vector3 got = view.MultiplyPoint3x4(p);
        EXPECT_NEAR((got - want).Magnitude(), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
    // The oblique near plane: a point above the cut lies inside the clip volume's near side, one
    // below it in front of the near plane (clipped).
    const eng::Matrix4x4 proj = reflection->ProjectionMatrix();
    auto clipZOverW = [&](Vector3 world) {
        const Vector4 c = proj * Vector4(view.MultiplyPoint3x4(world), 1.0f);
        return c.z / c.w;
    };
    EXPECT_GT(clipZOverW({0.0f, cut + 0.5f, 10.0f}), -1.0f);
    EXPECT_LT(clipZOverW({0.0f, cut - 0.5f, 10.0f}), -1.0f);
}

TEST_F(Water, SimpleSeasRenderNoReflection) {
    struct Case {
        const char* what;
        const char* shader;
        QVAWater::WaterMode mode;
        bool makesObjects;  // the first render still makes them when only the shader is simple
    };
    const Case cases[] = {
        {"shader without the reflective tag", "QVA Shaders/QVADiffuse", QVAWater::WaterMode::Reflective,
         true},
        {"simple by choice", "QVA Shaders/QVAWaterOpaque", QVAWater::WaterMode::Simple, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Shader::DisableAllGlobalKeywords();
        QVAWater* water = Sea(c.what, c.shader, 4, c.mode);
        renderer->RenderFrame();
        EXPECT_EQ(water->ModeInForce(), QVAWater::WaterMode::Simple);
        EXPECT_EQ(Cameras(), std::vector<std::string>{"Main"});
        EXPECT_EQ(water->ReflectionTexture() != nullptr, c.makesObjects);
        EXPECT_EQ(water->ReflectionCameraCount(), c.makesObjects ? 1u : 0u);
        EXPECT_TRUE(eng::Shader::IsKeywordEnabled("WATER_SIMPLE"));
        EXPECT_FALSE(eng::Shader::IsKeywordEnabled("WATER_REFLECTIVE"));
        scene.DestroyImmediate(&water->GetGameObject());
    }
}

TEST_F(Water, ASeaSeenInAnotherSeasReflectionDoesNotRenderItsOwnInside) {
    QVAWater* sea = Sea();
    // A pool on the default layer, above the sea's water line: the sea's reflection draws it, yet
    // no reflection is rendered inside another.
    QVAWater* pool = Sea("Pool", "QVA Shaders/QVAWaterOpaque", 0);
    pool->GetTransform().SetPosition({0.0f, 2.0f, 5.0f});
    renderer->RenderFrame();
    EXPECT_EQ(Cameras(), (std::vector<std::string>{ReflectionName(*sea, *camera),
                                                   ReflectionName(*pool, *camera), "Main"}));
    const eng::RenderRecord* seaReflection = RecordOf(ReflectionName(*sea, *camera));
    ASSERT_NE(seaReflection, nullptr);
    // Which is drawn first follows the material sort, not what this checks.
    std::vector<std::string> drawn = seaReflection->objects;
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Kite", "Pool"}));
    EXPECT_FALSE(QVAWater::InsideWater());
}

TEST_F(Water, DisablingDestroysCameraAndTextureAndReEnablingSetsUpAgain) {
    QVAWater* water = Sea();
    renderer->RenderFrame();
    const eng::Ref<eng::Camera> first(water->ReflectionCamera());
    const std::weak_ptr<eng::RenderTexture> firstTexture = water->ReflectionTexture();
    ASSERT_TRUE(first);
    ASSERT_FALSE(firstTexture.expired());

    water->SetEnabled(false);
    EXPECT_FALSE(first);  // destroyed at once, not at the end of a frame
    EXPECT_TRUE(firstTexture.expired());
    EXPECT_EQ(water->ReflectionCameraCount(), 0u);
    EXPECT_FALSE(water->IsInitialised());
    renderer->RenderFrame();
    EXPECT_EQ(Cameras(), std::vector<std::string>{"Main"});

    water->SetEnabled(true);
    renderer->RenderFrame();
    EXPECT_TRUE(water->IsInitialised());
    ASSERT_NE(water->ReflectionCamera(), nullptr);
    EXPECT_NE(water->ReflectionTexture(), nullptr);
    EXPECT_EQ(Cameras().size(), 2u);
}

}  // namespace
