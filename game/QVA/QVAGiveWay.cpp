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

constexpr float cScaleStep = 0.1f;  // share of its size a moved element gives up at each try for room

eng::Rect Grown(const eng::Rect& r, float margin) {
    return {r.x - margin, r.y - margin, r.width + 2.0f * margin, r.height + 2.0f * margin};
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.XMin(), b.XMin()), y0 = std::min(a.YMin(), b.YMin());
    const float x1 = std::max(a.XMax(), b.XMax()), y1 = std::max(a.YMax(), b.YMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle drawn scaled by `scale` about `pivot` (px), seen from its unscaled, unshifted place.
eng::Rect Unscaled(const eng::Rect& r, eng::Vector2 pivot, float scale) {
    return {pivot.x + (r.x - pivot.x) / scale, pivot.y + (r.y - pivot.y) / scale, r.width / scale,
            r.height / scale};
}

eng::Rect Scaled(const eng::Rect& r, eng::Vector2 pivot, float scale, float shift) {
    return {pivot.x + (r.x - pivot.x) * scale, pivot.y + shift + (r.y - pivot.y) * scale, r.width * scale,
            r.height * scale};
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

QVAGiveWay* QVAGiveWay::Fading(eng::GameObject& object, float fadedOpacity) {
    auto* way = object.AddComponent<QVAGiveWay>();
    way->pWay = Way::Fade;
    way->pFadedOpacity = fadedOpacity;
    way->mGroup = object.AddComponent<eng::CanvasGroup>();
    return way;
}

QVAGiveWay* QVAGiveWay::Moving(eng::GameObject& object, float floor, float ceiling, float leastScale) {
    auto* way = object.AddComponent<QVAGiveWay>();
    way->pWay = Way::Move;
    way->pFloor = floor;
    way->pCeiling = ceiling;
    way->pLeastScale = leastScale;
    return way;
}

void QVAGiveWay::OnDisable() {
    mLatch = {};
    mOpacity = 1.0f;
    if (eng::CanvasGroup* group = mGroup.Get()) group->SetAlpha(1.0f);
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
    mLatch.Update(Meets(mine, boxes, cNear * perUnit), Meets(mine, boxes, cFar * perUnit), dt);
    const float target = mLatch.givingWay ? pFadedOpacity : 1.0f;
    const float step = dt / (target < mOpacity ? cFadeOutTime : cFadeInTime);
    mOpacity = target < mOpacity ? std::max(target, mOpacity - step) : std::min(target, mOpacity + step);
    if (eng::CanvasGroup* group = mGroup.Get(); group && group->Alpha() != mOpacity)
        group->SetAlpha(mOpacity);
}

std::optional<QVAGiveWay::Placed> QVAGiveWay::FindRoom(const eng::RectTransform& rt,
                                                       std::span<const eng::Rect> boxes,
                                                       float perUnit) const {
    const eng::RectTransform* parent = rt.ParentRect();
    if (!parent) return std::nullopt;
    const eng::Rect bounds = parent->ScreenRect();
    const float floor = bounds.YMin() + pFloor * perUnit, ceiling = bounds.YMax() - pCeiling * perUnit;
    // Its full size before room to spare: somewhere clear by the wide margin, or failing that just
    // clear, at each size in turn.
    for (int step = 0;; ++step) {
        const float scale = 1.0f - cScaleStep * static_cast<float>(step);
        if (scale < pLeastScale - 1e-3f) return std::nullopt;
        const eng::Rect sized = Scaled(mHomeRect, mHomePivot, scale, 0.0f);
        for (const float margin : {cFar * perUnit, cNear * perUnit})
            if (const std::optional<float> shift = ClearShift(sized, boxes, margin, floor, ceiling))
                return Placed{*shift, scale};
    }
}

void QVAGiveWay::Apply(eng::RectTransform& rt, Placed p) {
    const float perUnit = PixelsPerUnit(rt);
    mSetPosition = {mHomePosition.x, mHomePosition.y + p.shift / perUnit};
    mSetScale = mHomeScale * p.scale;
    if (rt.AnchoredPosition() != mSetPosition) rt.SetAnchoredPosition(mSetPosition);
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
    const eng::Vector2 position = rt.AnchoredPosition();
    const float scale = rt.GetGameObject().GetTransform().LocalScale().x;
    if (!mHomeKnown || position != mSetPosition || scale != mSetScale) {
        mHomeKnown = true;
        mHomePosition = mSetPosition = position;
        mHomeScale = mSetScale = scale;
        mTarget = mShown = {};
        mLatch = {};
    }
    // Its own place and its parts', seen from where it is drawn now.
    const eng::Rect drawn = rt.ScreenRect();
    const eng::Vector2 pivotNow{drawn.x + rt.Pivot().x * drawn.width, drawn.y + rt.Pivot().y * drawn.height};
    mHomePivot = {pivotNow.x, pivotNow.y - mShown.shift};
    const auto home = [&](const eng::Rect& r) {
        return Unscaled({r.x, r.y - mShown.shift, r.width, r.height}, mHomePivot, mShown.scale);
    };
    mHomeRect = home(drawn);
    for (const eng::Ref<eng::RectTransform>& ref : pAlso)
        if (const eng::RectTransform* part = ref.Get(); part && part->GetGameObject().IsActiveInHierarchy())
            mHomeRect = Union(mHomeRect, home(part->ScreenRect()));

    const float nearMargin = cNear * perUnit, farMargin = cFar * perUnit;
    const bool wasGivingWay = mLatch.givingWay;
    const bool givingWay =
        mLatch.Update(Meets(mHomeRect, boxes, nearMargin), Meets(mHomeRect, boxes, farMargin), dt);
    const Placed before = mTarget;
    if (!givingWay) {
        mTarget = {};
    } else if (!wasGivingWay ||
               Meets(Scaled(mHomeRect, mHomePivot, mTarget.scale, mTarget.shift), boxes, nearMargin)) {
        // Where nowhere has room, it stays.
        if (const std::optional<Placed> room = FindRoom(rt, boxes, perUnit)) mTarget = *room;
    }
    if (mTarget.shift != before.shift || mTarget.scale != before.scale) {
        mFrom = mShown;
        mProgress = 0.0f;
        // Not yet seen (a panel on its first frames of fading in): straight there.
        if (eng::CanvasGroup::Effective(GetGameObject()).alpha < 0.05f) mProgress = 1.0f;
    }
    mProgress = std::min(1.0f, mProgress + dt / cMoveTime);
    const float t = mProgress * mProgress * (3.0f - 2.0f * mProgress);
    mShown = {mFrom.shift + (mTarget.shift - mFrom.shift) * t,
              mFrom.scale + (mTarget.scale - mFrom.scale) * t};
    Apply(rt, mShown);
}
