/*
 * Hands the authored pages to the pager base, then turns a page whenever the timer passes
 * pShowNextItemTime, until a touch stops it.
 */
#include "game/QVA/QVAAutoSwipeView_ItemList.h"

#include "engine/loop/Time.h"

void QVAAutoSwipeView_ItemList::Initialise() {
    Initialise(pSwipeItems);
    ShowFirstItem(0);
    mContentsValid = true;
    mTimer = 0.0f;
}

void QVAAutoSwipeView_ItemList::OnFrame() {
    if (!mContentsValid || !pCycleSwipeItems || mHasBeenTouched || ItemCount() == 0) return;
    mTimer += eng::Time::DeltaTime();
    if (mTimer > pShowNextItemTime) {
        ShowNextItem(true);
        mTimer = 0.0f;
    }
}
