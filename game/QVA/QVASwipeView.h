#pragma once
// A touch pager: owns a list of pages, shows one at a time and changes page when the player drags
// sideways across it or presses one of its arrows, sliding the old page out to one side while the
// new one slides in from the other. Every change raises OnSwipe with the new page's id (the audio
// manager plays the swipe sound on it). Built by Initialise (and AddSwipeItemToView), started by
// ShowFirstItem, torn down by Cleanup, after which it holds no list until the next Initialise.
//
// The pointer operations are bound to the pager's own pointer events in the scene; they read the
// device's touches rather than the event that called them.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class RectTransform;
}
class QVACanvasGroup;
class QVAPageDots;
class QVASwipeItem;

class QVASwipeView : public eng::Component {
public:
    static constexpr int cNoFinger = -1;

    // After every page change, with the new page's id.
    static inline eng::StaticEvent<int> OnSwipe;

    eng::Ref<QVAPageDots> pPageDots;       // optional
    eng::Ref<QVACanvasGroup> pRightArrow;  // shown while there is a page before the current one
    eng::Ref<QVACanvasGroup> pLeftArrow;   // shown while there is a page after the current one
    float pDragToNextDistance = 20.0f;     // px of sideways drag that turns a page
    float pAnimationTime = 0.4f;           // s, page slide time offered to subclasses
    bool pCycleSwipeItems = false;         // the last page leads to the first and back

    // Index 0 and a new empty list.
    virtual void Initialise();
    // Index 0 and a new list of the given pages, in order.
    virtual void Initialise(const std::vector<eng::Ref<QVASwipeItem>>& items);
    // Destroys every page's object and drops the list.
    virtual void Cleanup();
    void AddSwipeItemToView(QVASwipeItem* anItem);

    // Shows that page at once and puts every other one away to the right; then the arrows and dots.
    // An index outside the list is logged and page 0 is shown.
    void ShowFirstItem(int startItemIdx);
    // One page change, wrapping at both ends; callers apply the ends of a pager that does not cycle.
    void ShowNextItem(bool positiveDir);
    // Back, unless on the first page of a pager that does not cycle.
    void LeftArrowPressed();
    // Forward, unless on the last page of a pager that does not cycle.
    void RightArrowPressed();

    void OnPointerDown();
    void OnPointerDrag();
    void OnPointerUpOrExit();

    // The current page's id; -1 (logged) when there is no current page.
    int currentItemID() const;
    float animationTime() const { return pAnimationTime; }
    int CurrentItem() const { return mCurrentItem; }
    int ItemCount() const { return static_cast<int>(mSwipeItems.size()); }
    QVASwipeItem* Item(int index) const;
    bool HasList() const { return mHasList; }
    bool HasBeenTouched() const { return mHasBeenTouched; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The pager's own rectangle, looked up on first use.
    eng::RectTransform* rectTransform();
    bool CanMoveBack() const;
    bool CanMoveForward() const;

    bool mHasBeenTouched = false;  // touched (or switched off) since it last became active

private:
    bool HasCurrentItem() const;
    void UpdateArrowsAndDots();

    std::vector<eng::Ref<QVASwipeItem>> mSwipeItems;  // the pages, in order
    bool mHasList = false;                            // Initialise made a list; Cleanup drops it
    int mCurrentItem = 0;                             // index of the page on show
    int mTrickFingerID = cNoFinger;                   // finger tracked for a drag
    eng::Vector2 mStartFingerPos;                     // px, where the tracked finger went down
    eng::Ref<eng::RectTransform> mRectTransform;
    std::vector<eng::RaycastResult> mUiTouches;  // reused for every interface ray cast
};
