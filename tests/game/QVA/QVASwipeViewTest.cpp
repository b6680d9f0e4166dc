/*
 * Drives a swipe pager with scripted touches and direct arrow presses, one frame at a time, and
 * compares its current page, page positions, swipe sounds and events with what each move should
 * give. The first fixture sets up screen, input, UI and audio. Its helpers then build a pager,
 * wire the pointer events to it and give it pages, which must happen before a first page is shown.
 * A second fixture reuses all this for the pager that turns by itself. The swipe event is static,
 * so a test that listens to it must remove its listener before its local variables go.
 */
#include "game/QVA/QVASwipeView.h"

#include <string>
#include <vector>

#include "QVAFrames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVANonDrawingGraphic.h"
#include "game/QVA/QVAPageDots.h"
#include "game/QVA/QVASwipeItem.h"
#include "game/Shared/Pallix.h"

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float cPageWidth = 200.0f;                                  // canvas units = px (no scaler)
// The sign gives the side: +220 is parked to the right and -220 to the left of the shown page at
// 0. It is computed from the item's own constant, so the expected positions follow if that
// changes.
constexpr float cAway = QVASwipeItem::cOffScreenWidths * cPageWidth;  // 220
const Vector2 cPagerCentre{400.0f, 300.0f};  // px: the pager sits in the screen's middle

// A screen of 800 x 600 with a pager in its middle, its pages, its arrows, the audio manager and a
// scripted finger. The pointer operations are bound the way a screen template binds them.
class QVASwipeViewTest : public QVAFrames {
protected:
    // Input and UI get the same 800 x 600 size, so a touch position and a canvas position mean the
    // same point.
    QVASwipeViewTest() {
        Pallix::ResetSingletonForNewRun();
        eng::Input::SetBackend(&input);
        input.SetScreenSize(800, 600);
        eng::Input::Attach(loop);
        ui.SetScreenSize({800.0f, 600.0f});
        ui.Attach(loop);
        // The cast carries a touch phase over by its number alone, so the touch phases and
        // eng::PointerPhase must keep matching values.
        ui.SetPointerSource([](std::vector<eng::PointerSample>& out) {
            for (const eng::Touch& t : eng::Input::Touches())
                out.push_back({t.fingerId, static_cast<eng::PointerPhase>(t.phase), t.position});
        });
        canvas = eng::CreateUIElement(scene, "Canvas");
        canvas->GetGameObject().AddComponent<eng::Canvas>();
        MakeAudio();
    }
    // The order matters: the scene's objects go while the scripted input is still the backend, and
    // the backend pointer is cleared before the input member itself is destroyed. Prefs must close
    // before the data folder, the first member declared here and so the last of them destroyed, is
    // removed.
    ~QVASwipeViewTest() override {
        scene.DestroyAll();
        eng::Input::SetBackend(nullptr);
        Pallix::ResetSingletonForNewRun();
        eng::Prefs::Close();
    }

    void MakeAudio() {
        eng::GameObject* obj = Make("Audio");
        uiFx = obj->AddComponent<eng::AudioSource>();
        // The source and the clips are assigned between BeginBuild and EndBuild, so the manager is
        // complete when the build closes.
        scene.BeginBuild();
        auto* audio = obj->AddComponent<VZLAudioManager>();
        audio->pUIFxSource = uiFx;
        // The loop includes Swipe itself, so the clip list is one longer than Swipe's value and an
        // index of Swipe stays inside it.
        for (int i = 0; i <= static_cast<int>(UIFxType::Swipe); ++i)
            audio->pUIClips.push_back(
                eng::AudioClip::FromSamples("fx", std::vector<float>(8000, 0.1f), 1, 8000));
        scene.EndBuild();
    }

    // Leaves the pager uninitialised, so that a test can still attach arrows, dots or a list
    // before it calls Initialise. New pages are appended to items, so a test that makes several
    // pagers clears that list before each one.
    template <class T = QVASwipeView>
    T* MakePager(int pages, bool cycle) {
        eng::RectTransform* rt = eng::CreateUIElement(scene, "Pager", canvas);
        rt->SetSizeDelta({400.0f, 300.0f});
        rt->GetGameObject().AddComponent<QVANonDrawingGraphic>();
        T* pager = rt->GetGameObject().template AddComponent<T>();
        pager->pCycleSwipeItems = cycle;
        auto* trigger = rt->GetGameObject().AddComponent<eng::PointerEventTrigger>();
        trigger->onPointerDown = [pager](const eng::PointerEventData&) { pager->OnPointerDown(); };
        trigger->onDrag = [pager](const eng::PointerEventData&) { pager->OnPointerDrag(); };
        // Lifting the finger and leaving the pager's area share one handler, so both end the touch
        // in the same way.
        trigger->onPointerUp = [pager](const eng::PointerEventData&) { pager->OnPointerUpOrExit(); };
        trigger->onPointerExit = [pager](const eng::PointerEventData&) { pager->OnPointerUpOrExit(); };
        for (int i = 0; i < pages; ++i) {
            eng::RectTransform* page = eng::CreateUIElement(scene, "Page" + std::to_string(i), rt);
            page->SetSizeDelta({cPageWidth, 300.0f});
            auto* item = page->GetGameObject().AddComponent<QVASwipeItem>();
            // Ids start at 100 so that a test can tell an id from an index: page 2 has id 102.
            item->Initialise(100 + i);
            items.push_back(item);
        }
        return pager;
    }
    // The pager built as a screen builds it: Initialise, add the pages, show the first.
    QVASwipeView* BuildPager(int pages, bool cycle, int first = 0) {
        QVASwipeView* pager = MakePager(pages, cycle);
        pager->Initialise();
        // This adds everything in items, so the list may hold only this pager's pages.
        for (QVASwipeItem* item : items) pager->AddSwipeItemToView(item);
        pager->ShowFirstItem(first);
        return pager;
    }
    QVACanvasGroup* MakeArrow(const char* name) {
        eng::RectTransform* rt = eng::CreateUIElement(scene, name, canvas);
        // The plain CanvasGroup goes on first, so it is already there when the QVACanvasGroup is
        // added.
        rt->GetGameObject().AddComponent<eng::CanvasGroup>();
        return rt->GetGameObject().AddComponent<QVACanvasGroup>();
    }

    static float X(QVASwipeItem* item) { return item->rectTransform()->AnchoredPosition3D().x; }
    // Counts one-shots since the fixture was built, so tests compare totals for the whole test and
    // not differences.
    int SwipeSounds() const { return uiFx->OneShotCount(); }

    // A finger goes down in the pager's middle, then moves by each offset, one frame apiece.
    void Drag(std::vector<Vector2> offsets, Vector2 start = cPagerCentre) {
        input.SetTouch(0, start);
        Step(1);
        for (Vector2 d : offsets) {
            // Each offset is measured from the start point, not from the last position: {-40, 0}
            // then {40, 0} moves the finger 80 px to the right between two frames.
            input.SetTouch(0, start + d);
            Step(1);
        }
        // The release gets a frame of its own, so the pager has handled it by the time the caller
        // checks.
        input.ReleaseTouch(0);
        Step(1);
    }

    eng::ScopedDataFolder data;  // holds the profile's store, removed last
    eng::ScriptedInput input;
    eng::UISystem ui{scene};
    eng::RectTransform* canvas = nullptr;
    eng::AudioSource* uiFx = nullptr;
    std::vector<QVASwipeItem*> items;
};

TEST_F(QVASwipeViewTest, ShowFirstItemShowsOnePageAndPutsTheRestAwayToTheRight) {
    QVASwipeView* pager = BuildPager(3, false, 1);
    EXPECT_EQ(pager->currentItemID(), 101);
    EXPECT_EQ(X(items[1]), 0.0f);
    EXPECT_TRUE(items[1]->onShow());
    // Page 0 comes before the shown page 1, yet it also waits on the right. A parked page's side
    // does not follow from its index.
    for (int i : {0, 2}) {
        EXPECT_EQ(X(items[i]), cAway) << i;
        EXPECT_FALSE(items[i]->GetGameObject().IsActiveSelf()) << i;
    }
    EXPECT_EQ(SwipeSounds(), 0);  // starting is not a swipe
}

TEST_F(QVASwipeViewTest, ThePagersTouchAreaTakesHitsButDrawsNothing) {
    BuildPager(1, false);
    std::vector<std::string> hits;
    for (const eng::RaycastResult& r : ui.RaycastAll(cPagerCentre)) hits.push_back(r.gameObject->Name());
    // Comparing the whole list also shows that neither the canvas nor the page lying at the same
    // point takes a hit.
    EXPECT_EQ(hits, std::vector<std::string>{"Pager"});
    eng::DrawList2D list;
    ui.BuildDrawList(list);
    size_t vertices = 0;
    for (const eng::DrawBatch2D& b : list.batches) vertices += b.vertices.size();
    EXPECT_EQ(vertices, 0u);
}

TEST_F(QVASwipeViewTest, ForwardAndBackWithoutCycling) {
    QVASwipeView* pager = BuildPager(3, false);
    std::vector<int> swiped;
    // The listener is keyed by this and writes to a local vector, so it has to be removed before
    // the test returns.
    QVASwipeView::OnSwipe.Add(this, [&swiped](int id) { swiped.push_back(id); });

    pager->RightArrowPressed();
    EXPECT_EQ(pager->CurrentItem(), 1);
    EXPECT_EQ(X(items[1]), cAway);  // enters from the right
    EXPECT_TRUE(items[1]->GetGameObject().IsActiveSelf());
    // At 60 frames a second, 61 frames are just over one second. The slide has ended by then, so
    // the positions can be compared exactly.
    Step(61);
    EXPECT_EQ(X(items[0]), -cAway);  // left to the left
    EXPECT_FALSE(items[0]->GetGameObject().IsActiveSelf());
    EXPECT_EQ(X(items[1]), 0.0f);
    EXPECT_TRUE(items[1]->onShow());

    // The current index changes at the press and not when the slide ends, so the second press
    // already sees the last page.
    pager->RightArrowPressed();
    pager->RightArrowPressed();  // already on the last page
    EXPECT_EQ(pager->CurrentItem(), 2);
    Step(61);
    pager->LeftArrowPressed();
    EXPECT_EQ(pager->CurrentItem(), 1);
    EXPECT_EQ(X(items[1]), -cAway);  // back: enters from the left
    Step(61);
    EXPECT_EQ(X(items[2]), cAway);
    pager->LeftArrowPressed();
    pager->LeftArrowPressed();  // already on the first page
    EXPECT_EQ(pager->CurrentItem(), 0);

    // Of the six presses, two came at an end of the list. The four ids and four sounds show that a
    // refused press raises no event and plays nothing.
    EXPECT_EQ(swiped, (std::vector<int>{101, 102, 101, 100}));
    EXPECT_EQ(SwipeSounds(), 4);
    QVASwipeView::OnSwipe.Remove(this);
}

TEST_F(QVASwipeViewTest, CyclingWrapsBothWays) {
    QVASwipeView* pager = BuildPager(3, true, 2);
    std::vector<int> swiped;
    QVASwipeView::OnSwipe.Add(this, [&swiped](int id) { swiped.push_back(id); });
    // From page 2 of 3, forward leads to page 0. The new page still enters from the right, because
    // the side follows the direction of the turn and not whether the index rises or falls.
    pager->RightArrowPressed();
    EXPECT_EQ(pager->CurrentItem(), 0);
    EXPECT_EQ(X(items[0]), cAway);  // from the right
    Step(61);
    pager->LeftArrowPressed();
    EXPECT_EQ(pager->CurrentItem(), 2);
    EXPECT_EQ(X(items[2]), -cAway);  // from the left
    EXPECT_EQ(swiped, (std::vector<int>{100, 102}));
    QVASwipeView::OnSwipe.Remove(this);
}

// The group in pLeftArrow shows while there is a later page, and the one in pRightArrow while
// there is an earlier one. With three pages that gives left only on page 0, both on page 1 and
// right only on page 2.
TEST_F(QVASwipeViewTest, ArrowsShowWhereThereIsAPageToGoTo) {
    QVASwipeView* pager = MakePager(3, false);
    QVACanvasGroup* left = MakeArrow("LeftArrow");
    QVACanvasGroup* right = MakeArrow("RightArrow");
    pager->pLeftArrow = left;
    pager->pRightArrow = right;
    pager->Initialise({items[0], items[1], items[2]});
    pager->ShowFirstItem(0);
    EXPECT_TRUE(left->IsShowing());  // a page after this one
    EXPECT_FALSE(right->IsShowing());
    pager->RightArrowPressed();
    EXPECT_TRUE(left->IsShowing());
    EXPECT_TRUE(right->IsShowing());
    pager->RightArrowPressed();
    EXPECT_FALSE(left->IsShowing());  // on the last page
    EXPECT_TRUE(right->IsShowing());
    // IsShowing turns false at once, but the object is switched off only after its fade, which 40
    // frames (about 0.67 s) cover.
    Step(40);
    EXPECT_FALSE(left->GetGameObject().IsActiveSelf());  // faded out like any group

    // Initialising again replaces the old list. The one page left is first and last at once, so
    // neither direction has a target.
    pager->Initialise({items[0]});  // a single page: neither
    pager->ShowFirstItem(0);
    EXPECT_FALSE(left->IsShowing());
    EXPECT_FALSE(right->IsShowing());

    pager->pCycleSwipeItems = true;  // a cycling pager leaves its arrows alone
    // The left arrow was hidden by the step before, so it is shown by hand here. If it still shows
    // after ShowFirstItem, the pager did not touch it.
    left->ShowImmediate();
    pager->ShowFirstItem(0);
    EXPECT_TRUE(left->IsShowing());
}

TEST_F(QVASwipeViewTest, PageDotsFollowTheCurrentPageAndReportACountMismatch) {
    // The test tells a lit dot from an unlit one by which of these two textures its sprite points
    // to, so their contents do not matter.
    eng::Texture on(1, 1), off(1, 1);
    for (int dotCount : {3, 4, 2}) {
        // Earlier rounds leave their pages in this list. Without the clear, items[0] to items[2]
        // would belong to the first pager.
        items.clear();
        QVASwipeView* pager = MakePager(3, false);
        auto* dots = Make("Dots")->AddComponent<QVAPageDots>();
        dots->pDotOn = eng::Sprite(&on);
        dots->pDotOff = eng::Sprite(&off);
        std::vector<eng::Image*> images;
        for (int i = 0; i < dotCount; ++i) {
            images.push_back(
                eng::CreateUIElement(scene, "Dot", canvas)->GetGameObject().AddComponent<eng::Image>());
            dots->pDots.emplace_back(images.back());
        }
        pager->pPageDots = dots;
        pager->Initialise({items[0], items[1], items[2]});
        eng::LogCapture log;
        pager->ShowFirstItem(0);
        pager->RightArrowPressed();
        pager->RightArrowPressed();
        // Three pages are shown while the log is captured, one by ShowFirstItem and two by the
        // presses, and each one reports a mismatch once.
        EXPECT_EQ(log.Count("Incorrect number of dots asigned for pages!"), dotCount == 3 ? 0 : 3)
            << dotCount;
        // Page 2 is current. With four dots the last one stays off, and with two dots there is
        // none for page 2, so both are off.
        for (int i = 0; i < dotCount; ++i)
            EXPECT_EQ(images[i]->GetSprite().GetTexture(), i == 2 ? &on : &off) << dotCount << " dot " << i;
    }
}

TEST_F(QVASwipeViewTest, DragsTurnAPageOnlyWhenMostlySidewaysAndFarEnough) {
    // A sideways move of 15 px is too short and one of 25 px is enough. {30, 40} is 50 px long but
    // goes further up than sideways. In the third case the finger travels on to 300 px, yet one
    // touch turns only one page although another follows.
    struct Case {
        const char* what;
        std::vector<Vector2> offsets;
        int startPage;
        int expectedPage;
    } cases[] = {
        {"15 px is too short", {{-15, 0}}, 1, 1},
        {"more up than sideways", {{30, 40}}, 1, 1},
        {"25 px left turns forward once", {{-25, 0}, {-120, 0}, {-300, 0}}, 0, 1},
        {"25 px right turns back", {{25, 0}}, 1, 0},
        {"right on the first page does nothing", {{40, 0}}, 0, 0},
        // Forward on the last page cannot turn, so the finger stays tracked and can still go back.
        {"left then right on the last page", {{-40, 0}, {40, 0}}, 2, 1},
    };
    for (const Case& c : cases) {
        items.clear();
        QVASwipeView* pager = BuildPager(3, false, c.startPage);
        Drag(c.offsets);
        EXPECT_EQ(pager->CurrentItem(), c.expectedPage) << c.what;
        // Even a drag that turns nothing counts as a touch, since the finger did go down on the
        // pager.
        EXPECT_TRUE(pager->HasBeenTouched()) << c.what;
        // Each round's pager sits in the same place, so the old one has to go before the next
        // finger comes down.
        scene.DestroyImmediate(&pager->GetGameObject());
    }
}

TEST_F(QVASwipeViewTest, ATouchOffThePagerIsIgnored) {
    QVASwipeView* pager = BuildPager(3, false);
    // The pager covers x 200 to 600 and y 150 to 450. The finger goes from x 60 to x 0 and never
    // enters it.
    Drag({{-60, 0}}, {60.0f, 60.0f});  // bottom-left corner, outside the pager's 400 x 300
    EXPECT_EQ(pager->CurrentItem(), 0);
    EXPECT_FALSE(pager->HasBeenTouched());
}

TEST_F(QVASwipeViewTest, AnEmptyOrDroppedListNeverTurnsAPage) {
    QVASwipeView* pager = MakePager(0, false);
    eng::LogCapture log;
    pager->LeftArrowPressed();  // before any Initialise: no list at all
    pager->RightArrowPressed();
    EXPECT_EQ(pager->currentItemID(), -1);

    pager->Initialise();
    pager->ShowFirstItem(0);
    EXPECT_TRUE(log.Contains("Swipe view has no pages to show", eng::LogLevel::Error));
    // Called directly, with false for backwards, so the step from 0 to -1 is tried without going
    // through an arrow press.
    pager->ShowNextItem(false);  // would wrap to -1
    // The index reads 0 even with no pages, so it does not prove that a page exists. The id does:
    // it is -1 when there is none.
    EXPECT_EQ(pager->CurrentItem(), 0);
    pager->LeftArrowPressed();
    pager->RightArrowPressed();
    Drag({{-60, 0}});
    EXPECT_EQ(pager->currentItemID(), -1);
    EXPECT_TRUE(log.Contains("Swipe view has no current page", eng::LogLevel::Error));
    EXPECT_EQ(SwipeSounds(), 0);
}

TEST_F(QVASwipeViewTest, CleanupDestroysThePagesAndDropsTheList) {
    QVASwipeView* pager = BuildPager(3, false);
    // A Ref tests false once its object is destroyed, so it can still be asked after Cleanup, when
    // the raw pointers in items must not be followed.
    std::vector<eng::Ref<eng::GameObject>> pages;
    for (QVASwipeItem* item : items) pages.emplace_back(&item->GetGameObject());
    pager->Cleanup();
    Step(1);
    for (const auto& page : pages) EXPECT_FALSE(page);
    EXPECT_FALSE(pager->HasList());
    eng::LogCapture log;
    pager->RightArrowPressed();
    Drag({{-60, 0}});
    // With the list dropped, adding a page leaves the count at 0 and does not start a new list.
    pager->AddSwipeItemToView(nullptr);
    EXPECT_EQ(pager->ItemCount(), 0);
    EXPECT_EQ(pager->currentItemID(), -1);
    EXPECT_EQ(SwipeSounds(), 0);
}

TEST_F(QVASwipeViewTest, AnOutOfRangeStartShowsTheFirstPage) {
    // With three pages the valid starts are 0 to 2, so these are the nearest values outside at
    // either end.
    for (int start : {3, -1}) {
        items.clear();
        eng::LogCapture log;
        QVASwipeView* pager = BuildPager(3, false, start);
        EXPECT_TRUE(log.Contains("Swipe view start page out of range", eng::LogLevel::Error));
        EXPECT_EQ(pager->currentItemID(), 100);
        // Turning on to id 101 shows that the index was really set to 0 and did not keep the bad
        // start value.
        pager->RightArrowPressed();
        EXPECT_EQ(pager->currentItemID(), 101);
        scene.DestroyImmediate(&pager->GetGameObject());
    }
}

class QVAAutoSwipeViewTest : public QVASwipeViewTest {
protected:
    QVAAutoSwipeView_ItemList* MakeAuto(int pages) {
        auto* pager = MakePager<QVAAutoSwipeView_ItemList>(pages, true);
        // The authored list must be filled before Initialise, which takes its pages from there and
        // shows the first one without a ShowFirstItem call.
        for (QVASwipeItem* item : items) pager->pSwipeItems.emplace_back(item);
        pager->Initialise();
        return pager;
    }
};

TEST_F(QVAAutoSwipeViewTest, TurnsForwardEveryIntervalWithSoundAndEvent) {
    QVAAutoSwipeView_ItemList* pager = MakeAuto(3);
    std::vector<int> swiped;
    QVASwipeView::OnSwipe.Add(this, [&swiped](int id) { swiped.push_back(id); });
    EXPECT_EQ(pager->CurrentItem(), 0);
    // The interval is 1.5 s, exactly 90 frames. The checks sit at 89 and 91, so rounding in the
    // summed frame times cannot decide the result.
    Step(89);  // 1.483 s
    EXPECT_EQ(pager->CurrentItem(), 0);
    Step(2);  // just over 1.5 s
    EXPECT_EQ(pager->CurrentItem(), 1);
    EXPECT_EQ(SwipeSounds(), 1);
    Step(91);
    EXPECT_EQ(pager->CurrentItem(), 2);
    Step(91);
    EXPECT_EQ(pager->CurrentItem(), 0);
    EXPECT_EQ(swiped, (std::vector<int>{101, 102, 100}));
    QVASwipeView::OnSwipe.Remove(this);
}

TEST_F(QVAAutoSwipeViewTest, StopsOnTouchUntilSwitchedOffAndOn) {
    QVAAutoSwipeView_ItemList* pager = MakeAuto(3);
    Step(30);
    input.SetTouch(0, cPagerCentre);  // a touch with no drag
    Step(1);
    input.ReleaseTouch(0);
    // These 300 frames are 5 s, over three intervals, so lifting the finger does not start the
    // turning again.
    Step(300);
    EXPECT_EQ(pager->CurrentItem(), 0);
    pager->GetGameObject().SetActive(false);
    pager->GetGameObject().SetActive(true);
    // Switching the object off and on clears the stop and begins a new wait, so the turn comes one
    // full interval later.
    Step(91);
    EXPECT_EQ(pager->CurrentItem(), 1);
}

TEST_F(QVAAutoSwipeViewTest, InvalidContentsOrNoCyclingStopIt) {
    QVAAutoSwipeView_ItemList* pager = MakeAuto(3);
    pager->ContentsValid(false);
    // In 200 frames (3.33 s) two intervals pass, which would take a running pager to page 2. Three
    // turns would lead back to page 0 and look like standing still.
    Step(200);
    EXPECT_EQ(pager->CurrentItem(), 0);
    pager->ContentsValid(true);
    pager->pCycleSwipeItems = false;
    Step(200);
    EXPECT_EQ(pager->CurrentItem(), 0);
    pager->pCycleSwipeItems = true;
    Step(200);
    EXPECT_NE(pager->CurrentItem(), 0);
}

TEST_F(QVAAutoSwipeViewTest, AnEmptyAuthoredListLogsOnceAndIdles) {
    eng::LogCapture log;
    QVAAutoSwipeView_ItemList* pager = MakeAuto(0);
    // More than four intervals pass here, and the single log entry shows that an empty pager does
    // not try again at each one.
    Step(400);
    EXPECT_EQ(log.Count("Swipe view has no pages to show"), 1);
    EXPECT_EQ(pager->ItemCount(), 0);
}

}  // namespace
