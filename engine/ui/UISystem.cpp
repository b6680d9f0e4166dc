/*
 * Runs a scene's interface through the frame: once attached to the loop, one hook lays out the
 * canvases and routes pointer samples to the event system, and another fills the frame's draw
 * list. Layout and ray casts both start from the sorted root canvases and walk each tree with
 * UILayoutWalk, which syncs rectangles as it descends. The loop must outlive the attachment, since
 * Detach calls back into it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayoutWalk.h"

namespace eng {

namespace {
std::vector<UISystem*>& Systems() {
    static std::vector<UISystem*> sSystems;
    return sSystems;
}
unsigned long long sGeneration = 1;
}  // namespace

UISystem::UISystem(Scene& scene) : mScene(&scene), mEvents(*this), mMesh(std::make_unique<UIMesh>()) {
    Systems().push_back(this);
    ++sGeneration;
}

UISystem::~UISystem() {
    // Comes first because both hooks capture this and must not outlive it.
    Detach();
    std::erase(Systems(), this);
    ++sGeneration;
}

unsigned long long UISystem::Generation() {
    return sGeneration;
}

UISystem* UISystem::ForScene(const Scene& scene) {
    auto& all = Systems();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (&(*it)->GetScene() == &scene) return *it;
    return nullptr;
}

void UISystem::SetScreenSize(Vector2 pixels) {
    // Written as negated comparisons so that NaN is refused along with negatives; zero passes.
    if (!(pixels.x >= 0.0f) || !(pixels.y >= 0.0f)) {
        log::Error("ui", "UI: screen size must not be negative");
        return;
    }
    if (pixels == mScreen) return;
    mScreen = pixels;
    mSightCount = 0;  // given for the old screen
    for (Canvas* c : RootCanvases()) c->DriveRoot();
}

void UISystem::SetSightBoxes(std::span<const Rect> boxes) {
    mSightCount = std::min(boxes.size(), cMaxSightBoxes);
    std::copy_n(boxes.begin(), mSightCount, mSightBoxes.begin());
    mSightFrame = Time::FrameCount();
}

std::span<const Rect> UISystem::SightBoxes() const {
    // Boxes given in frame 10 are read in 10 and 11; in 12 the difference is 2 and they lapse. The
    // initial -2 makes frame 0 read none.
    if (Time::FrameCount() - mSightFrame > 1) return {};
    return {mSightBoxes.data(), mSightCount};
}

void UISystem::Attach(Loop& loop) {
    // Attaching again, to this loop or another, must not leave the earlier hooks running too.
    Detach();
    mLoop = &loop;
    mInterfaceHook = loop.AddHook(Loop::Phase::Interface, [this] { ProcessPointers(); });
    mRenderHook = loop.AddHook(
        Loop::Phase::Render, [this] { BuildDrawList(mFrameDrawList); }, cRenderHookOrder);
}

void UISystem::Detach() {
    if (!mLoop) return;
    mLoop->RemoveHook(mInterfaceHook);
    mLoop->RemoveHook(mRenderHook);
    mLoop = nullptr;
}

void UISystem::ProcessPointers() {
    UpdateLayout();
    mSamples.clear();
    if (mSource) mSource(mSamples);
    mSamples.insert(mSamples.end(), mQueued.begin(), mQueued.end());
    // Emptied before routing, not after, or samples queued by handlers in the loop below would be
    // lost.
    mQueued.clear();
    // A copy: handlers may queue samples for the next frame.
    mRouting.assign(mSamples.begin(), mSamples.end());
    for (const PointerSample& s : mRouting) mEvents.Process(s);
}

std::vector<Canvas*> UISystem::RootCanvases() const {
    std::vector<Canvas*> out;
    CollectRootCanvases(out);
    return out;
}

namespace {
// A canvas with no graphic of its own and nothing active under it (a closed menu's) draws nothing,
// takes no hits and has nothing to lay out: the walks leave it out until something under it shows.
bool NothingToWalk(const Canvas& canvas) {
    const GameObject& go = canvas.GetGameObject();
    for (const Transform* child : go.GetTransform().Children()) {
        const GameObject& cg = child->GetGameObject();
        if (cg.IsActiveSelf() && !cg.IsDestroyRequested()) return false;
    }
    // UIComponents lists disabled components too, so a canvas with only a disabled graphic is
    // still walked.
    if (const RectTransform* rt = canvas.GetRectTransform())
        for (const UIBehaviour* ub : rt->UIComponents())
            if (ub->Kind() == UIKind::Graphic || ub->Kind() == UIKind::Button) return false;
    return true;
}
}  // namespace

void UISystem::CollectRootCanvases(std::vector<Canvas*>& out, bool walked) const {
    out.clear();
    for (Canvas* c : Canvas::Enabled()) {
        if (&c->GetGameObject().GetScene() != mScene || c->IsDestroyRequested()) continue;
        if (!c->GetGameObject().IsActiveInHierarchy() || !c->IsRootCanvas()) continue;
        if (walked && NothingToWalk(*c)) continue;
        out.push_back(c);
    }
    // Serials are unique, so this order is total and std::sort needs no scratch memory.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Lower orders come first and ties go by serial: order 0 serial 7, order 0 serial 9, then
        // order 1 serial 3.
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->Serial() < b->Serial();
    });
}

void UISystem::UpdateLayout() {
    CollectRootCanvases(mLayoutRoots, true);
    for (Canvas* c : mLayoutRoots)
        UILayoutWalk::Run(*c, [](const UIWalkNode&, UIBehaviour* const*, size_t) {});
}

void UISystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
    out.clear();
    CollectRootCanvases(mRaycastRoots, true);
    for (auto it = mRaycastRoots.rbegin(); it != mRaycastRoots.rend(); ++it) {
        Canvas* canvas = *it;
        const size_t start = out.size();
        int depth = 0;
        UILayoutWalk::Run(*canvas, [&](const UIWalkNode& n, UIBehaviour* const* comps, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                if (comps[i]->Kind() != UIKind::Graphic) continue;
                auto* g = static_cast<Graphic*>(comps[i]);
                // Counted before any test, so depth is the graphic's place in draw order among the
                // canvas's enabled graphics: the third has 2 even if the first two are missed.
                const int d = depth++;
                if (!g->RaycastTarget() || !n.group.blocksRaycasts) continue;
                const Rect& r = n.localRect;
                // An empty rectangle would otherwise be hit on its edge, as the bounds test below
                // is inclusive.
                if (!(r.width > 0.0f) || !(r.height > 0.0f)) continue;
                if (n.clipped && !(p.x >= n.clip.XMin() && p.x <= n.clip.XMax() && p.y >= n.clip.YMin() &&
                                   p.y <= n.clip.YMax()))
                    continue;
                Vector2 local;
                if (!ScreenPointToRectLocal(n.world, p, local)) continue;
                if (local.x < r.XMin() || local.x > r.XMax() || local.y < r.YMin() || local.y > r.YMax())
                    continue;
                if (!g->IsRaycastLocationValid(local)) continue;
                out.push_back({n.object, g, canvas, d, p});
            }
        });
        // Canvases are taken front to back but each walk yields hits back to front, so each
        // canvas's own run is flipped. With A behind B, b0, b1, a0, a1 ends up as b1, b0, a1, a0.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    }
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

RectTransform* UISystem::FindElement(const std::string& name) {
    RectTransform* found = nullptr;
    for (Canvas* c : RootCanvases()) {
        UILayoutWalk::Run(*c, [&](const UIWalkNode& n, UIBehaviour* const*, size_t) {
            // A walk can't be cut short, so the first match is kept here and the break below only
            // spares later canvases.
            if (!found && n.rect && n.object->Name() == name) found = n.rect;
        });
        if (found) break;
    }
    return found;
}

bool UISystem::ElementScreenCentre(const std::string& name, Vector2& centre) {
    RectTransform* rt = FindElement(name);
    if (!rt) return false;
    // The local origin is the pivot, so the centre has to be worked out: 100 by 40 with pivot (0,
    // 0) gives (50, 20) before the matrix takes it to the screen.
    const Vector2 c = rt->GetRect().Center();
    const Vector3 w = rt->LocalToWorld().MultiplyPoint3x4({c.x, c.y, 0.0f});
    centre = {w.x, w.y};
    return true;
}

bool UISystem::PressElement(const std::string& name) {
    Vector2 centre;
    if (!ElementScreenCentre(name, centre)) {
        log::Warning("ui", "UI: no active element of that name to press");
        return false;
    }
    const RectTransform* rt = FindElement(name);
    const std::vector<RaycastResult> hits = RaycastAll(centre);
    bool reaches = false;
    // Climbs from the front hit through its parents, so a label inside a button counts as reaching
    // the button, while an overlay in another branch doesn't.
    if (!hits.empty())
        for (const Transform* t = &hits.front().gameObject->GetTransform(); t && !reaches; t = t->Parent())
            reaches = &t->GetGameObject() == &rt->GetGameObject();
    if (!reaches) {
        log::Warning("ui", "UI: element to press is covered or takes no hits");
        return false;
    }
    TapScreenPoint(centre);
    return true;
}

// Goes straight to the event system instead of the queue, so both samples have been processed when
// it returns.
void UISystem::TapScreenPoint(Vector2 p) {
    mEvents.Process({cHarnessPointerId, PointerPhase::Began, p});
    mEvents.Process({cHarnessPointerId, PointerPhase::Ended, p});
}

}  // namespace eng
