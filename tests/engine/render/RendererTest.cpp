// The renderer's frame on the null backend: camera order, culling, callbacks before drawing,
// nested on-demand renders, sorting, static batching, the overlay, the loop hook and drawing only the
// frames a screenshot is asked of.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Each test gets a fresh scene and null renderer with recording on, fills the scene through
// AddCamera and AddBox, renders, then reads names with DrawnBy and counts from the frame's stats.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer->SetRecording(true);
        opaque = Material::Create("QVA Shaders/QVADiffuse");
        transparent = Material::Create("QVA Shaders/QVATransparentTexture");
    }
    // These settings are static and outlive the fixture. Without the reset, a sun set by one test
    // would still be set in the next, after its scene is gone.
    void TearDown() override { RenderSettings::Reset(); }

    Camera* AddCamera(const char* name, float depth, Vector3 pos = {0, 0, -10}) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(pos);
        Camera* c = o->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    }
    // A null material means the opaque one, so a box without any material has to have it taken
    // away afterwards. The mesh is shared by all the boxes.
    GameObject* AddBox(const char* name, Vector3 pos, std::shared_ptr<Material> mat = nullptr,
                       int layer = 0) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(pos);
        o->SetLayer(layer);
        o->AddComponent<MeshFilter>()->SetSharedMesh(box);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(mat ? mat : opaque);
        return o;
    }
    // Returns a copy, so the names stay valid after the next frame. An empty list means either
    // that the camera has no record or that it drew nothing.
    std::vector<std::string> DrawnBy(const std::string& camera) const {
        for (const RenderRecord& r : renderer->Records())
            if (r.camera == camera) return r.objects;
        return {};
    }

    // Members are destroyed in reverse order, so the renderer goes before the scene it was
    // drawing.
    Scene scene;
    std::unique_ptr<Renderer> renderer = Renderer::CreateNull(640, 480);
    std::shared_ptr<Mesh> box = MeshBuilder::Box();
    std::shared_ptr<Material> opaque, transparent;
};

// Calls back, renders another camera from inside the callback (as the sea's reflection does).
class Reflector : public Component {
public:
    Camera* other = nullptr;
    std::vector<std::string> seenBy;
    // True while the nested render runs. If the other camera sees this object too, the callback
    // comes again from within, and this stops it from recursing without end.
    bool inside = false;

protected:
    void OnWillRender(Camera& cam) override {
        // Noted before the early return, so a nested call would show up in the list as well.
        seenBy.push_back(cam.GetGameObject().Name());
        EXPECT_EQ(Camera::Current(), &cam);
        if (inside || !other) return;
        inside = true;
        // Light count and inverted culling are shared by all renders, so both are put back before
        // returning. Otherwise the outer camera, which draws after its callbacks, would draw
        // mirrored and without pixel lights.
        const int lights = QualitySettings::PixelLightCount();
        QualitySettings::SetPixelLightCount(0);
        Renderer::Current()->SetInvertCulling(true);
        other->Render();
        Renderer::Current()->SetInvertCulling(false);
        QualitySettings::SetPixelLightCount(lights);
        inside = false;
    }
};

// The cameras are made with depths 5, -1 and 0 and must draw as -1, 0, 5. The disabled one has the
// lowest depth, so it would come first if its flag were ignored.
TEST_F(RendererTest, CamerasDrawInDepthOrderAndDisabledOnesWait) {
    AddCamera("Bar", 5);
    AddCamera("Main", -1);
    AddCamera("Middle", 0);
    Camera* off = AddCamera("Off", -5);
    off->SetEnabled(false);
    AddBox("Box", {0, 0, 0});
    renderer->RenderFrame();
    std::vector<std::string> order;
    for (const RenderRecord& r : renderer->Records()) order.push_back(r.camera);
    EXPECT_EQ(order, (std::vector<std::string>{"Main", "Middle", "Bar"}));
    EXPECT_EQ(renderer->LastFrameStats().cameras, 3);

    // On demand, a disabled camera renders once into its target.
    auto target = std::make_shared<RenderTexture>(64, 64);
    target->SetName("Target");
    off->SetTargetTexture(target);
    off->Render();
    // A render on demand adds its record to those of the last frame: 3 + 1 = 4.
    ASSERT_EQ(renderer->Records().size(), 4u);
    EXPECT_EQ(renderer->Records().back().camera, "Off");
    EXPECT_EQ(renderer->Records().back().target, "Target");
    EXPECT_EQ(renderer->Records().back().objects, std::vector<std::string>{"Box"});
}

TEST_F(RendererTest, LayersEnableFlagsAndTheFrustumDecideWhatIsDrawn) {
    Camera* cam = AddCamera("Main", 0);
    // Clears bit 4 alone, so the camera sees every layer but the one the water is on.
    cam->SetCullingMask(~(1 << 4));
    AddBox("Seen", {0, 0, 0});
    AddBox("Water", {1, 0, 0}, nullptr, 4);
    AddBox("Off", {-1, 0, 0})->GetComponent<MeshRenderer>()->SetEnabled(false);
    AddBox("Inactive", {0, 1, 0})->SetActive(false);
    AddBox("Behind", {0, 0, -20});
    AddBox("NoMaterial", {0, -1, 0})->GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);
    renderer->RenderFrame();
    EXPECT_EQ(DrawnBy("Main"), std::vector<std::string>{"Seen"});
    // Just the box at z = -20, behind the camera, counts as culled. Those left out for their
    // layer, a disabled flag, an inactive object or a missing material don't reach that count.
    EXPECT_EQ(renderer->LastFrameStats().culled, 1);

    cam->SetCullingMask(-1);
    renderer->RenderFrame();
    auto drawn = DrawnBy("Main");
    // Sorted because this test is about which boxes are drawn, not about the order of opaque ones.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Seen", "Water"}));
}

TEST_F(RendererTest, ObjectsHearOfEachCameraBeforeItDrawsThemAndMayRenderAnother) {
    AddCamera("Main", 0);
    Camera* mirror = AddCamera("Mirror", 0);
    // Disabled, so the frame doesn't draw it by itself: its one record has to come from the sea's
    // callback.
    mirror->SetEnabled(false);
    mirror->SetCullingMask(~(1 << 4));
    auto target = std::make_shared<RenderTexture>(256, 256, 16);
    target->SetName("Reflection");
    mirror->SetTargetTexture(target);
    GameObject* sea = AddBox("Sea", {0, 0, 0}, nullptr, 4);
    auto* reflector = sea->AddComponent<Reflector>();
    reflector->other = mirror;
    AddBox("Rider", {2, 1, 0});
    // Far behind the main camera, so it must hear nothing: the callback goes to objects a camera
    // sees, not to everything in the scene.
    auto* unseen = AddBox("FarAway", {0, 0, -500})->AddComponent<Reflector>();

    renderer->RenderFrame();
    // Only the main camera sees the sea (the mirror leaves its layer out), once per frame.
    EXPECT_EQ(reflector->seenBy, std::vector<std::string>{"Main"});
    EXPECT_TRUE(unseen->seenBy.empty());
    const auto& records = renderer->Records();
    ASSERT_EQ(records.size(), 2u);
    // The nested render finishes first, mirrored and without pixel lights.
    EXPECT_EQ(records[0].camera, "Mirror");
    EXPECT_EQ(records[0].target, "Reflection");
    EXPECT_TRUE(records[0].invertCulling);
    EXPECT_EQ(records[0].pixelLights, 0);
    EXPECT_EQ(records[0].objects, std::vector<std::string>{"Rider"});
    EXPECT_EQ(records[1].camera, "Main");
    EXPECT_FALSE(records[1].invertCulling);
    EXPECT_EQ(records[1].pixelLights, 4);
    EXPECT_EQ(records[1].objects.size(), 2u);
    // No camera may stay current once the frame is over, even after one render was nested inside
    // another.
    EXPECT_EQ(Camera::Current(), nullptr);
}

// Moves another object to `to` when the camera named `when` is about to draw this one.
class Mover : public Component {
public:
    Transform* target = nullptr;
    Vector3 to;
    std::string when;

protected:
    // The move happens during the named camera's own callbacks, when that camera has already
    // chosen what it sees. A box sent to z = -40 is therefore still drawn by Main, and just the
    // next camera notices.
    void OnWillRender(Camera& cam) override {
        if (target && cam.GetGameObject().Name() == when) target->SetPosition(to);
    }
};

TEST_F(RendererTest, AnObjectMovedBetweenTwoCamerasIsCulledWhereItNowIs) {
    struct Case {
        const char* name;
        Vector3 from, to;
        bool mainDraws, secondDraws;
    };
    // Both cameras stand at z = -10 looking along +z: z = -40 is behind them.
    const Case cases[] = {
        {"out of view", {0, 0, 0}, {0, 0, -40}, true, false},
        {"into view", {0, 0, -40}, {0, 0, 0}, false, true},
    };
    AddCamera("Main", 0);
    // The trigger is on layer 5, which this camera leaves out, so Main alone calls it back.
    AddCamera("Second", 1)->SetCullingMask(~(1 << 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This local hides the fixture's mesh of the same name inside the loop. AddBox still uses
        // the mesh.
        GameObject* box = AddBox("Box", c.from);
        auto* mover = AddBox("Trigger", {3, 0, 0}, nullptr, 5)->AddComponent<Mover>();
        // The mover has no target yet, so this frame moves nothing.
        renderer->RenderFrame();  // the box's bounds are known where it starts
        mover->target = &box->GetTransform();
        mover->to = c.to;
        mover->when = "Main";
        renderer->RenderFrame();
        const auto drew = [&](const char* camera) {
            const std::vector<std::string> names = DrawnBy(camera);
            return std::find(names.begin(), names.end(), "Box") != names.end();
        };
        EXPECT_EQ(drew("Main"), c.mainDraws);
        EXPECT_EQ(drew("Second"), c.secondDraws);
        // The world bounds must follow the move as well. Bounds kept from the first frame would
        // still be centred on the starting point.
        EXPECT_NEAR(Vector3::Distance(box->GetComponent<MeshRenderer>()->WorldBounds().center, c.to), 0.0f,
                    1e-5f);
        // Scene and cameras are shared by both cases. A leftover box or trigger would be drawn in
        // the next one, and the lookup by name could find the wrong box.
        scene.DestroyImmediate(box);
        scene.DestroyImmediate(&mover->GetGameObject());
    }
}

// Without a GPU nothing reads the sorted draws unless asked: they are left out, the rest still runs.
TEST_F(RendererTest, HeadlessDrawListsAreBuiltOnlyWhenAskedFor) {
    // SetUp turned recording on, and a record needs the sorted draws too. With it off,
    // SetDrawLists is the one thing asking for them.
    renderer->SetRecording(false);
    AddCamera("Main", 0);
    auto* reflector = AddBox("Sea", {0, 0, 0})->AddComponent<Reflector>();
    AddBox("Behind", {0, 0, -40});
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        renderer->SetDrawLists(asked);
        reflector->seenBy.clear();
        renderer->RenderFrame();
        EXPECT_EQ(reflector->seenBy, std::vector<std::string>{"Main"});
        EXPECT_EQ(renderer->LastFrameStats().cameras, 1);
        // Culling and callbacks run either way, so the box behind the camera is counted in both
        // rounds.
        EXPECT_EQ(renderer->LastFrameStats().culled, 1);
        EXPECT_EQ(renderer->LastFrameStats().drawCalls, asked ? 1 : 0);
        // A box has six faces of two triangles each, and just one box is in view.
        EXPECT_EQ(renderer->LastFrameStats().triangles, asked ? 12 : 0);
    }
}

// Destroys its own object, or the camera rendering it, from the callback.
class Wrecker : public Component {
public:
    bool killCamera = false;

protected:
    void OnWillRender(Camera& cam) override {
        // The object destroyed may be this component's own, so nothing of it may be touched after
        // the call.
        GetGameObject().GetScene().DestroyImmediate(killCamera ? &cam.GetGameObject() : &GetGameObject());
    }
};

TEST_F(RendererTest, CallbacksThatDestroyThingsEndTheRenderSafely) {
    AddCamera("Main", 0);
    AddCamera("Second", 1);
    AddBox("Doomed", {0, 0, 0})->AddComponent<Wrecker>();
    AddBox("Stays", {1, 0, 0});
    renderer->RenderFrame();
    // The doomed box was in view when its callback ran, yet it must be gone from the list that is
    // then drawn. Its neighbour is unaffected.
    EXPECT_EQ(DrawnBy("Main"), std::vector<std::string>{"Stays"});
    EXPECT_EQ(scene.Find("Doomed"), nullptr);

    // This one destroys the camera and survives itself, so it is still there to meet the second
    // camera in the same frame.
    AddBox("CameraKiller", {-1, 0, 0})->AddComponent<Wrecker>()->killCamera = true;
    renderer->RenderFrame();  // Main dies in its own render, then Second meets the killer too
    EXPECT_EQ(scene.Find("Main"), nullptr);
    EXPECT_EQ(scene.Find("Second"), nullptr);  // it met the killer too
    // Each camera died in the callbacks, before it drew, so neither leaves a record.
    EXPECT_EQ(renderer->Records().size(), 0u);
}

TEST_F(RendererTest, OpaqueFirstThenTransparentFarToNear) {
    AddCamera("Main", 0);
    AddBox("GlassNear", {0, 0, 2}, transparent);
    AddBox("Solid", {0, 0, 8});
    AddBox("GlassFar", {0, 0, 6}, transparent);
    AddBox("GlassMid", {0, 0, 4}, transparent);
    renderer->RenderFrame();
    // From the camera at z = -10 the glass lies at depths 16, 14 and 12, drawn in that order so
    // that nearer panes blend over farther ones. The solid box at 18 leads because it is opaque,
    // not because it is farthest.
    EXPECT_EQ(DrawnBy("Main"), (std::vector<std::string>{"Solid", "GlassFar", "GlassMid", "GlassNear"}));
}

// The opaque sea's pixels are the costliest: drawn after every other opaque thing, the depth test
// drops those that land, palms or the rider already cover, whatever order they were made in.
TEST_F(RendererTest, TheOpaqueSeaDrawsAfterTheOtherOpaqueThings) {
    AddCamera("Main", 0);
    // Made first and farthest away, so neither creation order nor nearness decides its place. It
    // still comes before the glass, which has to blend over it.
    AddBox("Sea", {0, 0, 9}, Material::Create("QVA Shaders/QVAWaterOpaque"));
    AddBox("Glass", {0, 0, 2}, transparent);
    AddBox("Palm", {0, 0, 4}, Material::Create("QVA Shaders/QVAPalm"));
    AddBox("Solid", {0, 0, 8});
    renderer->RenderFrame();
    EXPECT_EQ(DrawnBy("Main"), (std::vector<std::string>{"Solid", "Palm", "Sea", "Glass"}));
}

TEST_F(RendererTest, StaticObjectsSharingAMaterialDrawAsOne) {
    AddCamera("Main", 0);
    GameObject* palms[3];
    for (int i = 0; i < 3; ++i) {
        // The three stand at x = -1.5, 0 and 1.5, all in view and sharing the fixture's opaque
        // material.
        palms[i] = AddBox(("Palm" + std::to_string(i)).c_str(), {static_cast<float>(i) * 1.5f - 1.5f, 0, 0});
        palms[i]->SetStatic(true);
    }
    AddBox("Moving", {0, 2, 0});
    renderer->RenderFrame();
    // Joined objects are still listed one by one: four names, but two draw calls, one for the
    // three palms and one for the moving box. The triangles are not reduced either: 4 * 12 = 48.
    EXPECT_EQ(DrawnBy("Main").size(), 4u);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2);
    for (GameObject* p : palms) EXPECT_TRUE(p->GetComponent<MeshRenderer>()->IsStaticBatched());
    EXPECT_FALSE(scene.Find("Moving")->GetComponent<MeshRenderer>()->IsStaticBatched());
    EXPECT_EQ(renderer->LastFrameStats().triangles, 4 * 12);

    // Each still switches on its own; the gap splits the joined draw.
    palms[1]->GetComponent<MeshRenderer>()->SetEnabled(false);
    renderer->RenderFrame();
    EXPECT_EQ(DrawnBy("Main").size(), 3u);
    // With the middle palm off, the two outer ones no longer lie side by side in the merged mesh
    // and take a draw each. The moving box makes three.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 3);

    // Batched objects stay where they were merged.
    palms[0]->GetTransform().SetPosition({0, 0, -50});
    renderer->RenderFrame();
    EXPECT_EQ(renderer->LastFrameStats().culled, 0);
}

TEST_F(RendererTest, OverlayListsReachTheBackendEveryFrameTheyAreSubmitted) {
    AddCamera("Main", 0);
    DrawList2D list;
    const Vector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    list.AddQuad(nullptr, corners, uvs, Color::White());
    // The same square in another mode: both must arrive, two triangles each, making four.
    list.AddQuad(nullptr, corners, uvs, Color::White(), Draw2DMode::AlphaMask);
    auto& null = static_cast<NullRenderBackend&>(renderer->Backend());
    renderer->SubmitOverlay(list);
    list.Clear();  // the renderer keeps its own copy
    renderer->RenderFrame();
    EXPECT_EQ(null.OverlayTriangles(), 4);
    renderer->RenderFrame();
    // A submitted list is used up by one frame. Whoever draws an overlay has to submit it again
    // for each frame.
    EXPECT_EQ(null.OverlayTriangles(), 0);
}

TEST_F(RendererTest, DrawingOnlyScreenshotsStillRunsEveryCameraButDrawsOnlyTheShotFrame) {
    AddCamera("Main", 0);
    AddBox("Box", {0, 0, 0});
    DrawList2D list;
    const Vector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    list.AddQuad(nullptr, corners, uvs, Color::White());
    auto& null = static_cast<NullRenderBackend&>(renderer->Backend());
    // From here on a frame is drawn only if a screenshot or a screen read was asked for. Cameras,
    // culling and records carry on regardless.
    renderer->SetDrawOnlyScreenshots(true);
    renderer->SubmitOverlay(list);
    renderer->RenderFrame();
    // Culled, called back and recorded as ever; nothing handed to the backend to draw.
    EXPECT_EQ(renderer->LastFrameStats().cameras, 1);
    EXPECT_EQ(DrawnBy("Main"), std::vector<std::string>{"Box"});
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
    EXPECT_EQ(null.OverlayTriangles(), 0);
    // The frame a screenshot is asked of is drawn whole (the null backend saves no picture).
    LogCapture log;
    renderer->RequestScreenshot("/nonexistent/never.png");
    // The frame before used up the earlier submission although it drew none of it, so the overlay
    // has to be handed in again.
    renderer->SubmitOverlay(list);
    renderer->RenderFrame();
    EXPECT_TRUE(log.Contains("Screenshot needs a GPU"));
    // The request alone makes the frame draw: one call for the box and two triangles for the
    // overlay, even though no picture can be saved.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    EXPECT_EQ(null.OverlayTriangles(), 2);
    // So is the frame whose pixels are asked for without a file; the null backend has none to give.
    auto pixels = std::make_shared<Texture>(1, 1);
    renderer->RequestScreenRead(pixels);
    renderer->RenderFrame();
    EXPECT_TRUE(log.Contains("Screen read needs a GPU renderer"));
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    // A read that fails leaves the texture at the 1 by 1 size it was made with.
    EXPECT_EQ(pixels->Width(), 1);
    renderer->RenderFrame();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0) << "the request is for one frame";
    renderer->SetDrawOnlyScreenshots(false);
    renderer->RenderFrame();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1) << "every frame drawn again";
}

TEST_F(RendererTest, TheLoopDrawsInItsRenderPhaseAndScreenshotsNeedAGpu) {
    Loop loop(scene);
    // Attaching hooks the renderer into the loop, so RunFrame draws without a call to RenderFrame.
    renderer->Attach(loop);
    AddCamera("Main", 0);
    AddBox("Box", {0, 0, 0});
    loop.RunFrame(0.02f);
    EXPECT_EQ(renderer->Records().size(), 1u);
    LogCapture log;
    renderer->RequestScreenshot("/nonexistent/never.png");
    loop.RunFrame(0.02f);
    EXPECT_TRUE(log.Contains("Screenshot needs a GPU"));
    renderer->Detach();
    loop.RunFrame(0.02f);
    // The count is 1 after two drawn frames because each frame starts its records afresh. After
    // detaching, the loop neither draws nor clears them.
    EXPECT_EQ(renderer->Records().size(), 1u);  // last frame's, untouched
    EXPECT_TRUE(renderer->IsNull());
    EXPECT_EQ(renderer->Describe(), "null");
}

TEST_F(RendererTest, ScreenSizeFollowsTheRenderer) {
    Camera* cam = AddCamera("Main", 0);
    EXPECT_EQ(Renderer::ScreenWidth(), 640);
    // The camera was made before the change and has no target texture, so it must take its size
    // from the screen when asked: 1024 / 512 gives an aspect of 2.
    renderer->SetScreenSize(1024, 512);
    EXPECT_EQ(cam->PixelWidth(), 1024);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
}

TEST_F(RendererTest, LineRendererDrawsWithItsOwnDefaultMaterial) {
    AddCamera("Main", 0);
    GameObject* o = scene.CreateObject("Line");
    auto* line = o->AddComponent<LineRenderer>();
    // Without positions there is nothing to draw.
    EXPECT_FALSE(line->HasGeometry());
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetWidth(0.2f, 0.2f);
    EXPECT_TRUE(line->HasGeometry());
    const Bounds b = line->WorldBounds();
    // The bounds include half the width on each side: -1 - 0.1 = -1.1, and at the top 1 + 0.1 =
    // 1.1. Bounds around the bare points would cull a wide line too early.
    EXPECT_NEAR(b.Min().x, -1.1f, 1e-5f);
    EXPECT_NEAR(b.Max().y, 1.1f, 1e-5f);
    line->SetPosition(7, {9, 9, 9});  // out of range: ignored
    // Reading past the end gives zero, and the write before it must not have made the list any
    // longer.
    EXPECT_EQ(line->GetPosition(7), Vector3::Zero());
    ASSERT_NE(line->SharedMaterial(), nullptr);
    EXPECT_EQ(line->SharedMaterial()->GetShader()->Name(), "Unlit/Transparent");
    renderer->RenderFrame();
    EXPECT_EQ(DrawnBy("Main"), std::vector<std::string>{"Line"});
    // Three points make two segments of two triangles each.
    EXPECT_EQ(renderer->LastFrameStats().triangles, 4);
}

TEST_F(RendererTest, SunAndSkyComeFromTheSettings) {
    EXPECT_EQ(RenderSettings::Sun(), nullptr);
    GameObject* a = scene.CreateObject("SunA");
    Light* la = a->AddComponent<Light>();
    Light* lb = scene.CreateObject("SunB")->AddComponent<Light>();
    // With no sun chosen, a light from the scene stands in: here the first one made.
    EXPECT_EQ(RenderSettings::Sun(), la);
    RenderSettings::SetSun(lb);
    EXPECT_EQ(RenderSettings::Sun(), lb);
    lb->SetEnabled(false);
    // A chosen sun counts only while it is enabled. Once it is off, the lookup falls back to the
    // other light.
    EXPECT_EQ(RenderSettings::Sun(), la);
    // A light shines along its object's forward axis, and 90 degrees about x tips that from +z to
    // straight down.
    a->GetTransform().SetEulerAngles({90, 0, 0});
    EXPECT_NEAR(la->Direction().y, -1.0f, 1e-5f);  // pointing straight down
    QualitySettings::SetPixelLightCount(-3);
    // Negative counts are held at zero.
    EXPECT_EQ(QualitySettings::PixelLightCount(), 0);
}

}  // namespace
