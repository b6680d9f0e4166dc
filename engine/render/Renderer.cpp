#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TextureIO.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/window/Window.h"

namespace eng {
namespace {

Renderer* sCurrent = nullptr;

// Renders nest when a callback renders another camera (a reflection); deeper than this is a loop.
constexpr int cMaxNesting = 8;
constexpr int cDefaultScreenWidth = 1280;  // pixels, without any renderer
constexpr int cDefaultScreenHeight = 720;
// Half the diagonal of a unit square: the radius of a sphere round a billboard, whichever way it faces.
constexpr float cBillboardReach = 0.70710678f;

bool SphereInFrustum(const FrustumPlanes& planes, Vector3 centre, float radius) {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(centre) < -radius) return false;
    return true;
}

// One integer that sorts far to near by camera-space depth `z` (finite), equal depths in the order
// of `index`: the order of the float comparison, compared in one instruction.
uint64_t FarToNearKey(float z, uint32_t index) {
    uint32_t bits = 0;
    const float positive = z + 0.0f;  // -0 sorts as +0, as the comparison has them equal
    std::memcpy(&bits, &positive, sizeof bits);
    // Floats as unsigned integers in their order: negatives flipped whole, positives above them.
    const uint32_t ordered = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return (static_cast<uint64_t>(~ordered) << 32) | index;
}

}  // namespace

struct Renderer::Scratch {
    std::vector<Ref<RendererComponent>> visible;
    std::vector<Ref<Component>> components;
    std::vector<DrawItem> items;
    std::vector<uint32_t> order;  // indices into `items`, in draw order
    std::vector<DrawItem> merged;
    // Billboards: one system's as it gives them, their sort keys (FarToNearKey), and the pass's,
    // sorted.
    std::vector<Billboard> collected;
    std::vector<uint64_t> keys;
    std::vector<Billboard> billboards;

    // Room for everything the live renderers and particle systems can give one camera, so a camera
    // that comes to see more than before (a reflection turning with the view) never grows a list
    // mid-frame; only new objects do.
    void Reserve(const ListSizes& n) {
        visible.reserve(n.renderers);
        components.reserve(n.perObject);
        items.reserve(n.draws);
        order.reserve(n.draws);
        merged.reserve(n.draws);
        collected.reserve(n.perSystem);
        keys.reserve(n.perSystem);
        billboards.reserve(n.particles);
    }
};

Renderer::ListSizes Renderer::CountListSizes() {
    ListSizes n;
    const std::vector<RendererComponent*>& renderers = RendererComponent::All();
    n.renderers = renderers.size();
    n.draws = ParticleSystem::All().size();  // one draw per particle system
    for (const RendererComponent* r : renderers) {
        n.draws += r->MaxDrawItems();
        n.perObject = std::max(n.perObject, r->GetGameObject().Components().size());
    }
    for (const ParticleSystem* ps : ParticleSystem::All()) {
        const auto count = static_cast<size_t>(ps->MaxParticles());
        n.perSystem = std::max(n.perSystem, count);
        n.particles += count;
    }
    return n;
}

struct Renderer::FrameCamera {
    Ref<Camera> camera;
    float depth;
    size_t listed;  // place in the camera list: equal depths draw in that order
};

std::unique_ptr<Renderer> Renderer::CreateNull(int screenWidth, int screenHeight) {
    return std::make_unique<Renderer>(std::make_unique<NullRenderBackend>(), screenWidth, screenHeight);
}

std::unique_ptr<Renderer> Renderer::CreateOpenGL(Window& window) {
    std::unique_ptr<RenderBackend> backend = CreateGlRenderBackend(window);
    if (!backend) return nullptr;
    auto r = std::make_unique<Renderer>(std::move(backend), window.DrawableWidth(), window.DrawableHeight());
    r->mWindow = &window;
    Renderer* raw = r.get();
    r->mResizeListener = window.AddResizeListener([raw](int w, int h) {
        raw->mScreenWidth = w;
        raw->mScreenHeight = h;
    });
    return r;
}

Renderer::Renderer(std::unique_ptr<RenderBackend> backend, int screenWidth, int screenHeight)
    : mBackend(std::move(backend)),
      mScreenWidth(std::max(1, screenWidth)),
      mScreenHeight(std::max(1, screenHeight)),
      mPrevious(sCurrent) {
    sCurrent = this;
}

Renderer::~Renderer() {
    Detach();
    if (mWindow) mWindow->RemoveResizeListener(mResizeListener);
    if (sCurrent == this) sCurrent = mPrevious;
}

Renderer* Renderer::Current() {
    return sCurrent;
}

int Renderer::ScreenWidth() {
    return sCurrent ? sCurrent->mScreenWidth : cDefaultScreenWidth;
}
int Renderer::ScreenHeight() {
    return sCurrent ? sCurrent->mScreenHeight : cDefaultScreenHeight;
}

void Renderer::SetScreenSize(int width, int height) {
    mScreenWidth = std::max(1, width);
    mScreenHeight = std::max(1, height);
}

void Renderer::Attach(Loop& loop, int order) {
    Detach();
    mLoop = &loop;
    mHook = loop.AddHook(
        Loop::Phase::Render, [this] { RenderFrame(); }, order);
}

void Renderer::Detach() {
    if (mLoop) mLoop->RemoveHook(mHook);
    mLoop = nullptr;
    mHook = 0;
}

void Renderer::SubmitOverlay(const DrawList2D& list) {
    if (mOverlayCount == mOverlays.size()) mOverlays.emplace_back();
    mOverlays[mOverlayCount++] = list;
}

void Renderer::RequestScreenshot(std::string path) {
    mScreenshotPath = std::move(path);
    mScreenshotSaved = false;
}

bool Renderer::ReadScreenPixels(Texture& out) {
    return mBackend->ReadPixels(nullptr, out);
}

bool Renderer::ReadPixels(const RenderTexture& source, Texture& out) {
    return mBackend->ReadPixels(&source, out);
}

PassLighting Renderer::CurrentLighting() const {
    PassLighting l;
    if (const Light* sun = RenderSettings::Sun()) {
        l.sunDirection = -sun->Direction();
        const Color c = sun->GetColor();
        l.sunColor = Color(c.r * sun->Intensity(), c.g * sun->Intensity(), c.b * sun->Intensity(), 1.0f);
    }
    l.ambientSky = RenderSettings::AmbientSkyColor();
    l.ambientEquator = RenderSettings::AmbientEquatorColor();
    l.ambientGround = RenderSettings::AmbientGroundColor();
    l.fog = RenderSettings::Fog();
    l.fogColor = RenderSettings::FogColor();
    l.fogStart = RenderSettings::FogStartDistance();
    l.fogEnd = RenderSettings::FogEndDistance();
    l.pixelLights = QualitySettings::PixelLightCount();
    return l;
}

const Material* Renderer::SkyFor(const Camera& camera) const {
    if (const Skybox* s = camera.GetGameObject().GetComponent<Skybox>();
        s && s->IsEnabled() && s->GetMaterial())
        return s->GetMaterial().get();
    return RenderSettings::Skybox().get();
}

void Renderer::RenderFrame(bool present) {
    mRecords.clear();
    mStats = RenderStats{};
    mDrawing = !mDrawOnlyScreenshots || !mScreenshotPath.empty() || mScreenRead;
    int w = mScreenWidth, h = mScreenHeight;
    mBackend->BeginFrame(w, h);
    if (!mBackend->IsNull()) SetScreenSize(w, h);
    if (mStaticBatching) StaticBatching::CombinePending();
    // Counted once for every camera of the frame.
    mListSizes = CountListSizes();
    mInFrame = true;
    // The interface is submitted before the cameras draw: what its opaque panels hide is not shaded
    // (the null backend keeps every pass whole: tests read its draws).
    mShown = mDrawing && !mBackend->IsNull()
                 ? mCover.Uncovered(mOverlays.data(), mOverlayCount, mScreenWidth, mScreenHeight)
                 : PixelBox{0, 0, mScreenWidth, mScreenHeight};

    // Cameras are taken at the start; one destroyed by an earlier camera's callbacks is skipped.
    // Sorted with the list order as the tie-break: std::stable_sort would take scratch memory.
    mFrameCameras.clear();
    for (Camera* c : Camera::All())
        if (c->IsActiveAndEnabled())
            mFrameCameras.push_back({Ref<Camera>(c), c->Depth(), mFrameCameras.size()});
    std::sort(mFrameCameras.begin(), mFrameCameras.end(), [](const FrameCamera& a, const FrameCamera& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.listed < b.listed;
    });
    for (const FrameCamera& c : mFrameCameras)
        if (Camera* cam = c.camera.Get(); cam && cam->IsActiveAndEnabled()) RenderCamera(*cam);

    mInFrame = false;

    if (mDrawing)
        for (size_t i = 0; i < mOverlayCount; ++i)
            mBackend->DrawOverlay(mOverlays[i], mScreenWidth, mScreenHeight);
    mOverlayCount = 0;

    if (!mScreenshotPath.empty()) {
        Texture shot(1, 1);
        if (!mBackend->ReadPixels(nullptr, shot)) {
            log::Warning("render", "Screenshot needs a GPU renderer; none saved");
        } else {
            mScreenshotSaved = TextureIO::SavePng(shot, mScreenshotPath);
        }
        mScreenshotPath.clear();
    }
    if (mScreenRead) {
        if (!mBackend->ReadPixels(nullptr, *mScreenRead))
            log::Warning("render", "Screen read needs a GPU renderer");
        mScreenRead.reset();
    }
    if (present && mDrawing) mBackend->Present();
    const GpuFrameCounts counts = mBackend->EndFrameCounts();
    mStats.fragments = counts.fragments;
    mStats.samplesPassed = counts.samplesPassed;
    mStats.pixelsCleared = mBackend->PixelsCleared();
    mLastStats = mStats;
}

void Renderer::RenderCamera(Camera& camera) {
    if (mNesting >= cMaxNesting) {
        log::Error("render", "Camera renders nest too deeply; render skipped");
        return;
    }
    if (mScratch.size() <= static_cast<size_t>(mNesting)) mScratch.push_back(std::make_unique<Scratch>());
    Scratch& s = *mScratch[static_cast<size_t>(mNesting)];
    if (!mInFrame) mListSizes = CountListSizes();  // a render called outside the frame
    s.Reserve(mListSizes);
    ++mNesting;
    Camera::PushCurrent(&camera);
    Ref<Camera> self(&camera);

    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Matrix4x4 proj = camera.ProjectionMatrix();
    const FrustumPlanes planes = Camera::CalculateFrustumPlanes(proj * view);

    // 1. Cull by enable flag, layer and frustum.
    CullToVisible(camera, planes, s);
    // 2. Tell the objects; their callbacks may change materials or render other cameras.
    TellWillRender(camera, self, s);
    // Destroyed by a callback: nothing left to draw with. Without pixels or a reader, the draw
    // lists would be built for nobody.
    if (!self || !DrawLists()) {
        if (self) ++mStats.cameras;
        Camera::PopCurrent(&camera);
        --mNesting;
        return;
    }

    // 3. Draws, sorted: opaque by queue then state, transparent by queue then far to near.
    s.items.clear();
    for (const Ref<RendererComponent>& ref : s.visible)
        if (RendererComponent* r = ref.Get(); r && r->IsActiveAndEnabled())
            r->AppendDrawItems(camera, view, s.items);
    AppendBillboardDraws(camera, view, planes, s);
    SortAndMerge(s);

    const PassDesc pass = PassFor(camera, view, proj, s);
    int billboards = 0;
    for (const DrawItem& d : s.merged) billboards += d.billboardCount;
    if (pass.width > 0 && pass.height > 0 && !pass.shown.Empty() && mDrawing) {
        mStats.drawCalls += mBackend->RenderPass(pass, s.merged);
        for (const DrawItem& d : s.merged) mStats.triangles += d.indexCount / 3 + 2 * d.billboardCount;
        mStats.billboards += billboards;
    }
    ++mStats.cameras;

    if (mRecording) RecordPass(camera, pass, billboards, s);

    Camera::PopCurrent(&camera);
    --mNesting;
}

void Renderer::CullToVisible(const Camera& camera, const FrustumPlanes& planes, Scratch& s) {
    const Scene* scene = &camera.GetGameObject().GetScene();
    s.visible.clear();
    for (RendererComponent* r : RendererComponent::All()) {
        if (!r->IsActiveAndEnabled()) continue;
        const GameObject& o = r->GetGameObject();
        if (!camera.SeesLayer(o.Layer()) || &o.GetScene() != scene || !r->HasGeometry()) continue;
        if (!Camera::TestPlanesAABB(planes, r->WorldBounds())) {
            ++mStats.culled;
            continue;
        }
        s.visible.emplace_back(r);
    }
}

void Renderer::TellWillRender(Camera& camera, const Ref<Camera>& self, Scratch& s) {
    for (const Ref<RendererComponent>& ref : s.visible) {
        RendererComponent* r = ref.Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        s.components.clear();
        for (const auto& c : r->GetGameObject().Components()) s.components.emplace_back(c.get());
        for (const Ref<Component>& cref : s.components)
            if (Component* c = cref.Get(); c && c->IsActiveAndEnabled()) {
                if (!self) break;
                c->OnWillRender(camera);
            }
        if (!self) break;
    }
}

void Renderer::SortAndMerge(Scratch& s) {
    // An index sort with the append order as the last key: as stable as std::stable_sort, without
    // its scratch memory.
    s.order.resize(s.items.size());
    for (size_t i = 0; i < s.order.size(); ++i) s.order[i] = static_cast<uint32_t>(i);
    std::sort(s.order.begin(), s.order.end(), [&items = s.items](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items[ia];
        const DrawItem& b = items[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue > RenderQueue::LastOpaque) {
            if (a.depth != b.depth) return a.depth > b.depth;
        } else {
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
        }
        return ia < ib;
    });
    // Static-batch slices of one mesh and material that lie end to end draw as one.
    s.merged.clear();
    for (uint32_t index : s.order) {
        const DrawItem& d = s.items[index];
        if (!s.merged.empty()) {
            DrawItem& last = s.merged.back();
            if (d.mergeable && last.mergeable && d.mesh == last.mesh && d.material == last.material &&
                d.firstIndex == last.firstIndex + last.indexCount) {
                last.indexCount += d.indexCount;
                continue;
            }
        }
        s.merged.push_back(d);
    }
}

PassDesc Renderer::PassFor(Camera& camera, const Matrix4x4& view, const Matrix4x4& proj,
                           const Scratch& s) const {
    PassDesc pass;
    pass.camera = &camera;
    pass.target = camera.TargetTexture().get();
    const Rect px = camera.PixelRect();
    pass.x = mathf::RoundToInt(px.x);
    pass.y = mathf::RoundToInt(px.y);
    pass.width = mathf::RoundToInt(px.width);
    pass.height = mathf::RoundToInt(px.height);
    pass.shown = {pass.x, pass.y, pass.x + pass.width, pass.y + pass.height};
    if (!pass.target && mInFrame && !mBackend->IsNull())
        pass.shown = {std::max(pass.shown.x0, mShown.x0), std::max(pass.shown.y0, mShown.y0),
                      std::min(pass.shown.x1, mShown.x1), std::min(pass.shown.y1, mShown.y1)};
    pass.clear = camera.ClearFlags();
    pass.clearColor = camera.BackgroundColor();
    pass.sky = pass.clear == CameraClearFlags::Skybox ? SkyFor(camera) : nullptr;
    pass.view = view;
    pass.projection = proj;
    pass.cameraPosition = camera.CameraToWorldMatrix().MultiplyPoint3x4(Vector3::Zero());
    pass.nearPlane = camera.NearClipPlane();
    pass.farPlane = camera.FarClipPlane();
    pass.orthographic = camera.Orthographic();
    pass.invertCulling = mInvertCulling;
    pass.depthTexture = camera.GetDepthTextureMode() == DepthTextureMode::Depth;
    pass.lighting = CurrentLighting();
    pass.billboards = s.billboards;
    pass.billboardCapacity = s.billboards.capacity();
    return pass;
}

void Renderer::RecordPass(const Camera& camera, const PassDesc& pass, int billboards, const Scratch& s) {
    RenderRecord rec;
    rec.camera = camera.GetGameObject().Name();
    rec.target = pass.target ? pass.target->Name() : "screen";
    rec.invertCulling = pass.invertCulling;
    rec.pixelLights = pass.lighting.pixelLights;
    rec.depthTexture = pass.depthTexture;
    rec.billboards = billboards;
    for (uint32_t index : s.order) {
        const DrawItem& d = s.items[index];
        rec.objects.push_back(d.object ? d.object->Name() : "");
    }
    mRecords.push_back(std::move(rec));
}

void Renderer::AppendBillboardDraws(const Camera& camera, const Matrix4x4& view, const FrustumPlanes& planes,
                                    Scratch& s) {
    s.billboards.clear();
    const Scene* scene = &camera.GetGameObject().GetScene();
    for (const ParticleSystem* ps : ParticleSystem::All()) {
        if (ps->ParticleCount() == 0 || !ps->IsActiveAndEnabled()) continue;
        const GameObject& o = ps->GetGameObject();
        if (&o.GetScene() != scene || !camera.SeesLayer(o.Layer())) continue;
        s.collected.clear();
        ps->CollectBillboards(s.collected);
        s.keys.clear();
        float nearest = INFINITY, farthest = -INFINITY;
        for (size_t i = 0; i < s.collected.size(); ++i) {
            const Billboard& b = s.collected[i];
            // Particles set by hand may carry anything: nothing unsortable reaches the sort.
            if (!(b.size > 0.0f) || !std::isfinite(b.size)) continue;
            if (!SphereInFrustum(planes, b.position, b.size * cBillboardReach)) continue;
            const float z = view.MultiplyPoint3x4(b.position).z;
            if (!std::isfinite(z)) continue;
            s.keys.push_back(FarToNearKey(z, static_cast<uint32_t>(i)));
            nearest = std::min(nearest, z);
            farthest = std::max(farthest, z);
        }
        if (s.keys.empty()) continue;
        // Far to near; equal depths keep the system's order (std::sort needs no scratch memory).
        std::sort(s.keys.begin(), s.keys.end());
        DrawItem d;
        d.object = &o;
        d.queue = RenderQueue::Transparent;
        d.depth = 0.5f * (nearest + farthest);
        d.billboardFirst = static_cast<int>(s.billboards.size());
        d.billboardCount = static_cast<int>(s.keys.size());
        d.billboardTexture = ps->BillboardTexture();
        for (const uint64_t k : s.keys)
            s.billboards.push_back(s.collected[static_cast<size_t>(k & 0xffffffffu)]);
        s.items.push_back(d);
    }
}

}  // namespace eng
