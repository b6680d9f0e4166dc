#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"

using namespace eng;
using uitest::Placement;

namespace {

// A 400 x 200 viewport centred on an 800 x 600 canvas shown on a screen twice that size, so a
// finger moves 2 pixels per canvas unit. The viewport spans screen x 400..1200, y 400..800.
class ScrollViewTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        ui.SetScreenSize({1600.0f, 1200.0f});
        Canvas* canvas = MakeCanvas();
        Image* view = Panel("View", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 200.0f}});
        view->GetGameObject().AddComponent<RectMask>();
        scroll = view->GetGameObject().AddComponent<ScrollView>();
        content = Element("Content", view, {{}, {}, {}, {}, {1000.0f, 200.0f}});
        scroll->SetContent(content);
    }
    void Drag(Vector2 from, Vector2 to) {
        ui.Events().Process({0, PointerPhase::Began, from});
        ui.Events().Process({0, PointerPhase::Moved, (from + to) * 0.5f});
        ui.Events().Process({0, PointerPhase::Moved, to});
        ui.Events().Process({0, PointerPhase::Ended, to});
    }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, ADragMovesTheContentInCanvasUnitsAndClampsAtBothEnds) {
    struct Case {
        const char* name;
        float startPosition;  // canvas units
        float fingerDx;       // screen pixels
        float expected;       // canvas units: start - dx / 2, within 0..600
    };
    const Case cases[] = {
        {"left drag moves in", 0.0f, -300.0f, 150.0f},
        {"right drag moves back", 400.0f, 200.0f, 300.0f},
        {"past the end stops with the last edge at the view's edge", 0.0f, -1400.0f, 600.0f},
        {"past the start stops at the start", 100.0f, 600.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetPosition(c.startPosition);
        Drag({800.0f, 600.0f}, {800.0f + c.fingerDx, 620.0f});
        EXPECT_FLOAT_EQ(scroll->Position(), c.expected);
        // The content's left edge sits that far left of the viewport's (screen x 400).
        EXPECT_NEAR(content->ScreenRect().x, 400.0f - 2.0f * c.expected, 1e-3f);
        EXPECT_FALSE(scroll->IsDragging());
    }
}

TEST_F(ScrollViewTest, ContentThatFitsStaysAtItsStart) {
    content->SetSizeWithCurrentAnchors(0, 300.0f);
    scroll->Refit();
    EXPECT_FLOAT_EQ(scroll->MaxPosition(), 0.0f);
    Drag({800.0f, 600.0f}, {500.0f, 600.0f});
    EXPECT_FLOAT_EQ(scroll->Position(), 0.0f);
    scroll->SetPosition(50.0f);
    EXPECT_FLOAT_EQ(scroll->Position(), 0.0f);
}

TEST_F(ScrollViewTest, ShrinkingTheContentPullsItBackSoNoGapOpens) {
    scroll->SetPosition(600.0f);
    content->SetSizeWithCurrentAnchors(0, 500.0f);
    scroll->Refit();
    EXPECT_FLOAT_EQ(scroll->Position(), 100.0f);
}

TEST_F(ScrollViewTest, APressThatBecomesADragNeverClicksAButtonInTheContent) {
    Image* card =
        Panel("Card", content, {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}});
    int clicks = 0;
    card->GetGameObject().AddComponent<Button>()->AddClickHandler([&] { ++clicks; });
    // The card covers screen x 400..800 at the start.
    ui.Events().Process({0, PointerPhase::Began, {600.0f, 600.0f}});
    ui.Events().Process({0, PointerPhase::Ended, {600.0f, 600.0f}});
    EXPECT_EQ(clicks, 1);
    // Out and back over the card: the view moved and took the press.
    Drag({600.0f, 600.0f}, {560.0f, 600.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scroll->Position(), 20.0f);
}

TEST_F(ScrollViewTest, AVerticalViewMovesUpwardDrags) {
    scroll->SetAxis(ScrollView::Axis::Vertical);
    content->SetSizeWithCurrentAnchors(1, 500.0f);
    scroll->Refit();
    EXPECT_FLOAT_EQ(scroll->MaxPosition(), 300.0f);
    Drag({800.0f, 600.0f}, {840.0f, 800.0f});  // 200 px up: 100 units; sideways movement is ignored
    EXPECT_FLOAT_EQ(scroll->Position(), 100.0f);
    // The content's top edge is 100 units (200 px) above the viewport's (screen y 800).
    const Rect r = content->ScreenRect();
    EXPECT_NEAR(r.y + r.height, 1000.0f, 1e-3f);
}

}  // namespace
