#pragma once
// One page of a swipe pager: a moving panel that enters from one side and leaves to the other.
// Subclasses override the per-frame step, Cleanup, Show and Hide and call the base operations.
#include "game/QVA/QVAMovingPanel.h"
#include "game/QVA/SwipeDirection.h"

class QVASwipeItem : public QVAMovingPanel {
public:
    // Off-screen distance of a waiting page, in widths of its own rectangle: a little more than one
    // so no edge of it shows.
    static constexpr float cOffScreenWidths = 1.1f;

    virtual void Initialise(int itemId) { mItemId = itemId; }
    virtual void Cleanup() {}
    using QVAMovingPanel::Hide;
    using QVAMovingPanel::Show;
    // Jumps to the side it enters from, then slides (or jumps) to the centre.
    virtual bool Show(SwipeDirection swipeDir, bool animate);
    // Slides (or jumps) off to the side it leaves to.
    virtual bool Hide(SwipeDirection swipeDir, bool animate);

    void SetSwipeTime(float swipeTime) { pSlideTime = swipeTime; }  // s
    int itemID() const { return mItemId; }

private:
    float Width();

    int mItemId = 0;  // given by whoever builds the pager
};
