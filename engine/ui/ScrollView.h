#pragma once
// A masked viewport over a content rectangle that a drag moves along one axis. The content is held
// to the viewport's start edge (left, or top) and its position is how far it has been moved past
// that edge, clamped so no gap opens at either end; content smaller than the viewport stays at its
// start. A press on a button in the content that becomes a drag is taken over by the view (the
// event system lets the press go), so it never clicks.
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class ScrollView : public UIBehaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    enum class Axis { Horizontal, Vertical };

    Axis ScrollAxis() const { return mAxis; }
    void SetAxis(Axis axis);
    // The moved rectangle, a child of this one; its anchors and pivot are set to the start edge.
    RectTransform* Content() const { return mContent.Get(); }
    void SetContent(RectTransform* content);

    // Canvas units the content has moved past the start edge: 0 at the start.
    float Position() const;
    // Clamped to 0..MaxPosition.
    void SetPosition(float position);
    // Content size past the viewport's, 0 when it fits.
    float MaxPosition() const;
    // The clamp again, for after the content has been resized.
    void Refit() { SetPosition(Position()); }
    bool IsDragging() const { return mDragging; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    int AxisIndex() const { return mAxis == Axis::Horizontal ? 0 : 1; }
    // Screen pixels per canvas unit along the axis.
    float PixelsPerUnit() const;

    Axis mAxis = Axis::Horizontal;
    Ref<RectTransform> mContent;
    bool mDragging = false;
    float mDragStartPosition = 0.0f;  // canvas units, the position when the drag began
};

}  // namespace eng
