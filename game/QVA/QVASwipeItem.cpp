/*
 * Turns a swipe direction into start and end positions for the moving panel. The direction is the
 * way the pages travel, so on a Left swipe the new page starts on the right and the old one ends
 * on the left.
 */
#include "game/QVA/QVASwipeItem.h"

#include "engine/ui/RectTransform.h"

using eng::Vector3;

float QVASwipeItem::Width() {
    const eng::RectTransform* rt = rectTransform();
    return rt ? rt->Width() : 0.0f;
}

bool QVASwipeItem::Show(SwipeDirection swipeDir, bool animate) {
    const float w = Width();
    // For a page 1000 units wide, Left starts at x = 1100 and Right at x = -1100.
    const float startX = swipeDir == SwipeDirection::Left ? cOffScreenWidths * w : -cOffScreenWidths * w;
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition3D(Vector3(startX, 0.0f, 0.0f));
    return QVAMovingPanel::Show(Vector3::Zero(), animate);
}

bool QVASwipeItem::Hide(SwipeDirection swipeDir, bool animate) {
    const float w = Width();
    const float endX = swipeDir == SwipeDirection::Left ? -cOffScreenWidths * w : cOffScreenWidths * w;
    return QVAMovingPanel::Hide(Vector3(endX, 0.0f, 0.0f), animate);
}
