/*
 * Places a rectangle relative to its parent's from anchors, pivot, size delta and anchored
 * position, and keeps the object's Transform in step. The Transform can also be moved directly, so
 * the last local position written is remembered: a difference means an outside move, which is
 * adopted into the anchored position before anything is written back. Setters therefore adopt,
 * change their field, then write. World-space queries first refresh the chain of ancestors from
 * the top down, while GetRect climbs through the parents for sizes alone. A rectangle driven by a
 * root canvas takes its size from that canvas instead.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
constexpr float cEdgeOnDot = 1e-6f;  // below this the rectangle's plane is parallel to the view
}

RectTransform* RectTransform::Of(const GameObject& obj) {
    // The canvas walks ask it of every object each frame: the class is final, so its exact type is
    // compared rather than cast to.
    for (const auto& c : obj.Components()) {
        // A component awaiting destruction is passed over, so the object can already count as
        // having no rectangle.
        if (c->IsDestroyRequested()) continue;
        if (auto* rt = ComponentAs<RectTransform>(c.get())) return rt;
    }
    return nullptr;
}

const std::vector<UIBehaviour*>& RectTransform::UIComponents() const {
    const auto& comps = GetGameObject().Components();
    // The cache holds while the component list has the same pointers in the same order. The
    // returned vector is the cache itself, so a later call that finds a change refills it under
    // the caller.
    bool same = comps.size() == mSeenComponents.size();
    for (size_t i = 0; same && i < comps.size(); ++i) same = mSeenComponents[i].Get() == comps[i].get();
    if (same) return mUIComponents;
    // Probing each component's type is what this cache saves the canvas walk.
    mSeenComponents.clear();
    mUIComponents.clear();
    for (const auto& c : comps) {
        mSeenComponents.emplace_back(c.get());
        auto* ub = dynamic_cast<UIBehaviour*>(c.get());
        if (ub && ub != this) mUIComponents.push_back(ub);
    }
    return mUIComponents;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* p = GetTransform().Parent();
    return p ? Of(p->GetGameObject()) : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
    // The climb does not stop at the first canvas, so the topmost one wins over nested ones.
    return found;
}

// The point between the anchors, at the pivot's fraction, that the anchored position is measured
// from. For a parent at x = -100 and 200 wide, anchors 0.25 to 0.75 and pivot 0.5 give -100 + 200
// * 0.5 = 0.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    return {p.x + p.width * (mAnchorMin.x + (mAnchorMax.x - mAnchorMin.x) * mPivot.x),
            p.y + p.height * (mAnchorMin.y + (mAnchorMax.y - mAnchorMin.y) * mPivot.y)};
}

// In the rectangle's own space, with the pivot at the origin. Full-width anchors in a 200 wide
// parent with a size delta of -20 give width 180, and x = -90 for a centred pivot.
Rect RectTransform::RectIn(const Rect& p) const {
    const float w = p.width * (mAnchorMax.x - mAnchorMin.x) + mSizeDelta.x;
    const float h = p.height * (mAnchorMax.y - mAnchorMin.y) + mSizeDelta.y;
    return {-mPivot.x * w, -mPivot.y * h, w, h};
}

Rect RectTransform::ParentRectNow() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

void RectTransform::AdoptTransformMove(const Rect& parentRect) const {
    // Before the first write there is no position to compare with, so nothing counts as a move.
    if (!mHasWritten) return;
    const Vector3 local = GetTransform().LocalPosition();
    if (local == mWrittenLocal) return;
    // Someone moved the object through its Transform: the anchored position follows.
    const Vector2 ref = AnchorReference(parentRect);
    mAnchoredPosition = {local.x - ref.x, local.y - ref.y};
    mWrittenLocal = local;
}

void RectTransform::WriteLocalPosition(const Rect& parentRect) const {
    const Vector2 ref = AnchorReference(parentRect);
    const Vector3 old = GetTransform().LocalPosition();
    // Depth is not governed by anchors, so the Transform's own z is carried over.
    const Vector3 local{ref.x + mAnchoredPosition.x, ref.y + mAnchoredPosition.y, old.z};
    if (!(local == old)) GetTransform().SetLocalPosition(local);
    mWrittenLocal = local;
    mHasWritten = true;
}

void RectTransform::SyncTo(const Rect& parentRect) const {
    if (mDrivenBy && mDrivenBy->IsRootCanvas()) {
        mDrivenBy->DriveRoot();
        return;
    }
    // Adopting must come first, or the write would undo a move made through the Transform. When
    // only the parent's size changed there is nothing to adopt, and the object shifts with its
    // anchors.
    AdoptTransformMove(parentRect);
    WriteLocalPosition(parentRect);
}

void RectTransform::Refresh() const {
    // Top-down along the ancestors, so each parent rectangle is current before its child's.
    const RectTransform* chain[64];
    int n = 0;
    for (const RectTransform* r = this; r && n < 64; r = r->ParentRect()) chain[n++] = r;
    Rect parentRect;
    for (int i = n - 1; i >= 0; --i) {
        chain[i]->SyncTo(parentRect);
        // Passing each rectangle down saves climbing the ancestors again at every level.
        parentRect = chain[i]->GetRectUnsynced(parentRect);
    }
}

Rect RectTransform::GetRectUnsynced(const Rect& parentRect) const {
    if (mDrivenBy && mDrivenBy->IsRootCanvas()) {
        const Vector2 s = mDrivenBy->Size();
        // Centred on the origin: a canvas of 800 by 600 gives -400, -300, 800, 600.
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    return RectIn(parentRect);
}

Rect RectTransform::GetRect() const {
    if (mDrivenBy && mDrivenBy->IsRootCanvas()) {
        // The canvas is driven before its size is read.
        mDrivenBy->DriveRoot();
        return GetRectUnsynced({});
    }
    return RectIn(ParentRectNow());
}

Vector2 RectTransform::AnchoredPosition() const {
    AdoptTransformMove(ParentRectNow());
    return mAnchoredPosition;
}

Vector3 RectTransform::AnchoredPosition3D() const {
    const Vector2 a = AnchoredPosition();
    return {a.x, a.y, GetTransform().LocalPosition().z};
}

// Offset of the lower-left corner from the lower anchor. With position 10, size delta 100 and
// pivot 0.5 it is -40, and OffsetMax gives 60.
Vector2 RectTransform::OffsetMin() const {
    const Vector2 a = AnchoredPosition();
    return {a.x - mSizeDelta.x * mPivot.x, a.y - mSizeDelta.y * mPivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 a = AnchoredPosition();
    return {a.x + mSizeDelta.x * (1.0f - mPivot.x), a.y + mSizeDelta.y * (1.0f - mPivot.y)};
}

// Writes without adopting, so callers must have read AnchoredPosition() before changing a field,
// or an outside move is lost.
void RectTransform::Changed() {
    const Rect p = ParentRectNow();
    WriteLocalPosition(p);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    AnchoredPosition();  // take in any Transform move first
    mAnchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    AnchoredPosition();
    mAnchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AnchoredPosition();
    mAnchorMin = min;
    mAnchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    AnchoredPosition();
    mPivot = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    AnchoredPosition();
    mSizeDelta = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    AnchoredPosition();
    mAnchoredPosition = v;
    Changed();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector3 local = GetTransform().LocalPosition();
    // Only the depth changes here; x and y go through the anchored position, whose write keeps
    // this z.
    local.z = v.z;
    GetTransform().SetLocalPosition(local);
    // The z write is ours, not a move to adopt.
    if (mHasWritten) mWrittenLocal.z = v.z;
    SetAnchoredPosition({v.x, v.y});
}

// Moves one corner and holds the opposite one. From offsets -40 and 60 at pivot 0.5, a new minimum
// of -20 gives d = 20: the size delta drops from 100 to 80, the position rises from 10 to 20, and
// the maximum stays 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - OffsetMin();
    mSizeDelta -= d;
    mAnchoredPosition += Vector2::Scale(d, {1.0f - mPivot.x, 1.0f - mPivot.y});
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - OffsetMax();
    mSizeDelta += d;
    // The mirror case: growth moves the pivot by its own fraction, which keeps the lower-left
    // corner still.
    mAnchoredPosition += Vector2::Scale(d, mPivot);
    Changed();
}

// Solves RectIn for the size delta: 150 wide in a 200 wide parent with anchors 0 to 0.5 needs 150
// - 100 = 50. Axis 0 is the width, any other value the height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect p = ParentRectNow();
    AdoptTransformMove(p);
    if (axis == 0)
        mSizeDelta.x = size - p.width * (mAnchorMax.x - mAnchorMin.x);
    else
        mSizeDelta.y = size - p.height * (mAnchorMax.y - mAnchorMin.y);
    WriteLocalPosition(p);
}

Vector3 RectTransform::LocalScale() const {
    return GetTransform().LocalScale();
}
void RectTransform::SetLocalScale(Vector3 s) {
    GetTransform().SetLocalScale(s);
}

Vector3 RectTransform::Position() const {
    Refresh();
    return GetTransform().Position();
}

void RectTransform::SetPosition(Vector3 world) {
    // The ancestors must be in place before the world position is turned into a local one, which
    // is then adopted as an anchored position.
    Refresh();
    GetTransform().SetPosition(world);
    AdoptTransformMove(ParentRectNow());
}

Matrix4x4 RectTransform::LocalToWorld() const {
    Refresh();
    return GetTransform().LocalToWorld();
}

// Order: bottom-left, top-left, top-right, bottom-right.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Matrix4x4 m = LocalToWorld();
    const Rect r = GetRect();
    out[0] = m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0.0f});
    out[1] = m.MultiplyPoint3x4({r.XMin(), r.YMax(), 0.0f});
    out[2] = m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0.0f});
    out[3] = m.MultiplyPoint3x4({r.XMax(), r.YMin(), 0.0f});
}

// The upright box around the four corners, so a rotated rectangle yields bounds larger than
// itself.
Rect RectTransform::ScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ScreenPointToRectLocal(const Matrix4x4& localToWorld, Vector2 screen, Vector2& local) {
    // Cast along +z from the screen point onto the rectangle's plane, then express the point in the
    // rectangle's own x and y axes (which also works when the z scale is 0).
    // The columns of the matrix: origin and the local x and y axes in world space.
    const float* m = localToWorld.m;
    const Vector3 o{m[12], m[13], m[14]};
    const Vector3 ax{m[0], m[1], m[2]};
    const Vector3 ay{m[4], m[5], m[6]};
    const Vector3 n = Vector3::Cross(ax, ay);
    const float nn = Vector3::Dot(n, n);
    // A zero x or y scale leaves no normal. The second test compares with the normal's length, so
    // it depends on tilt and not on scale. On failure local is left untouched.
    if (nn <= 0.0f || mathf::Abs(n.z) < cEdgeOnDot * mathf::Sqrt(nn)) return false;
    // Solves dot(n, p - o) = 0 for the z of the point p.
    const float z = o.z - ((screen.x - o.x) * n.x + (screen.y - o.y) * n.y) / n.z;
    const Vector3 d = Vector3(screen.x, screen.y, z) - o;
    // Writing d as a * ax + b * ay, the cross product with one axis cancels that axis's share. For
    // ax = (2,0,0), ay = (0,3,0) and d = (4,3,0), n is (0,0,6) and the result is 72/36 = 2 and
    // 36/36 = 1.
    local = {Vector3::Dot(Vector3::Cross(d, ay), n) / nn, Vector3::Dot(Vector3::Cross(ax, d), n) / nn};
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    return ScreenPointToRectLocal(LocalToWorld(), screenPoint, localPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    const Rect r = GetRect();
    // Edges count as inside, so a point on the shared edge of two neighbours is in both.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

RectTransform* CreateUIElement(Scene& scene, std::string name, Transform* parent) {
    GameObject* go = scene.CreateObject(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* CreateUIElement(Scene& scene, std::string name, RectTransform* parent) {
    return CreateUIElement(scene, std::move(name), parent ? &parent->GetTransform() : nullptr);
}

}  // namespace eng
