/*
 * Shows the saved replays as a horizontal strip but keeps active items only for the headers in
 * view. CreateContent counts the headers, measures one item and sizes the strip for all of them;
 * ShowItemsInView then fills the visible range and OnLateFrame updates it as the view scrolls.
 * Items that leave the range are given new headers or parked in mSpare for MakeItem to hand out
 * again. Throughout, mContentObjs[i] shows the header at mFirst + i.
 */
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/UI/OutGame/ReplayButton.h"

eng::RectTransform* ScrollView_WatchReplaysContent::Strip() {
    if (!mRectTranform) mRectTranform = eng::RectTransform::Of(GetGameObject());
    return mRectTranform.Get();
}

eng::ScrollView* ScrollView_WatchReplaysContent::View() {
    return GetGameObject().GetComponentInParent<eng::ScrollView>();
}

// Hands out a parked item if it still exists, else builds one. The strip is used without a check,
// so callers rely on CreateContent having verified it; mCount stays 0 until then. A returned item
// still has to go through Place, as a reused one carries its old position and text.
eng::GameObject* ScrollView_WatchReplaysContent::MakeItem() {
    if (!mSpare.empty()) {
        eng::GameObject* item = mSpare.back().Get();
        mSpare.pop_back();
        if (item) {
            item->SetActive(true);
            return item;
        }
    }
    eng::RectTransform* strip = Strip();
    eng::GameObject* item = pItemTemplate(GetGameObject().GetScene(), &strip->GetGameObject().GetTransform());
    eng::RectTransform* rt = item ? eng::RectTransform::Of(*item) : nullptr;
    if (!KS_VERIFY(rt && item->GetComponent<ReplayButton>(),
                   "an item template makes a rectangle with a ReplayButton"))
        return nullptr;
    rt->SetLocalScale(eng::Vector3::One());
    return item;
}

void ScrollView_WatchReplaysContent::Place(eng::GameObject& item, std::size_t index) {
    const float fi = static_cast<float>(index);
    const float x = fi * mItemWidth + pContentMargin + mItemWidth / 2.0f + fi * pContentItemSpacing;
    eng::RectTransform::Of(item)->SetAnchoredPosition3D({x, 0.0f, 0.0f});
    // Reads the shared list at the time of the call, so index must be within its present size.
    // After the list changes, CreateContent has to run again before more items are placed.
    item.GetComponent<ReplayButton>()->SetButtonText(ReplaySaveLoad::savedReplays[index]);
}

void ScrollView_WatchReplaysContent::CreateContent() {
    RemoveContent();
    eng::RectTransform* strip = Strip();
    if (!KS_VERIFY(strip && pItemTemplate, "the strip needs its rectangle and an item template")) return;
    mCount = ReplaySaveLoad::savedReplays.size();
    // Without a scroll view there is no visible range to work out, so every header gets an item.
    mAllInView = View() == nullptr;
    float right = pContentMargin;  // canvas units: the strip's width
    if (mCount > 0) {
        // The first item gives the width every item has.
        eng::GameObject* first = MakeItem();
        if (!first) {
            mCount = 0;
        } else {
            mItemWidth = eng::RectTransform::Of(*first)->Width();
            // This item was made only to be measured. Parked here, it is the first one
            // ShowItemsInView gets back from MakeItem.
            first->SetActive(false);
            mSpare.emplace_back(first);
            const float n = static_cast<float>(mCount);
            // n widths, n - 1 gaps and both margins: four items 300 wide with spacing 10 and
            // margin 20 give 1200 + 30 + 40 = 1270. An empty list leaves the strip one margin
            // wide.
            right = n * mItemWidth + (n - 1.0f) * pContentItemSpacing + 2.0f * pContentMargin;
        }
    }
    strip->SetSizeWithCurrentAnchors(0, right);
    // Refit comes before the items are shown, so that the range is taken from the view's position
    // after the strip has its new width.
    if (eng::ScrollView* view = View()) view->Refit();
    ShowItemsInView();
}

void ScrollView_WatchReplaysContent::ShowItemsInView() {
    // The headers whose slot (an item and the gap after it) the view's width overlaps.
    std::size_t first = 0, end = mCount;
    const eng::ScrollView* view = mAllInView ? nullptr : View();
    const eng::RectTransform* viewRect = view ? eng::RectTransform::Of(view->GetGameObject()) : nullptr;
    if (viewRect && mCount > 0) {
        const float slot = mItemWidth + pContentItemSpacing;
        // Measured from the first item's left edge. With slots of 310, margin 20, position 700 and
        // a view 900 wide, the span is 680 to 1580, which falls in slots 2 to 5, so first is 2 and
        // end is 6.
        const float from = view->Position() - pContentMargin;
        const float to = from + viewRect->Width();
        const auto at = [&](float units) {
            // The clamp comes before the conversion because a negative float cannot be converted
            // to an unsigned type; a position left of the first item gives slot 0.
            return static_cast<std::size_t>(
                std::clamp(std::floor(units / slot), 0.0f, static_cast<float>(mCount)));
        };
        // Both bounds are held so that at least one header stays in the range, even when the view
        // lies beyond the last item.
        first = std::min(at(from), mCount - 1);
        end = std::max(first + 1, std::min(at(to) + 1, mCount));
    }
    // The usual outcome when called every frame: the same range means no item needs touching.
    if (first == mFirst && end - first == mContentObjs.size()) return;

    // Items keep their headers where the old and new ranges meet; those left are given the new
    // headers, and only what is still over is switched off (switching on and off re-reads terms).
    std::vector<eng::Ref<eng::GameObject>> kept(end - first);
    std::vector<eng::Ref<eng::GameObject>> freed;
    // Going from headers 2 to 5 to headers 3 to 6, the items of 3, 4 and 5 move to kept slots 0 to
    // 2, and the item of 2 is freed and then placed again for header 6.
    for (std::size_t i = 0; i < mContentObjs.size(); ++i) {
        const std::size_t index = mFirst + i;
        if (index >= first && index < end)
            kept[index - first] = mContentObjs[i];
        else if (mContentObjs[i].Get())
            freed.push_back(mContentObjs[i]);
    }
    mContentObjs.clear();
    for (std::size_t index = first; index < end; ++index) {
        eng::GameObject* item = kept[index - first].Get();
        // Only items that change header are placed; a kept one already has its position and text.
        if (!item) {
            if (!freed.empty()) {
                item = freed.back().Get();
                freed.pop_back();
            } else {
                item = MakeItem();
            }
            if (!item) break;
            Place(*item, index);
        }
        mContentObjs.emplace_back(item);
    }
    for (eng::Ref<eng::GameObject>& r : freed) {
        r.Get()->SetActive(false);
        mSpare.push_back(r);
    }
    // Set last, because the loop over the old items needs the previous value to tell which header
    // each one shows.
    mFirst = first;
}

void ScrollView_WatchReplaysContent::OnLateFrame() {
    // The position is compared every frame, so scrolling and resizing of the view are both picked
    // up here. With every item shown the range cannot change, and the call is skipped.
    if (mCount > 0 && !mAllInView) ShowItemsInView();
}

void ScrollView_WatchReplaysContent::RemoveContent() {
    // Parked items are inactive but still in the scene, so they have to be destroyed along with
    // the shown ones.
    for (std::vector<eng::Ref<eng::GameObject>>* items : {&mContentObjs, &mSpare}) {
        for (const eng::Ref<eng::GameObject>& r : *items) {
            if (eng::GameObject* item = r.Get()) {
                // Gone from view and hits now; freed at the end of the frame, as a handler of the item
                // itself may be running.
                item->SetActive(false);
                GetGameObject().GetScene().Destroy(item);
            }
        }
        items->clear();
    }
    // With a count of 0 OnLateFrame does nothing until CreateContent runs again.
    mCount = 0;
    mFirst = 0;
}
