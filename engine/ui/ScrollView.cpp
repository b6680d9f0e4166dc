/*
 * Turns drags into movement of the content's anchored position. That position is the scroll state
 * itself: Position reads it back and SetPosition writes it clamped, so axis changes, refits and
 * drags all go through that pair. The start position is kept from the beginning of a drag to its
 * end.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ScrollView::SetAxis(Axis axis) {
    // Read while mAxis still names the old axis; SetContent below puts the content back at its
    // start, so the number would be lost.
    const float position = Position();
    mAxis = axis;
    SetContent(mContent.Get());
    SetPosition(position);
}

void ScrollView::SetContent(RectTransform* content) {
    mContent = content;
    if (!content) return;
    // Taken before the anchors change, because stretching them changes what Size returns.
    const Vector2 size = content->Size();
    // Held to the left edge across the full height, or to the top across the full width.
    if (mAxis == Axis::Horizontal) {
        content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content->SetPivot({0.0f, 0.5f});
        content->SetSizeDelta({size.x, 0.0f});
    } else {
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, size.y});
    }
    content->SetAnchoredPosition({0.0f, 0.0f});
}

float ScrollView::Position() const {
    const RectTransform* content = mContent.Get();
    if (!content) return 0.0f;
    const Vector2 at = content->AnchoredPosition();
    // Content moved 30 units left has x = -30 and reads as position 30; moved up, y is already
    // positive.
    return mAxis == Axis::Horizontal ? -at.x : at.y;
}

float ScrollView::MaxPosition() const {
    const RectTransform* content = mContent.Get();
    const RectTransform* view = GetRectTransform();
    if (!content || !view) return 0.0f;
    const int axis = AxisIndex();
    const float contentSize = axis == 0 ? content->Width() : content->Height();
    const float viewSize = axis == 0 ? view->Width() : view->Height();
    return std::max(0.0f, contentSize - viewSize);
}

void ScrollView::SetPosition(float position) {
    RectTransform* content = mContent.Get();
    if (!content) return;
    // Content of 500 units in a view of 300 allows 0 to 200, so a request for 250 lands on 200.
    const float p = std::clamp(position, 0.0f, MaxPosition());
    content->SetAnchoredPosition(mAxis == Axis::Horizontal ? Vector2{-p, 0.0f} : Vector2{0.0f, p});
}

float ScrollView::PixelsPerUnit() const {
    const RectTransform* view = GetRectTransform();
    if (!view) return 1.0f;
    const Rect screen = view->ScreenRect();
    const float units = AxisIndex() == 0 ? view->Width() : view->Height();
    const float pixels = AxisIndex() == 0 ? screen.width : screen.height;
    // A collapsed view has no scale to read; pixels stand in for units.
    return units > 0.0f && pixels > 0.0f ? pixels / units : 1.0f;
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    mDragging = true;
    mDragStartPosition = Position();
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!mDragging) return;
    const Vector2 moved = e.position - e.pressPosition;
    // Content follows the finger: a drag to the left or upward moves further in.
    const float along = AxisIndex() == 0 ? -moved.x : moved.y;
    // Measured from the press each time, so movement lost to the clamp doesn't build up. At 2
    // pixels per unit, 50 pixels move 25 units.
    SetPosition(mDragStartPosition + along / PixelsPerUnit());
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    mDragging = false;
}

}  // namespace eng
