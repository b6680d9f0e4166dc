/*
 * Checks how anchors, pivots, offsets and canvas scaling turn into rectangles on screen, and how
 * screen points turn back into local ones. The tests place elements on a canvas with an 800 x 600
 * screen, then compare screen rectangles in pixels and sizes in canvas units; the two agree only
 * while the scale is 1. Several tests then change the screen, the parent or the transform and
 * measure the same elements again, so their steps depend on order. y grows upwards, with the
 * origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/math/Quaternion.h"

using namespace eng;
using uitest::Placement;

namespace {

class LayoutTest : public uitest::UIScene {};

// Match 0 takes the scale from the width ratio, 1 from the height ratio, and values between blend
// the two.
struct ScalerCase {
    const char* name;
    Vector2 screen;
    Vector2 reference;
    float match;
    float expectedScale;
};

TEST_F(LayoutTest, ScalerFollowsTheReferenceResolutionAtEveryScreenSize) {
    // With {1920, 1080} against {1024, 768}, matching height gives 1.40625 and a canvas about 1365
    // x 768; matching width gives 1.875 and 1024 x 576. In the blend row the ratios are 2 and 0.5,
    // whose geometric mean is 1, where a plain average would give 1.25.
    const ScalerCase cases[] = {
        {"same as reference", {1024, 768}, {1024, 768}, 1.0f, 1.0f},
        {"double", {2048, 1536}, {1024, 768}, 1.0f, 2.0f},
        {"wide screen, match height", {1920, 1080}, {1024, 768}, 1.0f, 1080.0f / 768.0f},
        {"wide screen, match width", {1920, 1080}, {1024, 768}, 0.0f, 1920.0f / 1024.0f},
        {"smaller than reference", {800, 600}, {1024, 768}, 1.0f, 600.0f / 768.0f},
        // Geometric blend: twice as wide and half as high cancel out at 0.5.
        {"blend", {2048, 384}, {1024, 768}, 0.5f, 1.0f},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetGameObject().GetComponent<CanvasScaler>();
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One canvas serves all rows, so each row sets the screen, reference and match; leaving
        // one out would carry over the previous row's value.
        ui.SetScreenSize(c.screen);
        scaler->SetReferenceResolution(c.reference);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f);
        EXPECT_NEAR(canvas->Size().x, c.screen.x / c.expectedScale, 1e-2f);
        EXPECT_NEAR(canvas->Size().y, c.screen.y / c.expectedScale, 1e-2f);
        // The canvas rectangle covers the screen exactly.
        uitest::ExpectRectNear(RectOf(canvas)->ScreenRect(), {0, 0, c.screen.x, c.screen.y}, 1e-2f);
        // Width is in canvas units and ScreenRect in pixels, so on the doubled screen they read
        // 1024 and 2048.
        EXPECT_NEAR(RectOf(canvas)->Width(), canvas->Size().x, 1e-2f);
    }
    scaler->SetMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(2.0f);
    // The last row left the scale at 1, so a result of 2 can only come from the constant factor.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
}

// The placement lists minimum anchor, maximum anchor, pivot, anchored position and size. Where the
// anchors differ on an axis, the size is added to the span between them: -20 across 800 gives a
// width of 780.
struct AnchorCase {
    const char* name;
    Placement placement;
    Rect expectedOnScreen;  // 800 x 600 canvas
};

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    // For the inset corner, the pivot lands at (800 - 10, 600 - 20) = (790, 580), and taking off
    // the 100 x 50 size gives (690, 530).
    const AnchorCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {350, 275, 100, 50}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        {"top-right corner, inset", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {690, 530, 100, 50}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {10, 20, 780, 560}},
        {"bottom band", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 60}}, {0, 10, 800, 60}},
        {"pivot at bottom-right",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}},
         {300, 300, 100, 50}},
        // Bottom centre anchor: x runs from the middle of the canvas, negative on the left.
        {"bottom centre, left half",
         {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-200, 40}, {80, 80}},
         {160, 0, 80, 80}},
    };
    Canvas* canvas = MakeCanvas();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the element's name, which the lookup after the loop relies on.
        RectTransform* rt = Element(c.name, canvas, c.placement);
        uitest::ExpectRectNear(rt->ScreenRect(), c.expectedOnScreen);
        EXPECT_NEAR(rt->Width(), c.expectedOnScreen.width, 1e-3f);
        EXPECT_NEAR(rt->Height(), c.expectedOnScreen.height, 1e-3f);
        // The world position is the pivot on screen.
        const Vector3 p = rt->Position();
        // Going from the corner by size times pivot gives the pivot: 690 + 100 * 1 = 790 for the
        // inset corner.
        EXPECT_NEAR(p.x, c.expectedOnScreen.x + c.expectedOnScreen.width * c.placement.pivot.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expectedOnScreen.y + c.expectedOnScreen.height * c.placement.pivot.y, 1e-3f);
    }
    // The same layout on a screen twice the reference size is the same picture, twice as large.
    ui.SetScreenSize({1600, 1200});
    RectTransform* corner = ui.FindElement("top-right corner, inset");
    // Ends the test if the lookup fails, before the pointer is used.
    ASSERT_NE(corner, nullptr);
    uitest::ExpectRectNear(corner->ScreenRect(), {1380, 1060, 200, 100});
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentIncludingItsScale) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Element("parent", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    // Scaling works about the pivot, here the bottom-left corner, so that corner stays at (100,
    // 100) while the other sides move out.
    parent->SetLocalScale({2, 2, 1});
    RectTransform* child = Element("child", parent, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}});
    // Parent spans 100..500 x 100..300 on screen; the child sits in its top-right corner, doubled.
    uitest::ExpectRectNear(child->ScreenRect(), {400, 260, 100, 40});
    // GetWorldCorners fills four entries, clockwise from the bottom left.
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 400, 1e-3f);  // bottom-left
    EXPECT_NEAR(corners[1].y, 300, 1e-3f);  // top-left
    EXPECT_NEAR(corners[2].x, 500, 1e-3f);  // top-right
    EXPECT_NEAR(corners[3].y, 260, 1e-3f);  // bottom-right
}

TEST_F(LayoutTest, OffsetsAndSizeDeltaAreTwoViewsOfOneRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    uitest::ExpectRectNear(rt->ScreenRect(), {10, 20, 760, 540});
    // Size delta is the maximum offset minus the minimum: -30 - 10 = -40 and -40 - 20 = -60. The
    // anchored position is the minimum offset plus pivot times size delta: 10 - 20 = -10 and 20 -
    // 30 = -10.
    EXPECT_NEAR(rt->SizeDelta().x, -40, 1e-4f);
    EXPECT_NEAR(rt->SizeDelta().y, -60, 1e-4f);
    EXPECT_NEAR(rt->AnchoredPosition().x, -10, 1e-4f);
    EXPECT_NEAR(rt->AnchoredPosition().y, -10, 1e-4f);
    EXPECT_NEAR(rt->OffsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt->OffsetMax().y, -40, 1e-4f);

    // Moving the left offset keeps the bottom one (the trick request panel's margin).
    rt->SetOffsetMin({8, rt->OffsetMin().y});
    uitest::ExpectRectNear(rt->ScreenRect(), {8, 20, 762, 540});

    // Axis 0 is horizontal. The anchors still span the canvas, so a width of 100 needs a size
    // delta of 100 - 800 = -700.
    rt->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(rt->Width(), 100, 1e-4f);
}

TEST_F(LayoutTest, AnchoredPositionSurvivesParentAndScreenChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = Element("box", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300}});
    RectTransform* tr = Element("tr", box, {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20}});
    // The pivot is 5 in from the corner of box at (395, 295), less the size of 20. Shrinking box
    // to 200 x 100 moves it to (195, 95).
    uitest::ExpectRectNear(tr->ScreenRect(), {375, 275, 20, 20});
    box->SetSizeDelta({200, 100});
    uitest::ExpectRectNear(tr->ScreenRect(), {175, 75, 20, 20});
    EXPECT_EQ(tr->AnchoredPosition(), Vector2(-5, -5));

    // A wider screen at the same height keeps the scale and moves right-anchored elements.
    RectTransform* right = Element("right", canvas, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {50, 50}});
    ui.SetScreenSize({1000, 600});
    // The right edge is at 1000 - 10 = 990, so the left one is at 940.
    uitest::ExpectRectNear(right->ScreenRect(), {940, 275, 50, 50});
}

TEST_F(LayoutTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* arrow =
        Element("arrow", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    // A marker pins itself by world position: screen pixels on this canvas.
    arrow->GetTransform().SetPosition({100, 50, 0});
    // The anchor is the canvas centre (400, 300), so a world position of (100, 50) reads back as
    // (-300, -250).
    EXPECT_NEAR(arrow->AnchoredPosition().x, -300, 1e-3f);
    EXPECT_NEAR(arrow->AnchoredPosition().y, -250, 1e-3f);
    arrow->SetPosition({700, 550, 0});
    EXPECT_NEAR(arrow->AnchoredPosition().x, 300, 1e-3f);
    // The anchored position is now authoritative again.
    arrow->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(arrow->GetTransform().Position().x, 400, 1e-3f);

    arrow->SetAnchoredPosition3D({1, 2, 3});
    EXPECT_EQ(arrow->AnchoredPosition3D(), Vector3(1, 2, 3));
}

TEST_F(LayoutTest, ScreenPointsConvertIntoRotatedAndScaledRectangles) {
    Canvas* canvas = MakeCanvas();
    RectTransform* gauge = Element("gauge", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {200, 40}});
    Vector2 local;
    // Local points are measured from the pivot at (400, 300). The assertion also keeps local from
    // being read when the conversion fails.
    ASSERT_TRUE(gauge->ScreenPointToLocalPoint({350, 310}, local));
    EXPECT_NEAR(local.x, -50, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);

    gauge->GetTransform().SetLocalEulerAngles({0, 0, 90});  // +x now points up the screen
    gauge->SetLocalScale({2, 2, 1});
    // The point is 40 pixels above the pivot, which is along the turned x axis; dividing by the
    // scale of 2 gives 20.
    ASSERT_TRUE(gauge->ScreenPointToLocalPoint({400, 340}, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Turned and doubled, the gauge covers x 360..440 and y 100..500.
    EXPECT_TRUE(gauge->ContainsScreenPoint({400, 490}));
    EXPECT_FALSE(gauge->ContainsScreenPoint({500, 300}));

    // Seen edge on, there is no point to give.
    gauge->GetTransform().SetLocalEulerAngles({0, 90, 0});
    // Even the pivot's own screen position fails: the view direction runs within the rectangle's
    // plane, so it meets it at no single point.
    EXPECT_FALSE(gauge->ScreenPointToLocalPoint({400, 300}, local));
}

TEST_F(LayoutTest, RootCanvasIsFoundFromAnyDepthAndNestedCanvasesAreOrdinaryRectangles) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Element("panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
    auto* nested = panel->GetGameObject().AddComponent<Canvas>();
    RectTransform* leaf = Element("leaf", panel, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}});
    // The search passes over the nearer nested canvas and returns the outermost one.
    EXPECT_EQ(leaf->RootCanvas(), canvas);
    EXPECT_FALSE(nested->IsRootCanvas());
    // The nested canvas keeps its placement instead of filling the screen, so the leaf starts at
    // 100 + 10 = 110 on both axes.
    uitest::ExpectRectNear(leaf->ScreenRect(), {110, 110, 5, 5});
    EXPECT_EQ(ui.RootCanvases(), std::vector<Canvas*>{canvas});
}

}  // namespace
