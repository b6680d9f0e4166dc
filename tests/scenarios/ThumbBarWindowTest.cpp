// The thumb bar in a real window under a virtual X server, in the kite-control lesson reached by the
// kite school's road, at each shape a player holds (upright 540 x 960, near-square 600 x 700,
// landscape 1280 x 720), where the bar is drawn at different sizes: the pointer pressed on the bar's
// line and drawn up to where the line is drawn to end, then as far down (or to the screen's bottom),
// turns the bar all the way each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/Types/GameControlsData.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

constexpr int cPointer = 0;
constexpr float cStep = 3.0f;  // px a frame: an unhurried drag

struct Shape {
    const char* name;
    int width, height;
};

class ThumbBarWindow : public LessonWindowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    Tutorial_KiteControl* Lesson() const {
        TutorialManager* host = harness->FindObjectOfType<TutorialManager>();
        return host ? dynamic_cast<Tutorial_KiteControl*>(host->CurrentTutorial()) : nullptr;
    }
    float BarAngle() { return Controls()->GameControllerData().BarAngle(); }
};

TEST_P(ThumbBarWindow, ThePointerTurnsTheBarAllTheWayEachWayOnTheScreen) {
    harness->Input().SetTiltSource(eng::TiltSource::Keys);
    Pallix::instance()->ControlSettings().SetKiteControlSetting(
        CustomUserSetting_Options::KiteControl_ThumbBar);
    ToLesson(TutorialType::KiteControl);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, GetParam().width, GetParam().height));
    Shot("turned");
    for (const char* button :
         {"KiteControl WindWindow ShowMe", "KiteControl WindowPower ShowMe", "KiteControl ControlBarA ShowMe",
          "KiteControl ControlBarB ShowMe", "KiteControl YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button, 30.0f)) << button;
    ASSERT_NE(Lesson(), nullptr);
    harness->StepSeconds(0.5f);
    const auto* line = harness->FindObjectOfType<TouchBarController>();
    auto* camera = harness->FindObjectOfType<TouchBarCamera>();
    ASSERT_TRUE(line && camera && line->Showing());
    const eng::Vector3 at =
        camera->theCamera()->WorldToScreenPoint(line->IdealBarTouchTransform()->Position());
    const eng::Vector2 rest{at.x, at.y};
    // The line's drawn end above the handle, and as far below it.
    const eng::Vector3 top = camera->theCamera()->WorldToScreenPoint(line->Model().uiBoundaryTR->Position());
    const float reach = top.y - rest.y;
    ASSERT_GT(reach, 10.0f);
    const float height = static_cast<float>(GetParam().height);
    for (const float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way > 0.0f ? "up to the line's end" : "down to the line's end");
        eng::Vector2 pointer = rest;
        harness->Input().SetTouch(cPointer, pointer);
        harness->Step();
        // The bottom row of pixels is as far down as a thumb goes.
        const float end = std::clamp(rest.y + way * reach, 0.0f, height - 1.0f);
        while (std::fabs(end - pointer.y) > 0.01f) {
            pointer.y += std::clamp(end - pointer.y, -cStep, cStep);
            harness->Input().SetTouch(cPointer, pointer);
            harness->Step();
        }
        harness->Step();
        EXPECT_GT(std::fabs(BarAngle()), GameControlsData::cMaxBarAngle - 1.0f)
            << "the bar at " << BarAngle() << " with the pointer " << end - rest.y
            << " px from the handle, the line " << reach << " px long";
        harness->Input().ReleaseTouch(cPointer);
        harness->StepSeconds(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThumbBarWindow,
                         ::testing::Values(Shape{"Upright", 540, 960}, Shape{"NearSquare", 600, 700},
                                           Shape{"Landscape", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
