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
