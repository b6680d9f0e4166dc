// The edging slider in a real window under a virtual X server, in the board-control lesson reached
// by the kite school's road, at each shape a player holds (upright 540 x 960, near-square 600 x 700,
// landscape 1280 x 720), where the row of controls is drawn at different sizes: a thumb pressed on
// the knob and drawn up to where the knob's travel ends, then down to its other end, keeps the
// knob under it all the way once it drags, and at each end the board is on its full edge and the
// slider's track, marks and knob are clear of the speed box. With the window at the shape from the
// start, in four languages, none of them is drawn over the speed box in any frame of board control's
// ride or of changing direction's demonstration.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonRoadFixture.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

constexpr int cThumb = 0;
constexpr float cThumbStep = 3.0f;  // px a frame: an unhurried drag

// The element's rectangle when it is drawn this frame: switched on, not faded out, on the screen.
bool Seen(eng::UISystem& ui, const std::string& name, eng::Rect& rect) {
    const eng::RectTransform* rt = ui.FindElement(name);
    if (!rt || !rt->GetGameObject().IsActiveInHierarchy()) return false;
    if (eng::CanvasGroup::Effective(rt->GetGameObject()).alpha < 0.02f) return false;
    rect = rt->ScreenRect();
    return rect.Overlaps({0.0f, 0.0f, static_cast<float>(eng::Renderer::ScreenWidth()),
                          static_cast<float>(eng::Renderer::ScreenHeight())});
}
std::string Text(const eng::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + ".." +
           std::to_string(static_cast<int>(r.x + r.width)) + "," +
           std::to_string(static_cast<int>(r.y + r.height));
}
// The parts of the slider drawn over the speed box now; empty when none is.
std::string OverTheSpeedBox(eng::UISystem& ui) {
    eng::Rect box, part;
    if (!Seen(ui, "BoardOSD Speed", box)) return "";
    std::string over;
    for (const char* name : {"EdgingSlider Track", "EdgingSlider Toe", "EdgingSlider Heel",
                             BoardController_EdgingSlider::cKnobName})
        if (Seen(ui, name, part) && part.Overlaps(box)) over += std::string(name) + " " + Text(part) + " ";
    return over.empty() ? over : over + "over the speed box " + Text(box);
}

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
        EXPECT_EQ(OverTheSpeedBox(harness->GetEngine().GetUI()), "");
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

// A lesson from its card, with the window at the shape from the start and the game in the language:
// every frame of it that the test rides, no part of the slider over the speed box.
struct SliderLesson {
    const char* name;
    TutorialType lesson;
};
struct SliderShape {
    const char* name;
    int width, height;
};
using SliderParam = std::tuple<SliderLesson, SliderShape, const char*>;
void PrintTo(const SliderLesson& l, std::ostream* os) {
    *os << l.name;
}
void PrintTo(const SliderShape& s, std::ostream* os) {
    *os << s.name;
}

class SliderBesideTheSpeedBox : public windowtest::WindowedFlow<LessonRoadFixture>,
                                public ::testing::WithParamInterface<SliderParam> {
protected:
    // A device in the case's language: the game starts in it.
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        LessonRoadFixture::SetUp();
        const std::string language = std::get<2>(GetParam());
        LanguageManager::SetDeviceLanguageQuery([language] { return language; });
        windowtest::BootMainSceneWindowed(harness);
    }
    // Each frame flown, the slider looked at against the speed box: the first frame it is over it fails.
    void Fly() override {
        LessonRoadFixture::Fly();
        ++frames;
        if (reported) return;
        const std::string over = OverTheSpeedBox(harness->GetEngine().GetUI());
        eng::Rect track;
        sliderSeen = sliderSeen || Seen(harness->GetEngine().GetUI(), "EdgingSlider Track", track);
        if (over.empty()) return;
        reported = true;
        ADD_FAILURE() << over << " in frame " << frames;
    }
    // A thumb on the knob drawn to the end of its travel `way` (+1 toward the toes), held there a
    // moment and lifted.
    void DragKnobToItsEnd(float way) {
        eng::UISystem& ui = harness->GetEngine().GetUI();
        const eng::RectTransform* knob = ui.FindElement(BoardController_EdgingSlider::cKnobName);
        const eng::RectTransform* track = ui.FindElement("EdgingSlider Track");
        ASSERT_TRUE(knob && track);
        eng::Vector2 thumb = knob->ScreenRect().Center();
        const float end = thumb.y + way * 0.45f * (track->ScreenRect().height - knob->ScreenRect().height);
        harness->Input().SetTouch(cThumb, thumb);
        Fly();
        while (std::fabs(end - thumb.y) > 0.01f) {
            thumb.y += std::fmax(-cThumbStep, std::fmin(cThumbStep, end - thumb.y));
            harness->Input().SetTouch(cThumb, thumb);
            Fly();
        }
        FlyFor(0.3f);
        harness->Input().ReleaseTouch(cThumb);
        FlyFor(0.5f);
    }

    int frames = 0;
    bool reported = false;
    bool sliderSeen = false;
};

TEST_P(SliderBesideTheSpeedBox, NoPartOfTheSliderIsDrawnOverIt) {
    const auto& [lesson, shape, language] = GetParam();
    // Turned as the game loads, as a game started in that window: the controls are first laid out there.
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, shape.width, shape.height));
    ToMenus();
    CompletedBefore(lesson.lesson);
    ToKiteSchool();
    if (HasFatalFailure()) return;
    StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
    StartFromPage(lesson.lesson);
    if (HasFatalFailure()) return;
    if (lesson.lesson == TutorialType::BoardControl) {
        ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
        ASSERT_TRUE(
            TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
        ASSERT_TRUE(FlyFor(3.0f, [&] {
            return harness->GetEngine().GetUI().FindElement(BoardController_EdgingSlider::cKnobName) !=
                   nullptr;
        })) << "no slider in the ride";
        FlyFor(0.5f);
        for (const float way : {-1.0f, 1.0f}) {
            DragKnobToItsEnd(way);
            if (HasFatalFailure()) return;
        }
    } else {
        // The demonstration's two parts, each played up to the panel after it.
        ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe"));
        ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe", 40.0f));
        ASSERT_TRUE(TapWhenShown("ChangeDirection YourTurnRight Ok", 40.0f));
    }
    EXPECT_TRUE(sliderSeen) << "the slider never showed";
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, SliderBesideTheSpeedBox,
    ::testing::Combine(::testing::Values(SliderLesson{"BoardControl", TutorialType::BoardControl},
                                         SliderLesson{"ChangingDirection", TutorialType::ChangeDirection}),
                       ::testing::Values(SliderShape{"Upright", 540, 960},
                                         SliderShape{"NearSquare", 600, 700},
                                         SliderShape{"Landscape", 1280, 720}),
                       ::testing::Values("English", "French", "German", "Polish")),
    [](const ::testing::TestParamInfo<SliderParam>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" +
               std::get<2>(info.param);
    });

}  // namespace
}  // namespace flowtest
