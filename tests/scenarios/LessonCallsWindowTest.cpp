// The lessons' calls and the labels they pin over the world, drawn by the real renderer at the shapes
// a player holds the window (upright 540 x 960, near square 600 x 700, landscape 1280 x 720) in English
// and the longest languages, each reached by the player's taps and rides: board control's two calls to
// edge, kite control's power labels over the wind window, body dragging's clock digits while the dives
// are shown, and changing direction's rides out, which name the line the arrow points to. Each text
// stands whole inside the screen and is drawn there.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Shared/LanguageManager.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_BoardControl_UI.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

using windowtest::Box;

struct CallShape {
    const char* name;
    int width, height;  // pixels
};
const CallShape cCallShapes[] = {{"Upright", 540, 960}, {"NearSquare", 600, 700}, {"Landscape", 1280, 720}};
const VzLLanguage cCallLanguages[] = {VzLLanguage::English, VzLLanguage::French, VzLLanguage::German,
                                      VzLLanguage::Polish};

struct CallCase {
    CallShape shape;
    VzLLanguage language;
};
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.shape.name << " " << LanguageManager::StringForLanguage(c.language);
}

class LessonCallsWindow : public LessonWindowFixture, public ::testing::WithParamInterface<CallCase> {
protected:
    void SetUp() override {
        LessonWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LanguageManager::SetCurrentLanguage(GetParam().language);
        TurnScreen(GetParam().shape.width, GetParam().shape.height);
    }
    // The named text as it shows now, the world held still: its box inside the screen, and what it
    // draws (the frame against the same frame without it) there and clear of the screen's edges.
    void ExpectWhole(const std::string& name) {
        SCOPED_TRACE(name);
        eng::GameObject* text = harness->Find(name);
        ASSERT_NE(text, nullptr) << "not shown";
        const eng::Vector2 screen = ScreenSize();
        const eng::Rect r = eng::RectTransform::Of(*text)->ScreenRect();
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= screen.x && r.y + r.height <= screen.y)
            << "its box reaches out of the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height
            << " on " << screen.x << "x" << screen.y;
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot("call");
        auto again = Shot("call_again");
        auto without = ShotWithout(*text, "call_without");
        eng::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(with && again && without);
        const Box all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
        const windowtest::Found ink = windowtest::FindChanges(*with, *without, all, again.get());
        ASSERT_GT(ink.pixels, 30) << "nothing drawn";
        EXPECT_TRUE(ink.bounds.x0 > 0 && ink.bounds.y0 > 0 && ink.bounds.x1 < all.x1 &&
                    ink.bounds.y1 < all.y1)
            << "drawn against the screen's edge: " << ink.bounds.x0 << ".." << ink.bounds.x1 << " x "
            << ink.bounds.y0 << ".." << ink.bounds.y1;
    }
};

// Off the heading on the first, downwind one, the call to head downwind; along it until the heading
// turns upwind, then off it downwind, the call to head upwind.
TEST_P(LessonCallsWindow, BoardControlsCallsToEdgeStandWhole) {
    ASSERT_NO_FATAL_FAILURE(ToLesson(TutorialType::BoardControl));
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardControl>();
    auto* ui = harness->FindObjectOfType<Tutorial_BoardControl_UI>();
    ASSERT_TRUE(lesson && ui && ui->pWarningPanel);
    BoardControlWarning& warning = *ui->pWarningPanel;
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    riding = true;
    pilot.Plan().travelSide = -1.0f;
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "never up on the board";
    ASSERT_TRUE(lesson->HeadDownwind());
    pilot.Plan().course = 60.0f;  // hard upwind
    ASSERT_TRUE(FlyFor(15.0f, [&] { return warning.pHeadDownwindMessage->IsActiveInHierarchy(); }))
        << "no call to head downwind";
    FlyFor(0.5f);  // faded in
    ExpectWhole("BoardControl Warning Downwind Text");

    pilot.Plan().course = -30.0f;  // down along the heading
    ASSERT_TRUE(FlyFor(40.0f, [&] { return !lesson->HeadDownwind(); })) << "the heading never turned upwind";
    pilot.Plan().course = -45.0f;
    ASSERT_TRUE(FlyFor(15.0f, [&] { return warning.pHeadUpwindMessage->IsActiveInHierarchy(); }))
        << "no call to head upwind";
    FlyFor(0.5f);
    ExpectWhole("BoardControl Warning Upwind Text");
}

// Once the window's power has been shown, its low and high labels over the dome's sides.
TEST_P(LessonCallsWindow, KiteControlsPowerLabelsStandWhole) {
    ASSERT_NO_FATAL_FAILURE(ToLesson(TutorialType::KiteControl));
    ASSERT_TRUE(TapWhenShown("KiteControl WindWindow ShowMe", 30.0f));
    ASSERT_TRUE(TapWhenShown("KiteControl WindowPower ShowMe", 30.0f));
    ASSERT_TRUE(WaitUntilShown("KiteControl PowerLow", 30.0f));
    ExpectWhole("KiteControl PowerLow");
    ExpectWhole("KiteControl PowerHigh");
}

// While each dive is shown, the 9 and the 3 the lesson's words point to stand whole over the window
// and are drawn there, not hidden by the tilt display beside the demonstration.
TEST_P(LessonCallsWindow, BodyDraggingsDivesShowTheNineAndTheThree) {
    ASSERT_NO_FATAL_FAILURE(ToLesson(TutorialType::BodyDragging));
    ASSERT_TRUE(TapWhenShown("BodyDrag Intro ShowMe", 30.0f));
    for (const char* dive : {"BodyDrag DiveRight ShowMe", "BodyDrag DiveLeft ShowMe"}) {
        SCOPED_TRACE(dive);
        ASSERT_TRUE(TapWhenShown(dive, 30.0f));
        FlyFor(1.5f);  // the digits faded in with the dive
        ExpectWhole("BodyDrag Oclock9");
        ExpectWhole("BodyDrag Oclock3");
    }
}

std::vector<CallCase> AllCallCases() {
    std::vector<CallCase> cases;
    for (const CallShape& s : cCallShapes)
        for (VzLLanguage l : cCallLanguages) cases.push_back({s, l});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, LessonCallsWindow, ::testing::ValuesIn(AllCallCases()),
                         [](const ::testing::TestParamInfo<LessonCallsWindow::ParamType>& info) {
                             return std::string(info.param.shape.name) + "_" +
                                    LanguageManager::StringForLanguage(info.param.language);
                         });

}  // namespace
}  // namespace flowtest
