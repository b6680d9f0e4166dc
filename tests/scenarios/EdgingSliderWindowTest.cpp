// The edging slider in a real window under a virtual X server, in the board-control lesson reached
// by the kite school's road, at each shape a player holds (upright 540 x 960, near-square 600 x 700,
// landscape 1280 x 720), where the row of controls is drawn at different sizes: a thumb pressed on
// the knob and drawn up to where the knob's travel ends, then down to its other end, keeps the
// knob under it all the way once it drags, and at each end the board is on its full edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

constexpr int cThumb = 0;
constexpr float cThumbStep = 3.0f;  // px a frame: an unhurried drag

struct Shape {
    const char* name;
    int width, height;
};

class EdgingSliderWindow : public LessonWindowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    eng::Rect RectOf(const std::string& name) const {
        const eng::RectTransform* rect = harness->GetEngine().GetUI().FindElement(name);
        return rect ? rect->ScreenRect() : eng::Rect{};
    }
    float Edge() const {
        const BoardController* board = harness->FindObjectOfType<BoardController>();
        return board ? board->EdgeForce() : 0.0f;
    }
};

TEST_P(EdgingSliderWindow, TheKnobStaysUnderTheThumbToTheEndsOfItsTravel) {
    harness->Input().SetTiltSource(eng::TiltSource::Keys);
    ToLesson(TutorialType::BoardControl);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, GetParam().width, GetParam().height));
    Shot("turned");  // the first frame drawn at a new size may still hold the old one's buffer
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    ASSERT_TRUE(WaitUntilShown(BoardController_EdgingSlider::cKnobName));

    const eng::Rect knob = RectOf(BoardController_EdgingSlider::cKnobName);
    const eng::Rect track = RectOf("EdgingSlider Track");
    ASSERT_GT(track.height, knob.height);
    // The knob runs 0.4 of the track's free length each way of its middle, as drawn.
    const float travel = 0.4f * (track.height - knob.height);
    const eng::Vector2 rest = knob.Center();
    // Up toward the toe mark edges the toes (negative), down toward the heel mark the heels.
    for (const float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way > 0.0f ? "toward the toes" : "toward the heels");
        eng::Vector2 thumb = RectOf(BoardController_EdgingSlider::cKnobName).Center();
        harness->Input().SetTouch(cThumb, thumb);
        Fly();
        const float end = rest.y + way * travel;
        float worst = 0.0f;
        while (std::fabs(end - thumb.y) > 0.01f) {
            thumb.y += std::fmax(-cThumbStep, std::fmin(cThumbStep, end - thumb.y));
            harness->Input().SetTouch(cThumb, thumb);
            Fly();
            // Once the thumb has gone far enough to drag rather than tap.
            if (std::fabs(thumb.y - rest.y) > eng::EventSystem::cDefaultDragThreshold)
                worst = std::fmax(
                    worst, std::fabs(RectOf(BoardController_EdgingSlider::cKnobName).Center().y - thumb.y));
        }
        Fly();
        EXPECT_LT(worst, 2.0f) << "the knob fell behind the thumb by " << worst << " px, travel " << travel;
        EXPECT_NEAR(Edge(), -way, 0.03f) << "at the end of the knob's drawn travel";
        harness->Input().ReleaseTouch(cThumb);
        FlyFor(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EdgingSliderWindow,
                         ::testing::Values(Shape{"Upright", 540, 960}, Shape{"NearSquare", 600, 700},
                                           Shape{"Landscape", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
