/*
 * Holds an ordered list of pages and the index of the current one, and turns pages on arrow
 * presses or horizontal drags. Both inputs pass the same limit checks and end in ShowNextItem,
 * which slides the old page out and the new one in, raises OnSwipe and stops tracking the finger.
 * The list has to be initialised before pages are added, and ShowFirstItem then puts the pages in
 * their starting places. A drag lives in the tracked finger id and its start position, set on
 * press and cleared on release, exit or page turn.
 */
#include "game/QVA/QVASwipeView.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAPageDots.h"
#include "game/QVA/QVASwipeItem.h"

void QVASwipeView::Initialise() {
    mCurrentItem = 0;
    // Earlier pages are forgotten here, not destroyed; Cleanup is what destroys them.
    mSwipeItems.clear();
    mHasList = true;
}

void QVASwipeView::Initialise(const std::vector<eng::Ref<QVASwipeItem>>& items) {
    // Not through Initialise(): a subclass's override of it calls this one.
    mCurrentItem = 0;
    mSwipeItems = items;
    mHasList = true;
}

// Destroys the pages' whole objects, including pages handed in through Initialise, and closes the
// list, so adding a page afterwards is refused until the next Initialise.
void QVASwipeView::Cleanup() {
    for (const eng::Ref<QVASwipeItem>& item : mSwipeItems)
        if (QVASwipeItem* page = item.Get()) page->GetGameObject().GetScene().Destroy(&page->GetGameObject());
    mSwipeItems.clear();
    mHasList = false;
}

void QVASwipeView::AddSwipeItemToView(QVASwipeItem* anItem) {
    if (!mHasList) {
        eng::log::Error("toolkit", "Swipe view page added before Initialise");
        return;
    }
    mSwipeItems.emplace_back(anItem);
}

// Gives null both for an index out of range and for a page that no longer exists, so callers check
// the result even when the index is known to be good.
QVASwipeItem* QVASwipeView::Item(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return mSwipeItems[static_cast<size_t>(index)].Get();
}

// Checks the index only; the page behind it may still be gone.
bool QVASwipeView::HasCurrentItem() const {
    return mCurrentItem >= 0 && mCurrentItem < ItemCount();
}

void QVASwipeView::ShowFirstItem(int startItemIdx) {
    if (ItemCount() == 0) {
        eng::log::Error("toolkit", "Swipe view has no pages to show");
        mCurrentItem = 0;
        UpdateArrowsAndDots();
        return;
    }
    if (startItemIdx < 0 || startItemIdx >= ItemCount()) {
        eng::log::Error("toolkit", "Swipe view start page out of range");
        startItemIdx = 0;
    }
    mCurrentItem = startItemIdx;
    // Pages are placed without animation: the current one in the centre, the others to the right
    // whatever their index. ShowNextItem can still bring one in from the left, because a page's
    // Show first jumps to its entry side. OnSwipe is not raised for this first page.
    for (int i = 0; i < ItemCount(); ++i) {
        QVASwipeItem* page = Item(i);
        if (!page) continue;
        if (i == mCurrentItem)
            page->Show(SwipeDirection::Left, false);
        else
            page->Hide(SwipeDirection::Right, false);
    }
    UpdateArrowsAndDots();
}

// Wraps at both ends whatever pCycleSwipeItems says: with three pages, forward from 2 goes to 0
// and back from 0 goes to 2. The limit for pagers that do not cycle is applied by the arrow
// handlers, so a direct caller has to check CanMoveBack or CanMoveForward itself.
void QVASwipeView::ShowNextItem(bool positiveDir) {
    const int count = ItemCount();
    if (count == 0 || !HasCurrentItem()) {
        eng::log::Error("toolkit", "Swipe view has no pages to show");
        return;
    }
    if (positiveDir) {
        if (QVASwipeItem* page = Item(mCurrentItem)) page->Hide(SwipeDirection::Left, true);
        mCurrentItem = mCurrentItem + 1 >= count ? 0 : mCurrentItem + 1;
        if (QVASwipeItem* page = Item(mCurrentItem)) page->Show(SwipeDirection::Left, true);
    } else {
        if (QVASwipeItem* page = Item(mCurrentItem)) page->Hide(SwipeDirection::Right, true);
        mCurrentItem = mCurrentItem - 1 < 0 ? count - 1 : mCurrentItem - 1;
        if (QVASwipeItem* page = Item(mCurrentItem)) page->Show(SwipeDirection::Right, true);
    }
    // Raised after the index has changed, so listeners receive the new page's id, but before the
    // arrows and dots are refreshed.
    if (const QVASwipeItem* page = Item(mCurrentItem)) OnSwipe.Raise(page->itemID());
    mTrickFingerID = cNoFinger;  // one drag turns at most one page
    UpdateArrowsAndDots();
}

bool QVASwipeView::CanMoveBack() const {
    return HasCurrentItem() && (pCycleSwipeItems || mCurrentItem > 0);
}

bool QVASwipeView::CanMoveForward() const {
    return HasCurrentItem() && (pCycleSwipeItems || mCurrentItem < ItemCount() - 1);
}

void QVASwipeView::LeftArrowPressed() {
    if (CanMoveBack()) ShowNextItem(false);
}

void QVASwipeView::RightArrowPressed() {
    if (CanMoveForward()) ShowNextItem(true);
}

void QVASwipeView::UpdateArrowsAndDots() {
    if (!pCycleSwipeItems) {
        const bool any = HasCurrentItem();
        const bool onLast = !any || mCurrentItem == ItemCount() - 1;
        const bool onFirst = !any || mCurrentItem == 0;
        if (QVACanvasGroup* left = pLeftArrow.Get()) {
            if (onLast)
                left->Hide();
            else
                left->Show();
        }
        if (QVACanvasGroup* right = pRightArrow.Get()) {
            if (onFirst)
                right->Hide();
            else
                right->Show();
        }
    }
    if (QVAPageDots* dots = pPageDots.Get()) dots->SetCurrentDot(mCurrentItem, ItemCount());
}

int QVASwipeView::currentItemID() const {
    const QVASwipeItem* page = HasCurrentItem() ? Item(mCurrentItem) : nullptr;
    // Covers an empty list, a bad index and a page that has gone; -1 is returned for all three.
    if (!page) {
        eng::log::Error("toolkit", "Swipe view has no current page");
        return -1;
    }
    return page->itemID();
}

eng::RectTransform* QVASwipeView::rectTransform() {
    // Looked up on first use and kept; an empty reference is looked up again on the next call.
    if (!mRectTransform) mRectTransform = eng::RectTransform::Of(GetGameObject());
    return mRectTransform.Get();
}

void QVASwipeView::OnPointerDown() {
    // While a finger is tracked, further presses are ignored, so a second finger cannot move the
    // start position in the middle of a drag.
    if (mTrickFingerID != cNoFinger) return;
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    if (!ui) return;
    const std::string& ownName = GetGameObject().Name();
    // Every touch is looked at: a later touch that also hits the pager takes over.
    for (const eng::Touch& touch : eng::Input::Touches()) {
        ui->RaycastAll(touch.position, mUiTouches);
        for (const eng::RaycastResult& hit : mUiTouches) {
            if (hit.gameObject && hit.gameObject->Name() == ownName) {
                mTrickFingerID = touch.fingerId;
                mStartFingerPos = touch.position;
                mHasBeenTouched = true;
                break;
            }
        }
    }
}

void QVASwipeView::OnPointerDrag() {
    if (mTrickFingerID == cNoFinger) return;
    for (const eng::Touch& touch : eng::Input::Touches()) {
        if (touch.fingerId != mTrickFingerID) continue;
        const eng::Vector2 d = touch.position - mStartFingerPos;
        // The drag must be more horizontal than vertical and longer than the threshold, measured
        // from where the finger went down. With a threshold of 50, (-60, 20) turns forward, while
        // (-60, 70) and (-40, 10) do nothing yet.
        if (std::fabs(d.x) > std::fabs(d.y) && std::fabs(d.x) > pDragToNextDistance) {
            // Dragging left brings the next page; a drag that cannot turn keeps the finger tracked.
            if (d.x < 0.0f)
                RightArrowPressed();
            else
                LeftArrowPressed();
        }
        // ShowNextItem clears the finger id when a page turns, so the remaining touches are
        // skipped and the finger has to be picked up by a new press before it can turn another
        // page.
        if (mTrickFingerID == cNoFinger) return;
    }
}

void QVASwipeView::OnPointerUpOrExit() {
    // Ends the drag whichever finger was lifted. The pages do not follow the finger during a drag,
    // so there is nothing to move back.
    mTrickFingerID = cNoFinger;
}

void QVASwipeView::OnEnable() {
    // Together with OnPointerDown and OnDisable this makes false mean enabled and not yet pressed
    // since then.
    mHasBeenTouched = false;
}

void QVASwipeView::OnDisable() {
    mHasBeenTouched = true;
}
