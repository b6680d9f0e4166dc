#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventTrigger.h"
#include "tests/support/AllocationCounter.h"

using namespace eng;
using uitest::Placement;

namespace {

std::vector<std::string> gEvents;

// Logs every pointer event it receives as "<object>:<event>".
class Recorder : public UIBehaviour,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public PointerExitHandler {
public:
    PointerEventData last;
    void OnPointerDown(const PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Log("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Log("begin", e); }
    void OnDrag(const PointerEventData& e) override { Log("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Log("end", e); }
    void OnPointerExit(const PointerEventData& e) override { Log("exit", e); }

private:
    void Log(const char* what, const PointerEventData& e) {
        gEvents.push_back(GetGameObject().Name() + ":" + what);
        last = e;
    }
};

// Takes presses, clicks and exits but no drags, like a button.
class PressOnly : public UIBehaviour,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public PointerClickHandler,
                  public PointerExitHandler {
public:
    void OnPointerDown(const PointerEventData&) override {
        gEvents.push_back(GetGameObject().Name() + ":down");
    }
    void OnPointerUp(const PointerEventData&) override { gEvents.push_back(GetGameObject().Name() + ":up"); }
    void OnPointerClick(const PointerEventData&) override {
        gEvents.push_back(GetGameObject().Name() + ":click");
    }
    void OnPointerExit(const PointerEventData&) override {
        gEvents.push_back(GetGameObject().Name() + ":exit");
    }
};

// Counts what it receives without allocating, for tests that count allocations.
class Tally : public UIBehaviour,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public PointerEnterHandler,
              public PointerExitHandler {
public:
    int downs = 0, ups = 0, clicks = 0, enters = 0, exits = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    void OnPointerEnter(const PointerEventData&) override { ++enters; }
    void OnPointerExit(const PointerEventData&) override { ++exits; }
};

class EventRoutingTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        gEvents.clear();
        canvas = MakeCanvas();
        // Two side-by-side targets: left covers x 100..300, right x 500..700, both y 200..400.
        left = Panel("left", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {200, 200}});
        right = Panel("right", canvas, {{0, 0}, {0, 0}, {0, 0}, {500, 200}, {200, 200}});
    }
    void Send(int id, PointerPhase phase, Vector2 p) { ui.Events().Process({id, phase, p}); }

    Canvas* canvas = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
};

TEST_F(EventRoutingTest, ATapIsDownUpAndClick) {
    left->GetGameObject().AddComponent<Recorder>();
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Stationary, {200, 300});
    Send(0, PointerPhase::Ended, {202, 301});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "left:up", "left:click", "left:exit"}));
    EXPECT_EQ(ui.Events().PointerCount(), 0u);
}

TEST_F(EventRoutingTest, UpGoesToThePressedElementAndClickNeedsTheReleaseOverIt) {
    left->GetGameObject().AddComponent<PressOnly>();
    right->GetGameObject().AddComponent<PressOnly>();
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Moved, {600, 300});
    Send(0, PointerPhase::Ended, {600, 300});
    // Leaving the pressed element is an exit; the element under the release hears only that the
    // lifted pointer leaves it.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "left:exit", "left:up", "right:exit"}));

    // Coming back over the element before lifting still clicks.
    gEvents.clear();
    Send(1, PointerPhase::Began, {200, 300});
    Send(1, PointerPhase::Moved, {650, 300});
    Send(1, PointerPhase::Moved, {210, 300});
    Send(1, PointerPhase::Ended, {210, 300});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "left:exit", "right:exit", "left:up",
                                                 "left:click", "left:exit"}));
}

TEST_F(EventRoutingTest, ACancelledTouchNeverClicks) {
    left->GetGameObject().AddComponent<Recorder>();
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Cancelled, {200, 300});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "left:up", "left:exit"}));
}

TEST_F(EventRoutingTest, DragBeginsPastTheThresholdAndReportsThePressPosition) {
    auto* rec = left->GetGameObject().AddComponent<Recorder>();
    Send(0, PointerPhase::Began, {150, 300});
    Send(0, PointerPhase::Moved, {155, 305});  // 7 px: still a tap
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down"}));
    Send(0, PointerPhase::Moved, {160, 300});  // 10 px: the drag begins
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "left:begin", "left:drag"}));
    EXPECT_EQ(rec->last.pressPosition, Vector2(150, 300));
    EXPECT_TRUE(rec->last.dragging);
    Send(0, PointerPhase::Stationary, {160, 300});  // no movement, no drag call
    Send(0, PointerPhase::Moved, {650, 300});       // far outside: still the same element's drag
    EXPECT_EQ(rec->last.delta, Vector2(490, 0));
    Send(0, PointerPhase::Ended, {650, 300});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "left:begin", "left:drag", "left:exit",
                                                 "left:drag", "left:up", "left:end"}));
}

TEST_F(EventRoutingTest, EventsBubbleToTheNearestParentThatHandlesThem) {
    RectOf(left)->GetGameObject().AddComponent<Recorder>();
    // A plain child graphic over the handler's own rectangle.
    Panel("icon", left, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Ended, {200, 300});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "left:up", "left:click", "left:exit"}));
}

TEST_F(EventRoutingTest, ADragOwnedByAParentLetsThePressedChildGo) {
    // A pager (drag handler) around a button (press handler).
    RectTransform* pager = Element("pager", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {800, 600}});
    pager->GetGameObject().AddComponent<Recorder>();
    Image* item = Panel("item", pager, {{0, 0}, {0, 0}, {0, 0}, {300, 420}, {100, 100}});
    item->GetGameObject().AddComponent<PressOnly>();
    Send(0, PointerPhase::Began, {350, 470});
    Send(0, PointerPhase::Moved, {320, 470});
    Send(0, PointerPhase::Ended, {350, 470});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"item:down", "item:up", "pager:begin", "pager:drag",
                                                 "pager:drag", "pager:end", "item:exit", "pager:exit"}));
}

TEST_F(EventRoutingTest, FingersAreRoutedIndependently) {
    left->GetGameObject().AddComponent<PressOnly>();
    right->GetGameObject().AddComponent<PressOnly>();
    Send(3, PointerPhase::Began, {200, 300});
    Send(7, PointerPhase::Began, {600, 300});
    Send(3, PointerPhase::Ended, {200, 300});
    Send(7, PointerPhase::Moved, {150, 300});
    Send(7, PointerPhase::Ended, {150, 300});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"left:down", "right:down", "left:up", "left:click",
                                                 "left:exit", "right:exit", "right:up", "left:exit"}));
}

TEST_F(EventRoutingTest, TriggersTakeOnlyTheEventsTheyBind) {
    left->GetGameObject().AddComponent<Recorder>();
    Image* knob = Panel("knob", left, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    auto* trigger = knob->GetGameObject().AddComponent<PointerEventTrigger>();
    trigger->onPointerDown = [](const PointerEventData&) { gEvents.push_back("knob:down"); };
    trigger->onDrag = [](const PointerEventData&) { gEvents.push_back("knob:drag"); };
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Moved, {200, 330});
    Send(0, PointerPhase::Ended, {200, 330});
    // Down and drag stop at the knob, which binds them; the click it does not bind goes to the parent.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"knob:down", "knob:drag", "left:click", "left:exit"}));
}

TEST_F(EventRoutingTest, ButtonsClickOnlyWhileInteractable) {
    auto* button = left->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->AddClickHandler([&] { ++clicks; });
    auto tap = [&] {
        Send(0, PointerPhase::Began, {200, 300});
        Send(0, PointerPhase::Ended, {200, 300});
    };
    tap();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    auto* group = RectOf(left)->GetGameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1) << "a non-interactable group stops the button but still takes the hit";
    EXPECT_EQ(HitNames({200, 300}), std::vector<std::string>{"left"});
    group->SetInteractable(true);
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventRoutingTest, ButtonHandlersMayRemoveThemselvesAndDestroyTheButton) {
    auto* button = left->GetGameObject().AddComponent<Button>();
    int first = 0, second = 0;
    int id = 0;
    id = button->AddClickHandler([&] {
        ++first;
        button->RemoveClickHandler(id);
        scene.Destroy(&button->GetGameObject());
    });
    button->AddClickHandler([&] { ++second; });
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Ended, {200, 300});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "handlers run over a snapshot";
    scene.FlushDestroyed(0.0f);
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Ended, {200, 300});
    EXPECT_EQ(first, 1);
}

TEST_F(EventRoutingTest, TheLoopRoutesTheSourcesSamplesInTheInterfacePhase) {
    Loop loop(scene);
    ui.Attach(loop);
    auto* button = left->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->AddClickHandler([&] { ++clicks; });
    std::vector<PointerSample> touches;
    ui.SetPointerSource([&](std::vector<PointerSample>& out) { out = touches; });
    touches = {{0, PointerPhase::Began, {200, 300}}};
    loop.RunFrame(0.016f);
    EXPECT_TRUE(ui.Events().IsPointerDown(0));
    touches = {{0, PointerPhase::Ended, {200, 300}}};
    loop.RunFrame(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.FrameDrawList().batches.empty()) << "the render phase built the frame's draw list";
    ui.Detach();
}

TEST_F(EventRoutingTest, PressingByNameGoesThroughTheEventSystem) {
    auto* button = right->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->AddClickHandler([&] { ++clicks; });
    EXPECT_TRUE(ui.PressElement("right"));
    EXPECT_EQ(clicks, 1);

    LogCapture log;
    EXPECT_FALSE(ui.PressElement("no such button"));
    EXPECT_TRUE(log.Contains("no active element of that name"));
    // A panel in front takes the touch: the harness refuses rather than press the wrong thing.
    Panel("cover", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    EXPECT_FALSE(ui.PressElement("right"));
    EXPECT_TRUE(log.Contains("covered"));
    EXPECT_EQ(clicks, 1);

    ui.TapScreenPoint({600, 300});
    EXPECT_EQ(clicks, 1);
    RectTransform* cover = ui.FindElement("cover");
    ASSERT_NE(cover, nullptr);
    cover->GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
    ui.TapScreenPoint({600, 300});
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// A thumb held on a control lives for the whole ride: its frames, moved or still, allocate nothing
// once the first has sized the hover lists.
TEST_F(EventRoutingTest, AHeldPointerAllocatesNothingFrameByFrame) {
    Image* inner = Panel("inner", left, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    inner->GetGameObject().AddComponent<PressOnly>();
    Send(0, PointerPhase::Began, {200, 300});
    Send(0, PointerPhase::Moved, {205, 300});
    test::AllocationCounter counter;
    for (int frame = 0; frame < 20; ++frame)
        Send(0, frame % 2 ? PointerPhase::Stationary : PointerPhase::Moved, {205.0f + frame % 3, 300});
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace

namespace {

// A finger tapping a control again and again is a new pointer to the event system at every press;
// once the first round has sized the lists, its presses, holds and lifts allocate nothing, also
// with a second finger coming and going, a press of a finger never seen to lift, and trigger
// functions that capture more than a function object holds in place.
TEST_F(EventRoutingTest, RepeatedTapsAllocateNothingOnceWarm) {
    auto* outer = left->GetGameObject().AddComponent<Tally>();
    Image* inner = Panel("inner", left, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    Image* knob = Panel("knob", inner, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    int downs = 0, ups = 0, exits = 0;
    const Ref<Image> alive(knob);
    auto* trigger = knob->GetGameObject().AddComponent<PointerEventTrigger>();
    trigger->onPointerDown = [alive, &downs](const PointerEventData&) { downs += alive ? 1 : 0; };
    trigger->onPointerUp = [alive, &ups](const PointerEventData&) { ups += alive ? 1 : 0; };
    trigger->onPointerExit = [alive, &exits](const PointerEventData&) { exits += alive ? 1 : 0; };
    auto round = [&] {
        for (int i = 0; i < 3; ++i) {
            Send(i, PointerPhase::Began, {200, 300});
            Send(i, PointerPhase::Stationary, {200, 300});
            if (i == 1) Send(7, PointerPhase::Began, {600, 300});
            Send(i, PointerPhase::Moved, {204, 300});
            Send(i, PointerPhase::Ended, {204, 300});
            if (i == 1) Send(7, PointerPhase::Ended, {600, 300});
        }
        Send(5, PointerPhase::Began, {200, 300});
        Send(5, PointerPhase::Began, {200, 300});
        Send(5, PointerPhase::Ended, {200, 300});
    };
    round();
    test::AllocationCounter counter;
    round();
    EXPECT_EQ(counter.Count(), 0);
    // Each round: three taps and a press let go by the next press of its finger, then tapped.
    EXPECT_EQ(downs, 2 * 5);
    EXPECT_EQ(ups, 2 * 5);
    EXPECT_EQ(exits, 2 * 5);
    EXPECT_EQ(outer->clicks, 2 * 4)
        << "the knob binds no click: it reaches the parent; a cancel never clicks";
    EXPECT_EQ(outer->enters, 2 * 5);
    EXPECT_EQ(ui.Events().PointerCount(), 0u);
}

// A trigger function may rebind its own event while it runs: the running one lives until it
// returns (its captures stay readable), and the next press calls the new one.
TEST_F(EventRoutingTest, ATriggerFunctionMayRebindItselfWhileItRuns) {
    auto* trigger = left->GetGameObject().AddComponent<PointerEventTrigger>();
    const std::string first = "the first binding, long enough to live on the heap";
    trigger->onPointerDown = [trigger, first](const PointerEventData&) {
        trigger->onPointerDown = [](const PointerEventData&) { gEvents.push_back("second"); };
        gEvents.push_back(first);
    };
    for (int i = 0; i < 2; ++i) {
        Send(0, PointerPhase::Began, {200, 300});
        Send(0, PointerPhase::Ended, {200, 300});
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{first, "second"}));
}

// Past the last finger slot a press is ignored with a warning, and so is its lift; a lifted finger
// frees its slot for the next.
TEST_F(EventRoutingTest, PressesPastTheLastFingerSlotAreIgnored) {
    auto* tally = left->GetGameObject().AddComponent<Tally>();
    constexpr int cSlots = static_cast<int>(EventSystem::cMaxPointers);
    for (int id = 0; id < cSlots; ++id) Send(id, PointerPhase::Began, {200, 300});
    LogCapture log;
    Send(99, PointerPhase::Began, {200, 300});
    EXPECT_TRUE(log.Contains("too many pointers down"));
    EXPECT_FALSE(ui.Events().IsPointerDown(99));
    Send(99, PointerPhase::Ended, {200, 300});
    EXPECT_EQ(tally->downs, cSlots);
    EXPECT_EQ(tally->ups, 0);

    Send(4, PointerPhase::Ended, {200, 300});
    Send(99, PointerPhase::Began, {200, 300});
    EXPECT_TRUE(ui.Events().IsPointerDown(99));
    EXPECT_FALSE(ui.Events().IsPointerDown(4));
    EXPECT_EQ(ui.Events().PointerCount(), static_cast<size_t>(cSlots));
    EXPECT_EQ(tally->downs, cSlots + 1);
}

}  // namespace
