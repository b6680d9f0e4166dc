// The OpenGL renderer on a real context: every shader compiles under GL 3.3 core and GLES 3.0,
// pixels land where the camera conversions say, the oblique near plane and inverted culling cut
// what they should, the sea reads the depth texture, particles show on the layers a camera sees, a
// dome behind everything covers the sky and shows its picture's end rows unblended, what no camera
// draws starts black, opaque interface hides the scene without leaving stale pixels beside it, material
// values reach uniforms declared with fewer floats than they carry, fog tints only while it is on, a
// frame clears each buffer once and no colour under a sky, counted frames give their fragments, and
// the demo app's screenshot shows the scene.
// Runs on a private Xvfb; skips only when no X server can be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureIO.h"
#include "engine/scene/Scene.h"
#include "engine/window/VirtualDisplay.h"
#include "engine/window/Window.h"

using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const Texture& t, int x, int y) {
    const Color c = t.GetPixel(x, y);
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}
Rgb At(const Texture& t, Vector3 screen) {
    return At(t, static_cast<int>(screen.x), static_cast<int>(screen.y));
}
Rgb Bytes(Color c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}
::testing::AssertionResult Near(Rgb got, Rgb want, int tol) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                         << want.r << "," << want.g << "," << want.b << ") within " << tol;
}

class GpuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!VirtualDisplay::Ensure() && !std::getenv("DISPLAY"))
            sSkip = "no X server could be started (Xvfb missing or failing) and DISPLAY is unset";
    }
    void SetUp() override {
        if (!sSkip.empty()) GTEST_SKIP() << sSkip;
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        RenderSettings::Reset();
    }

    void Open(GraphicsApi api = GraphicsApi::OpenGL33Core) {
        WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.hidden = true;
        o.vsync = false;
        o.api = api;
        window = Window::Create(o);
        ASSERT_NE(window, nullptr) << "an X server is up but no window or context could be made";
        renderer = Renderer::CreateOpenGL(*window);
        ASSERT_NE(renderer, nullptr);
    }
    GameObject* Unlit(const char* name, std::shared_ptr<Mesh> mesh, Color c, Vector3 pos) {
        auto m = Material::Create("Unlit/Texture");
        m->SetColor("_Color", c);
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(pos);
        o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        return o;
    }
    Camera* OffscreenCamera(Vector3 pos, Vector3 lookAt, int w = 160, int h = 120) {
        GameObject* o = scene.CreateObject("Cam");
        o->GetTransform().SetPosition(pos);
        o->GetTransform().LookAt(lookAt);
        Camera* c = o->AddComponent<Camera>();
        c->SetClearFlags(CameraClearFlags::SolidColor);
        c->SetBackgroundColor(Color::Black());
        c->SetTargetTexture(std::make_shared<RenderTexture>(w, h, 16));
        c->SetEnabled(false);
        return c;
    }
    std::unique_ptr<Texture> Capture(Camera& c) {
        auto out = std::make_unique<Texture>(1, 1);
        c.Render();
        EXPECT_TRUE(renderer->ReadPixels(*c.TargetTexture(), *out));
        return out;
    }

    static inline std::string sSkip;
    Scene scene;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(GpuTest, EveryShaderCompilesAndLinksUnderGles30) {
    Open(GraphicsApi::OpenGLES30);
    EXPECT_EQ(renderer->Describe().rfind("OpenGL ES", 0), 0u) << renderer->Describe();
    const std::vector<std::string> errors = renderer->CompileAllShaders();
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(GpuTest, EveryShaderCompilesAndLinksUnderGl33Core) {
    Open();
    const std::vector<std::string> errors = renderer->CompileAllShaders();
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(GpuTest, PixelsLandWhereTheCameraConversionsSay) {
    Open();
    const Vector3 redAt{1, 1, 2}, greenAt{-2, 0.5f, 4};
    Unlit("Red", MeshBuilder::Box({0.5f, 0.5f, 0.5f}), Color::Red(), redAt);
    Unlit("Green", MeshBuilder::Box({0.5f, 0.5f, 0.5f}), Color::Green(), greenAt);
    Camera* cam = OffscreenCamera({0, 2, -8}, {0, 0, 0});
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(4);
        const auto shot = Capture(*cam);
        const Texture& img = *shot;
        ASSERT_EQ(img.Width(), 160);
        EXPECT_TRUE(Near(At(img, cam->WorldToScreenPoint(redAt)), {255, 0, 0}, 2))
            << (ortho ? "ortho" : "perspective");
        EXPECT_TRUE(Near(At(img, cam->WorldToScreenPoint(greenAt)), {0, 255, 0}, 2))
            << (ortho ? "ortho" : "perspective");
        EXPECT_TRUE(Near(At(img, 2, 2), {0, 0, 0}, 0));
    }
}

TEST_F(GpuTest, ObliqueNearPlaneAndInvertedCullingCutWhatTheyShould) {
    Open();
    Unlit("Above", MeshBuilder::Box({0.6f, 0.6f, 0.6f}), Color::Red(), {0, 1, 6});
    Unlit("Below", MeshBuilder::Box({0.6f, 0.6f, 0.6f}), Color::Green(), {0, -1, 6});
    Unlit("Floor", MeshBuilder::Plane(1, 1, 1, 1), Color::Blue(), {2, -1, 6});  // faces up, seen from above
    Camera* cam = OffscreenCamera({0, 0, 0}, {0, 0, 1});
    const Vector3 above = cam->WorldToScreenPoint({0, 1, 6}), below = cam->WorldToScreenPoint({0, -1, 6});
    const Vector3 floor = cam->WorldToScreenPoint({2, -1, 6});

    auto img = Capture(*cam);
    EXPECT_TRUE(Near(At(*img, above), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(At(*img, below), {0, 255, 0}, 2));
    EXPECT_TRUE(Near(At(*img, floor), {0, 0, 255}, 2));

    // Keep y >= 0 only (camera space equals world space here).
    cam->SetProjectionMatrix(cam->CalculateObliqueMatrix({0, 1, 0, 0}));
    img = Capture(*cam);
    EXPECT_TRUE(Near(At(*img, above), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(At(*img, below), {0, 0, 0}, 0));
    cam->ResetProjectionMatrix();

    // Mirrored culling hides the floor's front face.
    renderer->SetInvertCulling(true);
    img = Capture(*cam);
    renderer->SetInvertCulling(false);
    EXPECT_TRUE(Near(At(*img, floor), {0, 0, 0}, 0));
}

TEST_F(GpuTest, TheDepthReadingSeaShowsWhatLiesBelowIt) {
    Open();
    auto sea = Material::Create("QVA Shaders/QVAWaterDepthTrans");
    sea->SetColor("_WaterColor", {0.2f, 0.8f, 1.0f, 1});
    sea->SetColor("_FoamColor", {1, 1, 1, 0});  // no foam: only the depth fade shows
    sea->SetFloat("_DepthFade", 1.5f);          // 0.2 m of water lets ~87 % of the floor through
    GameObject* seaObj = scene.CreateObject("Sea");
    seaObj->AddComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Plane(20, 20, 2, 2));
    seaObj->AddComponent<MeshRenderer>()->SetSharedMaterial(sea);
    Unlit("Floor", MeshBuilder::Plane(20, 20, 1, 1), Color::Black(), {0, -0.2f, 0});
    Camera* cam = OffscreenCamera({0, 3, -5}, {0, 0, 0});
    const Vector3 mid = cam->WorldToScreenPoint({0, 0, 0});
    auto luminance = [](Rgb c) { return c.r + c.g + c.b; };

    const int opaque = luminance(At(*Capture(*cam), mid));
    cam->SetDepthTextureMode(DepthTextureMode::Depth);
    const int faded = luminance(At(*Capture(*cam), mid));
    EXPECT_GT(opaque, 150);
    EXPECT_LT(faded * 3, opaque) << "opaque " << opaque << " faded " << faded;
}

TEST_F(GpuTest, ParticlesShowAsSoftSquaresOnTheLayersTheCameraSees) {
    Open();
    constexpr int cSprayLayer = 5;
    auto particles = [&](const char* name, int layer, Color c, float size, std::vector<Vector3> at) {
        GameObject* o = scene.CreateObject(name);
        o->SetLayer(layer);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetSimulationSpace(ParticleSpace::World);
        std::vector<Particle> list;
        for (Vector3 p : at) {
            Particle q;
            q.position = p;
            q.size = size;
            q.color = c;
            q.remainingLifetime = q.startLifetime = 5.0f;
            list.push_back(q);
        }
        ps->SetParticles(list);
        return ps;
    };
    // A few large red ones stacked at one point (default sprite), one more behind a green box, and a
    // white one showing a blue texture.
    const Vector3 cluster{-1.2f, 0.6f, 0}, hidden{1.2f, -0.8f, 0}, textured{1.2f, 0.8f, 0};
    const float size = 1.2f;  // metres
    particles("Spray", cSprayLayer, Color::Red(), size,
              {cluster, cluster + Vector3(0, 0, 0.1f), cluster + Vector3(0, 0, 0.2f), hidden});
    Texture blue(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) blue.SetPixel(x, y, Color::Blue());
    blue.Apply();
    particles("Textured", 0, Color::White(), 1.0f, {textured})->SetBillboardTexture(&blue);
    const Vector3 eye{0, 0, -6};
    Unlit("Box", MeshBuilder::Box({0.5f, 0.5f, 0.5f}), Color::Green(), eye + (hidden - eye) * 0.75f);
    Camera* cam = OffscreenCamera(eye, {0, 0, 0});

    auto img = Capture(*cam);
    EXPECT_TRUE(Near(At(*img, cam->WorldToScreenPoint(cluster)), {255, 0, 0}, 4));
    // The square's corner lies outside the round sprite.
    EXPECT_TRUE(
        Near(At(*img, cam->WorldToScreenPoint(cluster + Vector3(0.45f, 0.45f, 0) * size)), {0, 0, 0}, 2));
    EXPECT_TRUE(Near(At(*img, cam->WorldToScreenPoint(textured)), {0, 0, 255}, 3));
    EXPECT_TRUE(Near(At(*img, cam->WorldToScreenPoint(hidden)), {0, 255, 0}, 2));  // depth-tested

    cam->SetCullingMask(~(1 << cSprayLayer));
    img = Capture(*cam);
    EXPECT_TRUE(Near(At(*img, cam->WorldToScreenPoint(cluster)), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(At(*img, cam->WorldToScreenPoint(textured)), {0, 0, 255}, 3));
}

TEST_F(GpuTest, ScreenshotsSaveTheDrawnFrame) {
    Open();
    GameObject* o = scene.CreateObject("Main");
    Camera* cam = o->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
    DrawList2D overlay;
    const Vector2 corners[4] = {{10, 10}, {10, 30}, {30, 30}, {30, 10}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    overlay.AddQuad(nullptr, corners, uvs, Color(1, 1, 0, 1));
    renderer->SubmitOverlay(overlay);
    const std::string path = std::string(KS_BINARY_DIR) + "/gpu_screenshot.png";
    std::remove(path.c_str());
    renderer->RequestScreenshot(path);
    renderer->RenderFrame();
    const auto shot = TextureIO::LoadPng(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), window->DrawableWidth());
    EXPECT_EQ(shot->Height(), window->DrawableHeight());
    EXPECT_TRUE(Near(At(*shot, shot->Width() / 2, shot->Height() / 2), {51, 102, 153}, 1));
    EXPECT_TRUE(Near(At(*shot, 20, 20), {255, 255, 0}, 1));  // y up from the bottom, as drawn
    std::remove(path.c_str());
}

TEST_F(GpuTest, ADomeBehindEverythingCoversTheSkyAsIfPaintedOverIt) {
    Open();
    auto sky = Material::Create("Skybox/Gradient");
    for (const char* band : {"_SkyColor", "_HorizonColor", "_GroundColor"})
        sky->SetColor(band, Color::Blue());
    RenderSettings::SetSkybox(sky);
    // A dome piece over the left of the view, centred on the camera and pushed to the far plane.
    auto piece = std::make_shared<Mesh>();
    piece->SetVertices({{-3, -2, 3}, {0, -2, 3}, {0, 2, 3}, {-3, 2, 3}});
    piece->SetTriangles({0, 1, 2, 0, 2, 3});
    piece->RecalculateBounds();
    auto dome = Material::Create("QVA Shaders/QVASkyDome");
    dome->SetColor("_Tint", {1, 1, 0, 1});
    GameObject* domeObj = scene.CreateObject("Dome");
    domeObj->AddComponent<MeshFilter>()->SetSharedMesh(piece);
    domeObj->AddComponent<MeshRenderer>()->SetSharedMaterial(dome);
    Unlit("Box", MeshBuilder::Box({0.5f, 0.5f, 0.5f}), Color::Red(), {-0.5f, 0, 5});
    GameObject* o = scene.CreateObject("Main");
    Camera* cam = o->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::Skybox);
    renderer->RenderFrame(false);
    Texture shot(1, 1);
    ASSERT_TRUE(renderer->ReadScreenPixels(shot));
    // The box in front of the dome, the dome over the sky, the sky where nothing else is.
    EXPECT_TRUE(Near(At(shot, cam->WorldToScreenPoint({-0.5f, 0, 4.75f})), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(At(shot, cam->WorldToScreenPoint({-1.5f, 1, 3})), {255, 255, 0}, 2));
    EXPECT_TRUE(Near(At(shot, cam->WorldToScreenPoint({1.5f, 1, 3})), {0, 0, 255}, 2));
}

TEST_F(GpuTest, TheDomeShowsItsPictureFromTheHorizonRowToTheZenithRow) {
    Open();
    // A two-row picture that wraps around: its rows must not blend into each other where the dome
    // meets the horizon (v = 0) and the zenith (v = 1).
    auto picture = std::make_shared<Texture>(1, 2);
    picture->SetPixel(0, 0, Color::Red());
    picture->SetPixel(0, 1, Color::Blue());
    picture->Apply();
    auto piece = std::make_shared<Mesh>();
    piece->SetVertices({{-1, -1, 3}, {1, -1, 3}, {1, 1, 3}, {-1, 1, 3}});
    piece->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    piece->SetTriangles({0, 1, 2, 0, 2, 3});
    piece->RecalculateBounds();
    auto dome = Material::Create("QVA Shaders/QVASkyDome");
    dome->SetTexture("_MainTex", picture);
    GameObject* domeObj = scene.CreateObject("Dome");
    domeObj->AddComponent<MeshFilter>()->SetSharedMesh(piece);
    domeObj->AddComponent<MeshRenderer>()->SetSharedMaterial(dome);
    GameObject* o = scene.CreateObject("Main");
    Camera* cam = o->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    renderer->RenderFrame(false);
    Texture shot(1, 1);
    ASSERT_TRUE(renderer->ReadScreenPixels(shot));
    EXPECT_TRUE(Near(At(shot, cam->WorldToScreenPoint({0, -0.95f, 3})), {255, 0, 0}, 20));
    EXPECT_TRUE(Near(At(shot, cam->WorldToScreenPoint({0, 0.95f, 3})), {0, 0, 255}, 20));
}

TEST_F(GpuTest, MaterialValuesReachUniformsOfEveryFloatWidth) {
    // A colour or vector property may be declared with fewer floats than it carries.
    static const Shader* shader = [] {
        ShaderDesc d;
        d.name = "Test/EveryFloatWidth";
        d.properties = {{"_TintRgb", ShaderPropertyType::Color, {0, 0, 0, 1}},
                        {"_Blue", ShaderPropertyType::Vector, {0, 0, 0, 0}},
                        {"_Half", ShaderPropertyType::Float, {0, 0, 0, 0}}};
        d.vertexSource = "void main() { gl_Position = uProj * (uView * (uModel * vec4(aPosition, 1.0))); }";
        d.fragmentSource =
            "uniform vec3 _TintRgb;\nuniform vec2 _Blue;\nuniform float _Half;\n"
            "void main() { fragColor = vec4(_TintRgb.r * _Half, _TintRgb.g, _Blue.y, 1.0); }";
        return Shader::Register(std::move(d));
    }();
    Open();
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_TintRgb", Color(1, 0.5f, 0, 1));
    m->SetVector("_Blue", {0, 1, 0, 0});
    m->SetFloat("_Half", 0.5f);
    GameObject* o = scene.CreateObject("Quad");
    o->GetTransform().SetPosition({0, 0, 0});
    o->AddComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Box({1, 1, 1}));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    Camera* cam = OffscreenCamera({0, 0, -5}, {0, 0, 0});
    const auto shot = Capture(*cam);
    EXPECT_TRUE(Near(At(*shot, cam->WorldToScreenPoint({0, 0, 0})), {128, 128, 255}, 2));
}

TEST_F(GpuTest, WhereNoCameraDrawsTheFrameStartsBlack) {
    Open();
    GameObject* o = scene.CreateObject("Main");
    Camera* cam = o->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Blue());
    renderer->RenderFrame(false);
    // Then the camera draws only the left half: last frame's blue must not stay on the right.
    cam->SetViewportRect({0, 0, 0.5f, 1});
    renderer->RenderFrame(false);
    Texture shot(1, 1);
    ASSERT_TRUE(renderer->ReadScreenPixels(shot));
    const int w = shot.Width(), h = shot.Height();
    EXPECT_TRUE(Near(At(shot, w / 4, h / 2), {0, 0, 255}, 1));
    EXPECT_TRUE(Near(At(shot, 3 * w / 4, h / 2), {0, 0, 0}, 0));
}

TEST_F(GpuTest, OpaqueInterfaceHidesTheSceneAndTheRestIsDrawnFresh) {
    Open();
    GameObject* o = scene.CreateObject("Main");
    Camera* cam = o->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Red());
    renderer->RenderFrame(false);
    // A panel over the left up to an edge between pixels: the column right of it shows this frame's
    // scene, not the last frame's.
    cam->SetBackgroundColor(Color::Blue());
    DrawList2D overlay;
    const Vector2 corners[4] = {{-1, -1}, {-1, 241}, {100.5f, 241}, {100.5f, -1}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    overlay.AddQuad(nullptr, corners, uvs, Color::Green());
    renderer->SubmitOverlay(overlay);
    renderer->RenderFrame(false);
    Texture shot(1, 1);
    ASSERT_TRUE(renderer->ReadScreenPixels(shot));
    EXPECT_TRUE(Near(At(shot, 99, 120), {0, 255, 0}, 1));
    for (int x : {100, 101, 104, 319}) EXPECT_TRUE(Near(At(shot, x, 120), {0, 0, 255}, 1)) << x;
}

TEST_F(GpuTest, FogTintsWhatLiesFarOnlyWhileItIsOn) {
    Open();
    Unlit("Red", MeshBuilder::Box({1, 1, 1}), Color::Red(), {0, 0, 10});
    Camera* cam = OffscreenCamera({0, 0, 0}, {0, 0, 10});
    RenderSettings::SetFogColor(Color::Blue());
    RenderSettings::SetFogDistances(0.0f, 10.0f);
    // The box's near face lies 9.5 m away at the middle of the view: 95 % fog, 5 % red.
    const Vector3 face{0, 0, 9.5f};
    RenderSettings::SetFog(true);
    const auto foggy = Capture(*cam);
    EXPECT_TRUE(Near(At(*foggy, cam->WorldToScreenPoint(face)), {13, 0, 242}, 3));
    RenderSettings::SetFog(false);
    const auto clear = Capture(*cam);
    EXPECT_TRUE(Near(At(*clear, cam->WorldToScreenPoint(face)), {255, 0, 0}, 1));
}

TEST_F(GpuTest, AFrameClearsEachBufferOnceAndNoColourUnderASky) {
    Open();
    auto sky = Material::Create("Skybox/Gradient");
    for (const char* band : {"_SkyColor", "_HorizonColor", "_GroundColor"})
        sky->SetColor(band, Color::Blue());
    RenderSettings::SetSkybox(sky);
    GameObject* o = scene.CreateObject("Main");
    Camera* cam = o->AddComponent<Camera>();
    cam->SetBackgroundColor(Color::Red());
    constexpr long long cScreen = 320 * 240;  // pixels; depth and its stencil count as one buffer
    const struct {
        const char* what;
        CameraClearFlags flags;
        Rect viewport;
        long long cleared;
    } cases[] = {
        {"solid colour", CameraClearFlags::SolidColor, {0, 0, 1, 1}, 2 * cScreen},
        {"sky box", CameraClearFlags::Skybox, {0, 0, 1, 1}, cScreen},
        {"depth only", CameraClearFlags::Depth, {0, 0, 1, 1}, cScreen},
        // The frame's clear of the whole screen first, as the camera leaves half of it.
        {"solid colour on the left half", CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, 3 * cScreen},
    };
    for (const auto& c : cases) {
        cam->SetClearFlags(c.flags);
        cam->SetViewportRect(c.viewport);
        renderer->RenderFrame(false);
        EXPECT_EQ(renderer->LastFrameStats().pixelsCleared, c.cleared) << c.what;
        if (c.flags != CameraClearFlags::Skybox) continue;
        // The sky covers what the red frame before left, uncleared.
        Texture shot(1, 1);
        ASSERT_TRUE(renderer->ReadScreenPixels(shot));
        for (int x : {0, 160, 319}) EXPECT_TRUE(Near(At(shot, x, 120), {0, 0, 255}, 1)) << x;
    }
}

TEST_F(GpuTest, CountedFramesGiveTheirFragmentsAndSamples) {
    Open();
    GameObject* o = scene.CreateObject("Main");
    o->GetTransform().SetPosition({0, 0, -5});
    Camera* cam = o->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    // A box far wider than the view fills the screen with one face.
    Unlit("Wall", MeshBuilder::Box({100, 100, 1}), Color::Red(), {0, 0, 5});
    if (!renderer->SetGpuCounting(true)) GTEST_SKIP() << "this GL offers no pipeline statistics";
    renderer->RenderFrame(false);
    const RenderStats counted = renderer->LastFrameStats();
    renderer->SetGpuCounting(false);
    renderer->RenderFrame(false);
    constexpr long long cScreen = 320 * 240;
    // Each pixel once, and more along the diagonal the face's two triangles share: the rasteriser
    // shades a block of pixels whole wherever a triangle touches it.
    EXPECT_GE(counted.fragments, cScreen);
    EXPECT_LE(counted.fragments, cScreen + cScreen / 10);
    EXPECT_EQ(counted.samplesPassed, cScreen);
    EXPECT_EQ(renderer->LastFrameStats().fragments, -1) << "counts only while asked for";
}

TEST_F(GpuTest, RenderDemoWindowShowsTheSceneAtItsKnownPixels) {
    constexpr int cWidth = 640, cHeight = 360;
    const std::string exe = std::string(KS_BINARY_DIR) + "/app/renderdemo/renderdemo";
    const std::string shotPath = std::string(KS_BINARY_DIR) + "/renderdemo_smoke.png";
    std::remove(shotPath.c_str());
    // Under the sanitizers the child's leak check stops the world while the GL driver's threads
    // exit, and its tracer crashes now and then on a busy machine; leaks are checked in process.
    const std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" + exe +
                            "' --frames 6 --width " + std::to_string(cWidth) + " --height " +
                            std::to_string(cHeight) + " --screenshot '" + shotPath + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto shot = TextureIO::LoadPng(shotPath);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), cWidth);
    ASSERT_EQ(shot->Height(), cHeight);
    const Texture& img = *shot;

    // Where the scene's objects land, from the same scene on the null renderer.
    Scene headless;
    auto nullRenderer = Renderer::CreateNull(cWidth, cHeight);
    const RenderDemo demo = BuildRenderDemo(headless);
    const Camera& cam = *demo.camera;

    // Overlay: exact colours at fixed pixels.
    const Rect panel = RenderDemo::cPanelRect, glyph = RenderDemo::cGlyphRect, clip = RenderDemo::cClipRect;
    EXPECT_TRUE(Near(At(img, static_cast<int>(panel.XMax() - 20), static_cast<int>(panel.Center().y)),
                     Bytes(RenderDemo::cPanelColor), 2));
    EXPECT_TRUE(Near(At(img, static_cast<int>(glyph.Center().x), static_cast<int>(glyph.Center().y)),
                     Bytes(RenderDemo::cGlyphColor), 2));
    EXPECT_TRUE(Near(At(img, static_cast<int>(glyph.XMin() + 2), static_cast<int>(glyph.YMin() + 2)),
                     Bytes(RenderDemo::cPanelColor), 2));  // the mask's clear corner
    EXPECT_TRUE(Near(At(img, static_cast<int>(clip.Center().x), static_cast<int>(clip.Center().y)),
                     Bytes(RenderDemo::cClipColor), 2));
    const Rgb cut = At(img, static_cast<int>(clip.XMax() + 25), static_cast<int>(clip.Center().y));
    EXPECT_FALSE(Near(cut, Bytes(RenderDemo::cClipColor), 40)) << "the clipped half was drawn";

    // The lit box shows green.
    const Rgb box = At(img, cam.WorldToScreenPoint(demo.litBox->GetTransform().Position()));
    EXPECT_GT(box.g, box.r + 40);
    EXPECT_GT(box.g, box.b + 40);
    // The glass lets the sky through at half strength.
    const Vector3 glassAt = demo.glass->GetTransform().Position();
    const Rgb glass = At(img, cam.WorldToScreenPoint(glassAt));
    const Rgb skyBeside = At(img, cam.WorldToScreenPoint(glassAt + Vector3(1.3f, 0, 0)));
    const Rgb red = Bytes(RenderDemo::cGlassColor);
    const float a = RenderDemo::cGlassOpacity;
    EXPECT_TRUE(Near(glass,
                     {static_cast<int>(red.r * a + skyBeside.r * (1 - a)),
                      static_cast<int>(red.g * a + skyBeside.g * (1 - a)),
                      static_cast<int>(red.b * a + skyBeside.b * (1 - a))},
                     14));
    // Sky above, blue sea below, and the box mirrored in it.
    const Rgb sky = At(img, cWidth / 2, cHeight - 4);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.r + sky.g + sky.b, 360);
    const Rgb sea = At(img, cam.WorldToScreenPoint({-8, 0, 6}));
    EXPECT_GT(sea.b, sea.r + 40);
    const Vector3 boxPos = demo.litBox->GetTransform().Position();
    const Vector3 mirrored = cam.WorldToScreenPoint({boxPos.x, -boxPos.y, boxPos.z});
    const Rgb reflection = At(img, mirrored);
    const Rgb plainSea = At(img, Vector3(mirrored.x - 120, mirrored.y, 0));
    EXPECT_GT(reflection.g - reflection.b, plainSea.g - plainSea.b + 20)
        << "reflection (" << reflection.r << "," << reflection.g << "," << reflection.b << ") sea ("
        << plainSea.r << "," << plainSea.g << "," << plainSea.b << ")";

    // Not blank: a real picture has many colours.
    std::set<int> colours;
    for (int y = 0; y < cHeight; y += 2)
        for (int x = 0; x < cWidth; x += 2) {
            const Rgb c = At(img, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 200u);
    std::remove(shotPath.c_str());
}

}  // namespace
