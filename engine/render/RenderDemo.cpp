/*
 * Builds a small test scene and the 2D overlay drawn over it. BuildRenderDemo sets the shared sky
 * and ambient colours, fills the scene with objects and returns plain pointers to some of them,
 * plus the glyph texture that BuildOverlay later puts in the draw list. The sea carries a
 * component that scrolls its waves each frame and, when the renderer announces that a camera is
 * about to draw it, first renders a mirrored view into a texture. That nested render borrows
 * renderer-wide and quality-wide state, so the order of setting, rendering and restoring matters.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// The sea is put on this layer and the reflection camera masks it out: 1 << 4 is 16, so every bit
// but that one stays set.
constexpr int cWaterLayer = 4;
constexpr int cReflectionSize = 256;       // pixels, square
constexpr float cClipPlaneOffset = 0.07f;  // metres above the sea where the reflection is cut

// A planar reflection of the scene in the sea, made just before a camera draws the sea: the way
// the game's own sea does it, kept small for the demo.
class DemoSeaReflection : public Component {
protected:
    // Turns the wave speed and scale into the two vectors the water material reads. The second
    // pair of scales is smaller than the first, so the two wave layers move at different rates.
    void OnFrame() override {
        auto* r = GetGameObject().GetComponent<MeshRenderer>();
        if (!r || !r->SharedMaterial()) return;
        const std::shared_ptr<Material> m = r->GetMaterial();
        const Vector4 speed = m->GetVector("WaveSpeed");
        const float s = m->GetFloat("_WaveScale");
        const Vector4 scale4(s, s, 0.4f * s, 0.45f * s);
        const double t = Time::TimeSinceSceneLoad() / 20.0;
        Vector4 offset;
        // The product is kept in double and reduced to [-0.5, 0.5] before the cast, so the offset
        // stays precise however long the scene runs: 3.7 becomes -0.3, four whole turns away.
        for (int k = 0; k < 4; ++k)
            offset[k] = static_cast<float>(std::remainder(t * speed[k] * scale4[k], 1.0));
        m->SetVector("_WaveOffset", offset);
        m->SetVector("_WaveScale4", scale4);
    }

    // Called by the renderer after culling but before it collects draws, so the texture and
    // keywords set here already count for the pass of `cam`. The texture and camera are made on
    // the first call and kept for later ones.
    void OnWillRender(Camera& cam) override {
        static bool sInside = false;  // the reflection camera's own render must not recurse
        auto* r = GetGameObject().GetComponent<MeshRenderer>();
        Renderer* renderer = Renderer::Current();
        if (sInside || !r || !r->SharedMaterial() || !renderer) return;
        sInside = true;
        if (!mTexture) {
            mTexture = std::make_shared<RenderTexture>(cReflectionSize, cReflectionSize, 16);
            mTexture->SetName("__DemoReflection");
        }
        if (!mCamera) {
            GameObject* o = GetGameObject().GetScene().CreateObject("Demo Reflection Camera");
            mCamera = Ref<Camera>(o->AddComponent<Camera>());
            // A disabled camera is passed over when the frame gathers its cameras, so it draws
            // only through the Render call below.
            mCamera->SetEnabled(false);  // renders only on demand
        }
        Camera& rc = *mCamera;
        rc.SetClearFlags(cam.ClearFlags());
        rc.SetBackgroundColor(cam.BackgroundColor());
        rc.SetNearClipPlane(cam.NearClipPlane());
        rc.SetFarClipPlane(cam.FarClipPlane());
        rc.SetFieldOfView(cam.FieldOfView());
        rc.SetAspect(cam.Aspect());

        // The mirror plane is n.x + d = 0, raised by the clip offset. With the sea at height 0
        // facing up, d is -0.07 and the matrix maps y to 0.14 - y, so a point at 1 lands at -0.86.
        const Vector3 p = GetTransform().Position();
        const Vector3 n = GetTransform().Up();
        const float d = -Vector3::Dot(n, p) - cClipPlaneOffset;
        Matrix4x4 reflect;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) reflect(i, j) = (i == j ? 1.0f : 0.0f) - 2.0f * n[i] * n[j];
            reflect(i, 3) = -2.0f * d * n[i];
        }
        // World points are mirrored first and then viewed by the original camera. The view is read
        // back afterwards because the clip plane must be in this mirrored camera space.
        rc.SetWorldToCameraMatrix(cam.WorldToCameraMatrix() * reflect);
        const Matrix4x4 view = rc.WorldToCameraMatrix();
        // The point lies on the mirror plane and so stays put, while the normal comes out flipped,
        // towards the side where the mirrored scene now lies. The oblique projection cuts along
        // this plane, keeping things below the sea out of the reflection.
        const Vector3 cp = view.MultiplyPoint3x4(p + n * cClipPlaneOffset);
        const Vector3 cn = view.MultiplyVector(n).Normalized();
        rc.SetProjectionMatrix(cam.CalculateObliqueMatrix(Vector4(cn, -Vector3::Dot(cp, cn))));
        rc.SetCullingMask(~(1 << cWaterLayer));
        rc.SetTargetTexture(mTexture);

        // Zero selects the cheap per-vertex lighting. The pass copies this count and the culling
        // flag while rendering, so both must be set before Render and put back after it, or the
        // main camera's pass would inherit them.
        const int pixelLights = QualitySettings::PixelLightCount();
        QualitySettings::SetPixelLightCount(0);
        // Mirroring reverses the winding of triangles; without the inversion the reflection would
        // show back faces.
        renderer->SetInvertCulling(true);
        rc.Render();
        renderer->SetInvertCulling(false);
        QualitySettings::SetPixelLightCount(pixelLights);

        for (const auto& m : r->GetMaterials()) m->SetTexture("_ReflectionTex", mTexture);
        Shader::EnableKeyword("WATER_REFLECTIVE");
        Shader::DisableKeyword("WATER_SIMPLE");
        sInside = false;
    }

    // The reflection camera sits on its own scene object, so it has to be destroyed explicitly.
    // With both members cleared, the next OnWillRender makes them afresh.
    void OnDisable() override {
        if (Camera* c = mCamera.Get()) GetGameObject().GetScene().DestroyImmediate(&c->GetGameObject());
        mCamera.Reset();
        mTexture.reset();
    }

private:
    Ref<Camera> mCamera;
    std::shared_ptr<RenderTexture> mTexture;
};

// Sets only the position; rotation, layer and further components are left to the caller.
GameObject* MeshObject(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> mat, Vector3 position) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return o;
}

// Colour is white throughout and only alpha varies: 45 of the 81 texels are opaque, leaving a
// clear 3 x 3 block in each corner. Point filtering keeps the edges hard when the glyph is
// stretched to 32 pixels.
std::shared_ptr<Texture> PlusGlyph() {
    // 9 x 9 texels: the middle three rows and columns opaque.
    auto t = std::make_shared<Texture>(9, 9);
    t->SetFilter(TextureFilter::Point);
    t->SetWrap(TextureWrap::Clamp);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool on = (x >= 3 && x < 6) || (y >= 3 && y < 6);
            t->SetPixel(x, y, Color(1, 1, 1, on ? 1.0f : 0.0f));
        }
    t->Apply();
    return t;
}

// Corners run bottom left, top left, top right, bottom right, and the texture coordinates must
// follow the same order to keep the image upright with y up.
void Quad(DrawList2D& list, const Texture* tex, Rect r, Color c, Draw2DMode mode) {
    const Vector2 corners[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    list.AddQuad(tex, corners, uvs, c, mode);
}

}  // namespace

// The sky and ambient colours go into static settings, so they outlive the scene until they are
// set again or RenderSettings::Reset is called.
RenderDemo BuildRenderDemo(Scene& scene) {
    RenderDemo demo;
    auto sky = Material::Create("Skybox/Gradient");
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientSkyColor({0.42f, 0.5f, 0.62f, 1});
    RenderSettings::SetAmbientEquatorColor({0.36f, 0.38f, 0.4f, 1});
    RenderSettings::SetAmbientGroundColor({0.22f, 0.2f, 0.18f, 1});

    // Not registered with SetSun: it serves as the sun by being the first active, enabled light.
    // Its red channel reaches the shaders as 1.0 * 0.9 = 0.9.
    GameObject* sun = scene.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetColor({1.0f, 0.96f, 0.88f, 1});
    light->SetIntensity(0.9f);

    GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->GetTransform().SetPosition({0, 3, -10});
    camObj->GetTransform().LookAt({0, 1, 0});
    demo.camera = camObj->AddComponent<Camera>();
    demo.camera->SetFieldOfView(60);
    demo.camera->SetFarClipPlane(500);
    // Makes the renderer ask the backend for a depth texture from the opaque draws in this
    // camera's pass.
    demo.camera->SetDepthTextureMode(DepthTextureMode::Depth);

    auto seaMat = Material::Create("QVA Shaders/QVAWaterDepthTrans");
    seaMat->SetColor("_WaterColor", {0.1f, 0.35f, 0.55f, 1});
    demo.sea = MeshObject(scene, "Sea", MeshBuilder::Plane(400, 400, 40, 40), seaMat, {0, 0, 0});
    demo.sea->SetLayer(cWaterLayer);
    demo.sea->AddComponent<DemoSeaReflection>();

    auto boxMat = Material::Create("QVA Shaders/QVADiffuse");
    boxMat->SetColor("_Color", RenderDemo::cLitBoxColor);
    demo.litBox = MeshObject(scene, "Lit Box", MeshBuilder::Box({2, 2, 2}), boxMat, {-2.5f, 1.2f, 2});
    demo.litBox->GetTransform().SetEulerAngles({0, 30, 0});

    auto sphereMat = Material::Create("QVA Shaders/QVADiffuse");
    sphereMat->SetColor("_Color", {0.95f, 0.55f, 0.15f, 1});
    demo.sphere = MeshObject(scene, "Sphere", MeshBuilder::Sphere(0.8f, 32, 20), sphereMat, {1.5f, 0.6f, 4});

    auto glassMat = Material::Create("QVA Shaders/QVATransparentTexture");
    glassMat->SetColor("_Color", RenderDemo::cGlassColor);
    glassMat->SetFloat("_Opacity", RenderDemo::cGlassOpacity);
    demo.glass = MeshObject(scene, "Glass", MeshBuilder::Box({1.6f, 1.6f, 0.1f}), glassMat, {3.2f, 3.2f, 0});

    GameObject* line = scene.CreateObject("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->SetPositions({{1.5f, 1.4f, 4}, {3.0f, 4.0f, 7}, {5.0f, 6.5f, 9}});
    lr->SetWidth(0.08f, 0.04f);
    lr->SetColors({1, 1, 0.2f, 1}, {1, 1, 1, 0.6f});

    // A thin plume of spray rising from the sphere, clear of every pixel the smoke tests check.
    demo.spray = scene.CreateObject("Spray");
    demo.spray->GetTransform().SetPosition({1.5f, 1.5f, 4});
    demo.spray->GetTransform().SetEulerAngles({-90, 0, 0});  // emits along +z: turned to rise
    auto* ps = demo.spray->AddComponent<ParticleSystem>();
    ps->SetSimulationSpace(ParticleSpace::World);
    // A fixed seed and a fixed head start give the plume a repeatable beginning. Two seconds is
    // one full lifetime, so at 12 per second about 24 particles are alive.
    ps->SetRandomSeed(7);
    ps->SetStartLifetime(2.0f);  // s: the plume stands about 1.2 m tall
    ps->SetStartSpeed(0.6f);     // m/s
    ps->SetStartSize(0.3f);      // m
    ps->SetStartColor({1, 1, 1, 0.7f});
    ps->SetConeAngle(10);             // degrees
    ps->SetShapeRadius(0.1f);         // m
    ps->SetEmissionRate(12);          // per second
    ps->Simulate(2.0f, false, true);  // already flowing in the first frame
    ps->Play(false);

    demo.glyph = PlusGlyph();
    return demo;
}

// Panel first, so that the glyph lands on top of it. The glyph is passed as a plain pointer, so
// this demo must stay alive until the list has been drawn.
void RenderDemo::BuildOverlay(DrawList2D& list) const {
    list.Clear();
    Quad(list, nullptr, cPanelRect, cPanelColor, Draw2DMode::Textured);
    Quad(list, glyph.get(), cGlyphRect, cGlyphColor, Draw2DMode::AlphaMask);
    // Built by hand because the clip rectangle belongs to the batch. The quad spans x 200 to 300
    // and the clip ends at 250, so 50 pixels of its width show.
    DrawBatch2D clipped;
    clipped.clip = true;
    clipped.clipRect = cClipRect;
    const Rect q = cClippedQuadRect;
    const Vector2 uv{0, 0};
    const Vector2 c[4] = {
        {q.XMin(), q.YMin()}, {q.XMin(), q.YMax()}, {q.XMax(), q.YMax()}, {q.XMax(), q.YMin()}};
    // Two triangles sharing the diagonal from bottom left to top right; one texture coordinate
    // serves all corners since the batch is a flat colour.
    for (int i : {0, 1, 2, 0, 2, 3}) clipped.vertices.push_back({c[i], uv, cClipColor});
    list.batches.push_back(std::move(clipped));
}

}  // namespace eng
