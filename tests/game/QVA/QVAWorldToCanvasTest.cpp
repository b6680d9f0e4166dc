// Pinning an interface element over a world point, as the lesson screens do.
#include "QVAMarkerScene.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVACanvasGroup.h"

using eng::Vector2;

namespace {

// The using-declaration republishes an inherited member as public, so the tests call the base's
// own code and not an override.
class PinnedPanel : public QVACanvasGroup {
public:
    using QVACanvasGroup::WorldToCanvasPosition;
};

class QVAWorldToCanvasTest : public QVAMarkerScene {};

TEST_F(QVAWorldToCanvasTest, ViewportPositionTimesTheCanvasSizeFromItsPivot) {
    eng::RectTransform* canvas = eng::CreateUIElement(scene, "Canvas");
    canvas->SetSizeDelta({1600.0f, 1200.0f});  // canvas units: twice the 800 x 600 screen
    auto* panel = Make("Panel")->AddComponent<PinnedPanel>();
    panel->pCanvas = canvas;
    // At depth 10 the view reaches 40/3 sideways and 10 upwards, so the last point lies at
    // viewport (0.25, 0.25). Its pivot (0, 1) gives x = (0.25 - 0) x 1600 = 400 and y = (0.25 - 1)
    // x 1200 = -900.
    struct Case {
        Vector2 pivot;
        eng::Vector3 world;
        Vector2 expected;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0, 10}, {0, 0}},                  // the view's middle
        {{0.5f, 0.5f}, {40.0f / 3.0f, 10, 10}, {800, 600}},  // top-right corner
        {{0.0f, 0.0f}, {40.0f / 3.0f, 10, 10}, {1600, 1200}},
        {{0.0f, 1.0f}, {-20.0f / 3.0f, -5, 10}, {400, -900}},  // a quarter in from bottom-left
    };
    for (const Case& c : cases) {
        canvas->SetPivot(c.pivot);
        const Vector2 p = panel->WorldToCanvasPosition(*camera, c.world);
        EXPECT_NEAR(p.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-2f);
    }
}

TEST_F(QVAWorldToCanvasTest, NoCanvasGivesZero) {
    auto* panel = Make("Panel")->AddComponent<PinnedPanel>();
    eng::LogCapture log;
    // The point is off the view's middle, so zero here comes from the missing canvas and not from
    // the projection.
    EXPECT_EQ(panel->WorldToCanvasPosition(*camera, {1, 2, 10}), Vector2::Zero());
    EXPECT_TRUE(log.Contains("QVACanvasGroup has no canvas to place on", eng::LogLevel::Error));
}

}  // namespace
