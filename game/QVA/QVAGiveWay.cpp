#include "game/QVA/QVAGiveWay.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr float cScaleStep = 0.02f;  // share of its size a moved element gives up at each try for room
constexpr float cSamePlace = 0.01f;  // canvas units: a place read back as the one set
constexpr float cSameScale = 1e-4f;
constexpr float cSameShift = 0.5f;  // px: a place found again with a rounding of its own

eng::Rect Grown(const eng::Rect& r, float margin) {
    return {r.x - margin, r.y - margin, r.width + 2.0f * margin, r.height + 2.0f * margin};
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.XMin(), b.XMin()), y0 = std::min(a.YMin(), b.YMin());
    const float x1 = std::max(a.XMax(), b.XMax()), y1 = std::max(a.YMax(), b.YMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle drawn `scale` times its size about `pivot` (px), `tall` times as tall again, and
// shifted up by `shift`.
eng::Rect Scaled(const eng::Rect& r, eng::Vector2 pivot, float scale, float shift, float tall = 1.0f) {
    const float sy = scale * tall;
    return {pivot.x + (r.x - pivot.x) * scale, pivot.y + shift + (r.y - pivot.y) * sy, r.width * scale,
            r.height * sy};
}

// Where a part keeping its own size stands when what it hangs from is drawn at `scale` about
// `pivot`, `tall` times as tall, and shifted: its own pivot point (`at`, a share of it) keeps its
// distance, scaled, from the element's edge it is anchored to (`edge`, px), which goes with the rest.
eng::Rect Carried(const eng::Rect& r, eng::Vector2 at, float edge, eng::Vector2 pivot, float scale,
                  float shift, float tall = 1.0f) {
    const eng::Vector2 point{r.x + at.x * r.width, r.y + at.y * r.height};
    const float y = (edge - pivot.y) * tall + (point.y - edge);
    const eng::Vector2 moved{pivot.x + (point.x - pivot.x) * scale, pivot.y + shift + y * scale};
    return {moved.x - at.x * r.width, moved.y - at.y * r.height, r.width, r.height};
}

}  // namespace

bool QVAGiveWay::Meets(const eng::Rect& r, std::span<const eng::Rect> boxes, float margin) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const eng::Rect& b) { return r.Overlaps(Grown(b, margin)); });
}

std::optional<float> QVAGiveWay::ClearShift(const eng::Rect& r, std::span<const eng::Rect> boxes,
                                            float margin, float floor, float ceiling, bool upOnly) {
    std::optional<float> best;
    const auto consider = [&](float shift) {
        if (upOnly && shift < 0.0f) return;
        if (best && std::fabs(shift) >= std::fabs(*best)) return;
        const eng::Rect moved{r.x, r.y + shift, r.width, r.height};
        if (moved.YMin() < floor || moved.YMax() > ceiling || Meets(moved, boxes, margin)) return;
        best = shift;
    };
    consider(0.0f);
    for (const eng::Rect& b : boxes) {
        const eng::Rect g = Grown(b, margin);
        if (g.XMax() <= r.XMin() || g.XMin() >= r.XMax()) continue;  // beside it whatever its height
        consider(g.YMax() - r.YMin());                               // its foot on the box's top
        consider(g.YMin() - r.YMax());                               // its top under the box's foot
    }
    return best;
}

float QVAGiveWay::PixelsPerUnit(const eng::RectTransform& rt) {
    const eng::RectTransform* parent = rt.ParentRect();
    const float perUnit = parent ? std::fabs(parent->LocalToWorld().m[5]) : 1.0f;
    return perUnit > 0.0f ? perUnit : 1.0f;
}

std::span<const eng::Rect> QVAGiveWay::BoxesFor(const eng::RectTransform& rt) {
    const eng::UISystem* ui = eng::UISystem::ForScene(rt.GetGameObject().GetScene());
    return ui ? ui->SightBoxes() : std::span<const eng::Rect>{};
}

bool QVAGiveWay::Latch::Update(bool near, bool far, float dt) {
    if (!givingWay) {
        givingWay = near;
        clearFor = 0.0f;
        return givingWay;
    }
    clearFor = far ? 0.0f : clearFor + dt;
    if (clearFor >= cComeBackAfter) givingWay = false;
    return givingWay;
}

float QVAGiveWay::Lift::Update(const eng::Rect& atFoot, std::span<const eng::Rect> boxes, float perUnit,
                               float ceiling, float dt) {
    if (!latch.Update(Meets(atFoot, boxes, cNear * perUnit), Meets(atFoot, boxes, cFar * perUnit), dt))
        return up = 0.0f;
    const eng::Rect lifted{atFoot.x, atFoot.y + up, atFoot.width, atFoot.height};
    if (up > 0.0f && !Meets(lifted, boxes, cNear * perUnit)) return up;
    // Above whatever is in the way, with room to spare where there is some; nowhere: where it is.
    for (const float margin : {cFar, cNear})
        if (const std::optional<float> shift =
                ClearShift(atFoot, boxes, margin * perUnit, atFoot.YMin(), ceiling, true))
            return up = *shift;
    return up;
}

QVAGiveWay* QVAGiveWay::Fading(eng::GameObject& object, float fadedOpacity) {
    auto* way = object.AddComponent<QVAGiveWay>();
    way->pWay = Way::Fade;
    way->pFadedOpacity = fadedOpacity;
    way->mGroup = object.AddComponent<eng::CanvasGroup>();
    return way;
}

QVAGiveWay* QVAGiveWay::Moving(eng::GameObject& object, float floor, float ceiling, float leastDrawnScale,
                               std::vector<eng::Ref<eng::RectTransform>> also, float partsFadedOpacity) {
    auto* way = object.AddComponent<QVAGiveWay>();
    way->pWay = Way::Move;
    way->pFloor = way->pLowestFloor = floor;
    way->pCeiling = ceiling;
    way->pLeastDrawnScale = leastDrawnScale;
    way->pAlso = std::move(also);
    way->pFadedOpacity = partsFadedOpacity;
    way->mHomeParts.reserve(way->pAlso.size());  // filled afresh each frame
    for (const eng::Ref<eng::RectTransform>& part : way->pAlso)
        if (part) way->mPartGroups.emplace_back(part->GetGameObject().AddComponent<eng::CanvasGroup>());
    return way;
}

void QVAGiveWay::OnDisable() {
    mLatch = {};
    mFresh = true;
    mOpacity = mPartsOpacity = 1.0f;
    mTargetWithParts = true;
    if (eng::CanvasGroup* group = mGroup.Get()) group->SetAlpha(1.0f);
    for (const eng::Ref<eng::CanvasGroup>& ref : mPartGroups)
        if (eng::CanvasGroup* group = ref.Get()) group->SetAlpha(1.0f);
    if (eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject()); rt && mHomeKnown) GoHome(*rt);
    mHomeKnown = false;
}

void QVAGiveWay::OnLateFrame() {
    eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    if (!rt) return;
    const std::span<const eng::Rect> boxes = BoxesFor(*rt);
    const float perUnit = PixelsPerUnit(*rt), dt = eng::Time::DeltaTime();
    if (pWay == Way::Fade)
        Fade(*rt, boxes, perUnit, dt);
    else
        Move(*rt, boxes, perUnit, dt);
}

void QVAGiveWay::Fade(const eng::RectTransform& rt, std::span<const eng::Rect> boxes, float perUnit,
                      float dt) {
    const eng::Rect mine = rt.ScreenRect();
    const bool wasGivingWay = mLatch.givingWay;
    mLatch.Update(Meets(mine, boxes, cNear * perUnit), Meets(mine, boxes, cFar * perUnit), dt);
    // Just come on with the kite behind it, or the kite behind it at once (a cut of the view): faded
    // from this frame.
    const float target = mLatch.givingWay ? pFadedOpacity : 1.0f;
    const bool sudden = mLatch.givingWay && !wasGivingWay && Meets(mine, boxes, 0.0f);
    mOpacity = mFresh || sudden ? target : FadeStep(mOpacity, target, dt);
    mFresh = false;
    if (eng::CanvasGroup* group = mGroup.Get(); group && group->Alpha() != mOpacity)
        group->SetAlpha(mOpacity);
}

float QVAGiveWay::FadeStep(float opacity, float target, float dt) {
    if (target < opacity) return std::max(target, opacity - dt / cFadeOutTime);
    return std::min(target, opacity + dt / cFadeInTime);
}

std::optional<QVAGiveWay::Placed> QVAGiveWay::FindRoom(const eng::RectTransform& rt,
                                                       std::span<const eng::Rect> boxes, float perUnit,
                                                       bool withParts, float floorUnits) const {
    const eng::RectTransform* parent = rt.ParentRect();
    if (!parent) return std::nullopt;
    const eng::Rect bounds = parent->ScreenRect();
    const float floor = bounds.YMin() + floorUnits * perUnit, ceiling = bounds.YMax() - pCeiling * perUnit;
    // Its full size before room to spare: somewhere clear by the wide margin, or failing that just
    // clear; at its own height, then shortened, then smaller step by step.
    const float least = pLeastDrawnScale / (perUnit * mHomeScale);  // of its own size
    const float shortest = pLeastHeight > 0.0f && mHomeSize.y > pLeastHeight ? pLeastHeight / mHomeSize.y
                                                                             : 1.0f;  // of its height
    for (int step = 0;; ++step) {
        const float scale = 1.0f - cScaleStep * static_cast<float>(step);
        if (scale < least - 1e-3f) return std::nullopt;
        // Shortened, a size that does not fit at its own height: only at its full size does the
        // own height come first.
        const float heights[] = {step == 0 ? 1.0f : shortest, shortest};
        for (int h = 0; h < (heights[0] == heights[1] ? 1 : 2); ++h) {
            const float tall = heights[h];
            const eng::Rect sized = Reach({0.0f, scale, tall}, withParts);
            for (const float margin : {cFar * perUnit, cNear * perUnit})
                if (const std::optional<float> shift = ClearShift(sized, boxes, margin, floor, ceiling))
                    return Placed{*shift, scale, tall};
        }
    }
}

eng::Rect QVAGiveWay::Reach(Placed p, bool withParts) const {
    eng::Rect reach = Scaled(mHomeRect, mHomePivot, p.scale, p.shift, p.tall);
    if (!withParts) return reach;
    for (const Part& part : mHomeParts)
        reach = Union(reach, Carried(part.rect, part.pivot, part.edge, mHomePivot, p.scale, p.shift, p.tall));
    return reach;
}

void QVAGiveWay::Apply(eng::RectTransform& rt, Placed p) {
    const float perUnit = PixelsPerUnit(rt);
    mSetPosition = {mHomePosition.x, mHomePosition.y + p.shift / perUnit};
    mSetScale = mHomeScale * p.scale;
    mSetSize = {mHomeSize.x, mHomeSize.y * p.tall};
    rt.SetAnchoredPosition(mSetPosition);
    if (rt.SizeDelta() != mSetSize) rt.SetSizeDelta(mSetSize);
    const eng::Vector3 scale = rt.GetGameObject().GetTransform().LocalScale();
    if (scale.x != mSetScale || scale.y != mSetScale)
        rt.GetGameObject().GetTransform().SetLocalScale({mSetScale, mSetScale, scale.z});
}

void QVAGiveWay::GoHome(eng::RectTransform& rt) {
    mTarget = mShown = {};
    Apply(rt, {});
}

void QVAGiveWay::Move(eng::RectTransform& rt, std::span<const eng::Rect> boxes, float perUnit, float dt) {
    // Placed anew from outside (a turn of the screen, a fit to its width): that is its own place now.
    // What it set itself reads back through the transform with a rounding of its own.
    const eng::Vector2 position = rt.AnchoredPosition(), size = rt.SizeDelta();
    const float scale = rt.GetGameObject().GetTransform().LocalScale().x;
    const bool moved = std::fabs(position.x - mSetPosition.x) > cSamePlace ||
                       std::fabs(position.y - mSetPosition.y) > cSamePlace ||
                       std::fabs(scale - mSetScale) > cSameScale || size != mSetSize;
    if (!mHomeKnown || moved) {
        mHomeKnown = true;
        mHomePosition = mSetPosition = position;
        mHomeScale = mSetScale = scale;
        mHomeSize = mSetSize = size;
        mTarget = mShown = {};
        mLatch = {};
    }
    // Its own place and its parts', seen from where they are drawn now.
    const eng::Rect drawn = rt.ScreenRect();
    const eng::Vector2 pivotNow{drawn.x + rt.Pivot().x * drawn.width, drawn.y + rt.Pivot().y * drawn.height};
    mHomePivot = {pivotNow.x, pivotNow.y - mShown.shift};
    const float back = 1.0f / mShown.scale, backTall = 1.0f / mShown.tall;
    mHomeRect = Scaled({drawn.x, drawn.y - mShown.shift, drawn.width, drawn.height}, mHomePivot, back, 0.0f,
                       backTall);
    mHomeParts.clear();
    for (const eng::Ref<eng::RectTransform>& ref : pAlso)
        if (const eng::RectTransform* part = ref.Get(); part && part->GetGameObject().IsActiveInHierarchy()) {
            // The edge of the element it hangs from, where it is drawn and at home.
            const float anchor = part->AnchorMin().y;
            const float drawnEdge = drawn.y + anchor * drawn.height - mShown.shift;
            const float homeEdge = mHomeRect.y + anchor * mHomeRect.height;
            const eng::Rect r = part->ScreenRect();
            mHomeParts.push_back({Carried({r.x, r.y - mShown.shift, r.width, r.height}, part->Pivot(),
                                          drawnEdge, mHomePivot, back, 0.0f, backTall),
                                  part->Pivot(), homeEdge});
        }
    const eng::Rect home = Reach({}, true);
    const float nearMargin = cNear * perUnit, farMargin = cFar * perUnit;
    const bool wasGivingWay = mLatch.givingWay;
    const bool givingWay = mLatch.Update(Meets(home, boxes, nearMargin), Meets(home, boxes, farMargin), dt);
    const Placed before = mTarget;
    if (!givingWay) {
        mTarget = {};
    } else if (!wasGivingWay || Meets(Reach(mTarget, mTargetWithParts), boxes, 0.5f * nearMargin)) {
        // Placed anew only once a box comes well within the room it was placed with, not at its edge.
        // Where nowhere has room, it stays.
        // With its parts, over its floor or else down to its lowest; failing both, alone, the parts
        // fading meanwhile.
        bool found = false;
        for (const bool withParts : {true, false})
            for (const float floor : {pFloor, pLowestFloor})
                if (!found)
                    if (const std::optional<Placed> room = FindRoom(rt, boxes, perUnit, withParts, floor)) {
                        mTarget = *room;
                        mTargetWithParts = withParts;
                        found = true;
                    }
    }
    // Straight there: on its way it would pass over what it makes room for. A place found again
    // with a rounding of its own leaves it where it stands.
    if (std::fabs(mTarget.shift - before.shift) > cSameShift ||
        std::fabs(mTarget.scale - before.scale) > cSameScale ||
        std::fabs(mTarget.tall - before.tall) > cSameScale)
        mShown = mTarget;
    // Its parts fade while its place leaves them in the way.
    mPartsOpacity = FadeStep(mPartsOpacity, givingWay && !mTargetWithParts ? pFadedOpacity : 1.0f, dt);
    for (const eng::Ref<eng::CanvasGroup>& ref : mPartGroups)
        if (eng::CanvasGroup* group = ref.Get(); group && group->Alpha() != mPartsOpacity)
            group->SetAlpha(mPartsOpacity);
    Apply(rt, mShown);
}
