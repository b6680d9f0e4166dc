/*
 * Takes one drawn frame and answers what of it can be seen, in screen pixels. Look has to run
 * first in a frame: it stores the camera, the screen size and the interface's drawn graphics, and
 * the queries read those until the next Look. A world query goes from a name to its renderers
 * through Find, drops those that Drawn rejects, projects their boxes and joins them in Add, then
 * asks Covered whether the interface hides the middle. Text and Element search the graphics list
 * directly, and the pointers they return point into it, so they die with the next Look. The list's
 * order matters: a later graphic counts as in front of an earlier one.
 */
#include "tools/ridebot/ScreenView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"

namespace ridebot {
namespace {

constexpr const char* cOpacity = "_Opacity";  // the faded markers' shaders
constexpr float cFadedOut = 0.05f;            // opacity below which a marker reads as gone
constexpr float cReadable = 0.5f;             // opacity a text needs to be read
// A picture this opaque at its middle hides what is behind it: the speed box's and the pause
// button's backs are drawn at 0.3, which a kite behind them does not show through as a kite.
constexpr float cCovering = 0.25f;
// A text this tall (px) hides what is behind it: the speed box's digits.
constexpr float cCoveringText = 40.0f;

// A picture is judged by its opacity at the middle, so a ring with a clear centre hides nothing.
// Where that opacity is unknown (-1) the element's own alpha decides. A text hides what is behind
// it when it is both readable and tall: 40 px at alpha 0.5 covers, 39 px does not.
bool CoversBehind(const SeenGraphic& g) {
    if (g.text.empty()) return g.middle >= cCovering || (g.middle < 0.0f && g.alpha >= cReadable);
    return g.alpha >= cReadable && g.rect.height >= cCoveringText;
}

// The nearest object named `name` at or above `object`, or null.
const eng::GameObject* Under(const eng::GameObject& object, std::string_view name) {
    // The walk starts at the object itself and stops at the first match, so with nested objects of
    // the same name the inner one wins.
    for (const eng::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().Name() == name) return &t->GetGameObject();
    return nullptr;
}

// The screen box of a world box as the camera draws it; false when none of it is in front.
bool Project(const eng::Camera& camera, const eng::Bounds& b, eng::Vector2 screen, eng::Rect& box,
             float& depth) {
    // The limits start inside out, so the first corner in front sets them all.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, nearest = 1e9f;
    int inFront = 0;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max per axis: i = 5 (binary 101) takes max x, min y,
        // max z, and 0 to 7 give the eight corners.
        const eng::Vector3 corner{(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                  (i & 4) ? b.Max().z : b.Min().z};
        const eng::Vector3 s = camera.WorldToScreenPoint(corner);
        // A corner nearer than the near plane, or behind the camera, has no usable screen
        // position; letting it in would throw the box across the screen.
        if (s.z <= camera.NearClipPlane()) continue;
        ++inFront;
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
        nearest = std::min(nearest, s.z);
    }
    if (inFront == 0) return false;
    // Cut to the screen: a box from x = -40 to 100 becomes x = 0 with width 100. One wholly
    // outside ends up with no width or height and is refused below, with box and depth left as
    // they were.
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, screen.x);
    y1 = std::min(y1, screen.y);
    if (x1 <= x0 || y1 <= y0) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    depth = nearest;
    return true;
}

}  // namespace

void ScreenView::Look(const eng::Harness& harness) {
    // May be null, in which case the world queries answer with nothing seen.
    mCamera = eng::Camera::Main();
    eng::UISystem* ui = eng::UISystem::ForScene(harness.GetScene());
    mScreen = ui ? ui->ScreenSize()
                 : eng::Vector2{eng::UISystem::cDefaultScreenWidth, eng::UISystem::cDefaultScreenHeight};
    mGraphics.clear();
    // Without an interface the graphics stay empty, yet world things can still be looked up
    // against the default screen size.
    if (!ui) return;
    std::vector<eng::UISystem::DrawnGraphic> drawn;
    ui->DrawnGraphics(drawn);
    for (const eng::UISystem::DrawnGraphic& g : drawn) {
        const auto* label = dynamic_cast<const eng::Label*>(g.graphic);
        // An empty text is how a SeenGraphic marks a picture, so a blank label must not get into
        // the list.
        if (label && label->Text().empty()) continue;
        // Only what lies on the screen is seen, and only that much of it.
        const float x0 = std::max(g.screen.XMin(), 0.0f), y0 = std::max(g.screen.YMin(), 0.0f);
        const float x1 = std::min(g.screen.XMax(), mScreen.x), y1 = std::min(g.screen.YMax(), mScreen.y);
        if (x1 <= x0 || y1 <= y0) continue;
        mGraphics.push_back({label ? label->Text() : std::string(), g.object->Name(),
                             eng::Rect{x0, y0, x1 - x0, y1 - y0}, g.alpha, g.interactable});
        if (const auto* image = dynamic_cast<const eng::Image*>(g.graphic)) {
            const eng::Sprite& sprite = image->GetSprite();
            const eng::Texture* t = sprite.GetTexture();
            float a = 1.0f;                       // no picture draws a plain block
            if (t && !t->HasPixels()) a = -1.0f;  // its pixels gone to the screen only: not known
            if (t && t->HasPixels() && t->Width() > 0 && t->Height() > 0) {
                const eng::Vector2 uv = sprite.UVRect().Center();
                a = t->GetPixel(static_cast<int>(uv.x * static_cast<float>(t->Width())),
                                static_cast<int>(uv.y * static_cast<float>(t->Height())))
                        .a;
            }
            // The three opacities multiply: a solid pixel (1.0) under a colour alpha of 0.3 with
            // the element at 1.0 gives 0.3, which covers; with the element faded to 0.8 it gives
            // 0.24, which does not.
            mGraphics.back().middle = a < 0.0f ? -1.0f : a * image->GetColor().a * g.alpha;
        }
    }
    // A text drawn under a panel in front of it cannot be read.
    std::vector<SeenGraphic> seen;
    // Covered reads mGraphics by index during this loop, so the kept entries go to a second list
    // and are swapped in at the end; erasing in place would shift the order it depends on.
    // Pictures are kept even when covered.
    seen.reserve(mGraphics.size());
    for (size_t i = 0; i < mGraphics.size(); ++i)
        if (mGraphics[i].text.empty() || !Covered(mGraphics[i].rect.Center(), i + 1))
            seen.push_back(mGraphics[i]);
    mGraphics.swap(seen);
}

bool ScreenView::Covered(eng::Vector2 point, size_t from) const {
    // Starting at i + 1 keeps a graphic from covering itself; starting at 0 tests a world thing
    // against the whole interface.
    for (size_t i = from; i < mGraphics.size(); ++i)
        if (CoversBehind(mGraphics[i]) && mGraphics[i].rect.Contains(point)) return true;
    return false;
}

// Gives the cached entry for a name, searching the scene on first use. The pointer goes into
// mKnown, which a later Find may clear or grow, so use it before calling Find again. The result is
// not null: a name with no renderers gets an entry with empty lists, which also spares searching
// for it again.
const ScreenView::Known* ScreenView::Find(std::string_view name) const {
    const std::vector<eng::RendererComponent*>& all = eng::RendererComponent::All();
    // Found afresh when the scene's renderers change: more or fewer, or one gone (a new board or
    // kite put in its place leaves the count as it was).
    const bool gone = std::any_of(mKnown.begin(), mKnown.end(), [](const Known& k) {
        return std::any_of(
            k.renderers.begin(), k.renderers.end(),
            [](const eng::Ref<eng::RendererComponent>& r) { return !r.Get() || r->IsDestroyRequested(); });
    });
    // One change drops the entries of every name, since a new renderer could belong to any of
    // them.
    if (all.size() != mRendererCount || gone) {
        mKnown.clear();
        mRendererCount = all.size();
    }
    for (const Known& k : mKnown)
        if (k.name == name) return &k;
    Known k{std::string(name), {}, {}};
    for (eng::RendererComponent* r : all)
        if (const eng::GameObject* root =
                r->IsDestroyRequested() ? nullptr : Under(r->GetGameObject(), name)) {
            // The two lists are filled in step: roots[i] belongs to renderers[i], which EachOf
            // relies on.
            k.renderers.emplace_back(r);
            k.roots.push_back(root);
        }
    mKnown.push_back(std::move(k));
    return &mKnown.back();
}

// The camera test comes first because Add uses the camera as soon as this returns true. A material
// without the opacity property counts as fully drawn.
bool ScreenView::Drawn(const eng::RendererComponent& r) const {
    if (!mCamera || !r.IsEnabled() || !r.GetGameObject().IsActiveInHierarchy() || !r.HasGeometry() ||
        !mCamera->SeesLayer(r.GetGameObject().Layer()))
        return false;
    const std::shared_ptr<eng::Material> m = r.SharedMaterial();
    return !(m && m->HasProperty(cOpacity) && m->GetFloat(cOpacity) < cFadedOut);
}

bool ScreenView::Add(const eng::RendererComponent& r, Sight& s) const {
    eng::Rect box;
    float depth = 0.0f;
    if (!Drawn(r) || !Project(*mCamera, r.WorldBounds(), mScreen, box, depth)) return false;
    // Joins the new box to what was gathered before: x from 100 to 200 with x from 150 to 300
    // gives 100 to 300. The depth kept is that of the nearest piece.
    if (s.seen) {
        const float x0 = std::min(s.box.XMin(), box.XMin()), y0 = std::min(s.box.YMin(), box.YMin());
        const float x1 = std::max(s.box.XMax(), box.XMax()), y1 = std::max(s.box.YMax(), box.YMax());
        box = {x0, y0, x1 - x0, y1 - y0};
        depth = std::min(depth, s.depth);
    }
    s.box = box;
    s.centre = box.Center();
    s.depth = depth;
    s.seen = true;
    return true;
}

Sight ScreenView::Of(std::string_view name) const {
    Sight s;
    const Known* k = mCamera ? Find(name) : nullptr;
    if (!k) return s;
    for (const eng::Ref<eng::RendererComponent>& ref : k->renderers)
        if (const eng::RendererComponent* r = ref.Get()) Add(*r, s);
    // Tested once, on the middle of the joined box, so a thing covered just at its edge is still
    // seen.
    if (s.seen && Covered(s.centre)) s = {};
    return s;
}

// Groups the renderers by the named object they are under, in the order those objects first turn
// up.
std::vector<Sight> ScreenView::EachOf(std::string_view name) const {
    std::vector<Sight> out;
    const Known* k = mCamera ? Find(name) : nullptr;
    if (!k) return out;
    std::vector<const eng::GameObject*> roots;
    for (size_t i = 0; i < k->renderers.size(); ++i) {
        const eng::RendererComponent* r = k->renderers[i].Get();
        if (!r) continue;
        const auto at = std::find(roots.begin(), roots.end(), k->roots[i]);
        // The index is taken before push_back, which may invalidate the iterator. For a new root
        // it equals the old size, which is the place of the entry about to be added to both lists.
        const size_t slot = static_cast<size_t>(at - roots.begin());
        if (at == roots.end()) {
            roots.push_back(k->roots[i]);
            out.emplace_back();
        }
        Add(*r, out[slot]);
    }
    // An object whose pieces were all refused by Add still has its slot, with seen false, and goes
    // here.
    std::erase_if(out, [&](const Sight& s) { return !s.seen || Covered(s.centre); });
    return out;
}

// Projects the middle of the mesh and a point localAxis away from it, and takes the direction
// between them on the screen. It uses mCamera unchecked, so callers must have made sure there is
// one.
eng::Vector2 ScreenView::DrawnAxis(const eng::RendererComponent& r, eng::Vector3 localAxis) const {
    const eng::Matrix4x4& m = r.GetGameObject().GetTransform().LocalToWorld();
    eng::Vector3 middle;
    if (const auto* filter = r.GetGameObject().GetComponent<eng::MeshFilter>();
        filter && filter->SharedMesh())
        middle = filter->SharedMesh()->GetBounds().center;
    const eng::Vector3 a = mCamera->WorldToScreenPoint(m.MultiplyPoint3x4(middle));
    const eng::Vector3 b = mCamera->WorldToScreenPoint(m.MultiplyPoint3x4(middle + localAxis));
    if (a.z <= mCamera->NearClipPlane() || b.z <= mCamera->NearClipPlane()) return {};
    const eng::Vector2 d{b.x - a.x, b.y - a.y};
    // An axis pointing nearly straight along the view shrinks to a dot; under 0.0001 px its
    // direction would be noise, so it comes back as zero.
    return d.SqrMagnitude() < 1e-8f ? eng::Vector2{} : d.Normalized();
}

eng::Vector2 ScreenView::AxisOf(std::string_view name, eng::Vector3 localAxis) const {
    const Known* k = mCamera ? Find(name) : nullptr;
    if (!k) return {};
    for (const eng::Ref<eng::RendererComponent>& ref : k->renderers)
        if (const eng::RendererComponent* r = ref.Get(); r && Drawn(*r)) {
            const eng::Vector2 d = DrawnAxis(*r, localAxis);
            // A zero direction passes the question on to the next drawn renderer under that name.
            if (d.SqrMagnitude() > 0.0f) return d;
        }
    return {};
}

eng::Vector2 ScreenView::LongAxisOf(std::string_view name) const {
    const Known* k = mCamera ? Find(name) : nullptr;
    if (!k) return {};
    for (const eng::Ref<eng::RendererComponent>& ref : k->renderers) {
        const eng::RendererComponent* r = ref.Get();
        if (!r || !Drawn(*r)) continue;
        const auto* filter = r->GetGameObject().GetComponent<eng::MeshFilter>();
        if (!filter || !filter->SharedMesh()) continue;
        const eng::Vector3 e = filter->SharedMesh()->GetBounds().extents;
        // Extents are half sizes in the mesh's own space, so the axis reaches from the middle to a
        // face. Extents of (0.7, 0.05, 0.2) give (0.7, 0, 0); on a tie x goes before z, and z
        // before y.
        const eng::Vector3 axis = e.x >= e.y && e.x >= e.z ? eng::Vector3{e.x, 0.0f, 0.0f}
                                  : e.z >= e.y             ? eng::Vector3{0.0f, 0.0f, e.z}
                                                           : eng::Vector3{0.0f, e.y, 0.0f};
        const eng::Vector2 d = DrawnAxis(*r, axis);
        if (d.SqrMagnitude() > 0.0f) return d;
    }
    return {};
}

const SeenGraphic* ScreenView::Text(std::string_view part) const {
    for (const SeenGraphic& g : mGraphics)
        if (g.alpha >= cReadable && !g.text.empty() && g.text.find(part) != std::string::npos) return &g;
    return nullptr;
}

const SeenGraphic* ScreenView::Element(std::string_view name, float alpha) const {
    // The element's alpha is compared here, not its middle, so a ring with a clear centre is still
    // found.
    for (const SeenGraphic& g : mGraphics)
        if (g.alpha >= alpha && g.name == name) return &g;
    return nullptr;
}

}  // namespace ridebot
