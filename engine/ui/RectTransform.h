#pragma once
// The anchored rectangle of an interface object. The rectangle is laid out in its parent's rectangle:
// the anchors are fractions of the parent's size, the pivot a fraction of this rectangle's own size,
// and the anchored position the pivot's offset from the anchor reference point. The object's
// Transform carries the result (local position), so world positions and scales read as usual; on a
// screen-space canvas world units are screen pixels, y up.
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class Canvas;
class Scene;

class RectTransform final : public UIBehaviour {
public:
    UIKind Kind() const override { return UIKind::Rect; }
    // The RectTransform on an object, or null.
    static RectTransform* Of(const GameObject& obj);

    Vector2 AnchorMin() const { return mAnchorMin; }
    Vector2 AnchorMax() const { return mAnchorMax; }
    Vector2 Pivot() const { return mPivot; }
    Vector2 SizeDelta() const { return mSizeDelta; }
    Vector2 AnchoredPosition() const;
    // The anchored position with the local z.
    Vector3 AnchoredPosition3D() const;
    // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right one.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Moves the rectangle: the anchored position stays, so the pivot point stays put.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along x (axis 0) or y (axis 1), whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Every interface component of this object (enabled or not) other than the RectTransform, in
    // component order. Kept between calls and rebuilt when the object's components change.
    const std::vector<UIBehaviour*>& UIComponents() const;

    // This rectangle in its own local space: origin at the pivot, canvas units.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }

    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 s);
    // World position of the pivot (screen pixels on a screen-space canvas).
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Matrix4x4 LocalToWorld() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(Vector3 out[4]) const;
    // The axis-aligned screen bounds of the world corners.
    Rect ScreenRect() const;
    // The point under a screen pixel in this rectangle's local space (origin at the pivot). False
    // when the rectangle is seen edge on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    RectTransform* ParentRect() const;
    // The outermost canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;

    // Brings the Transform up to date with the anchors, the parent's rectangle and the screen, from
    // the root down. Queries do this themselves.
    void Refresh() const;

protected:
    void OnCreate() override {}

private:
    friend class Canvas;
    friend class UISystem;
    friend class UILayoutWalk;

    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    // GetRect for a known parent rectangle.
    Rect GetRectUnsynced(const Rect& parentRect) const;
    // The parent's rectangle in the parent's local space (zero when there is none).
    Rect ParentRectNow() const;
    // Takes in moves made through the Transform, then writes the local position for `parentRect`.
    void SyncTo(const Rect& parentRect) const;
    void AdoptTransformMove(const Rect& parentRect) const;
    void WriteLocalPosition(const Rect& parentRect) const;
    // Applies a change of anchored position while keeping the Transform in step.
    void Changed();

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mSizeDelta{100.0f, 100.0f};  // canvas units
    mutable Vector2 mAnchoredPosition;   // canvas units
    mutable Vector3 mWrittenLocal;       // the local position last written to the Transform
    mutable bool mHasWritten = false;
    Canvas* mDrivenBy = nullptr;  // a root canvas sets this rectangle from the screen
    // Every component of the object when UIComponents was last built: a handle reads null once its
    // component is destroyed, so a removal is seen even if a new component takes its address.
    mutable std::vector<Ref<Component>> mSeenComponents;
    mutable std::vector<UIBehaviour*> mUIComponents;
};

// The point of a rectangle's plane under a screen pixel, in the rectangle's local x and y; false when
// the plane is seen edge on.
bool ScreenPointToRectLocal(const Matrix4x4& localToWorld, Vector2 screenPoint, Vector2& localPoint);

// A new object with a RectTransform under `parent` (or at the root).
RectTransform* CreateUIElement(Scene& scene, std::string name, Transform* parent = nullptr);
RectTransform* CreateUIElement(Scene& scene, std::string name, RectTransform* parent);

}  // namespace eng
