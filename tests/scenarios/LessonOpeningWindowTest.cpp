// The opening panels of the body-dragging and board-control lessons drawn by the real renderer, on
// the landscape window, turned upright (540 x 960) and near square (600 x 700): the panel stands
// over the rider's view of his kite in the sky, not over the water below it; body dragging's clock
// digits round the wind window are drawn whole on the screen, none over the pause button or the
// lesson's read-outs at the top, even as the window turns, and none over board starts' panels. In
// every lesson with the board's gauge, the gauge is not drawn under a panel being read, and stands
// again once it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/LanguageManager.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/UI/General/WidthFit.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "tests/support/LessonWindowFixture.h"
#include "tests/support/SightCheck.h"

namespace flowtest {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class LessonOpeningWindow : public LessonWindowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        LessonWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TurnScreen(GetParam().width, GetParam().height);
    }
    // The canopy's box on the screen as the ride's camera draws it, cut to the screen; false when
    // none of it lies there.
    bool CanopyBox(windowtest::Box& box) {
        const KiteManager* kite = Kite();
        if (!kite) return false;
        const eng::GameObject* canopy = nullptr;
        for (const eng::RendererComponent* r :
             kite->GetGameObject().GetComponentsInChildren<eng::RendererComponent>())
            if (r->GetGameObject().Name() == "CanopyMesh") canopy = &r->GetGameObject();
        if (!canopy) return false;
        const eng::Bounds b = canopy->GetComponent<eng::RendererComponent>()->WorldBounds();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < 8; ++i) {
            const eng::Vector3 s = OnScreen({(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                             (i & 4) ? b.Max().z : b.Min().z});
            if (s.z <= 0.0f) return false;
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
        const eng::Vector2 size = ScreenSize();
        box = {static_cast<int>(std::max(x0, 0.0f)), static_cast<int>(std::max(y0, 0.0f)),
               static_cast<int>(std::min(x1, size.x)), static_cast<int>(std::min(y1, size.y))};
        return box.Valid();
    }
    void ExpectEveryDigitWholeInTheRide(bool turnTheWindow) {
        ToLesson(TutorialType::BodyDragging);
        ASSERT_TRUE(TapWhenShown("BodyDrag Intro ShowMe", 30.0f));
        if (turnTheWindow) {
            const bool wide = GetParam().width > GetParam().height;
            ASSERT_TRUE(windowtest::ResizeWindow(*harness, wide ? 540 : 1280, wide ? 960 : 720));
        }
        for (const char* button : {"BodyDrag DiveRight ShowMe", "BodyDrag DiveLeft ShowMe"})
            ASSERT_TRUE(TapWhenShown(button, 30.0f)) << button;
        ASSERT_TRUE(TapWhenShown("BodyDrag YourTurn Ok", 30.0f));
        FlyFor(1.0f);    // the digits faded in over the ride
        Shot("turned");  // the first frame drawn at a new size may still hold the old one's buffer
        auto* ui = harness->FindObjectOfType<VZLTutorial_UI>();
        ASSERT_TRUE(ui && ui->pClockFace);
        eng::Time::SetTimeScale(0.0f);  // the same frame with and without them
        // A digit the kite flies behind fades out of its way meanwhile, and back after.
        std::vector<std::string> faded;
        for (const char* digit : {"9", "10", "11", "12", "1", "2", "3"})
            if (const eng::RectTransform* rect =
                    harness->GetEngine().GetUI().FindElement(std::string("BodyDrag Oclock") + digit);
                rect && eng::CanvasGroup::Effective(rect->GetGameObject()).alpha < 0.99f)
                faded.push_back(digit);
        auto with = Shot("clock_digits");
        ASSERT_NE(with, nullptr);
        auto without = ShotWithout(ui->pClockFace->GetGameObject(), "clock_no_digits");
        eng::Time::SetTimeScale(1.0f);
        ASSERT_NE(without, nullptr);
        const eng::Vector2 size = ScreenSize();
        int drawn = 0;
        for (const char* digit : {"9", "10", "11", "12", "1", "2", "3"}) {
            SCOPED_TRACE(digit);
            const std::string name = std::string("BodyDrag Oclock") + digit;
            const eng::RectTransform* rect = harness->GetEngine().GetUI().FindElement(name);
            ASSERT_NE(rect, nullptr) << "the digit is not shown";
            const eng::Rect r = rect->ScreenRect();
            EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= size.x && r.y + r.height <= size.y)
                << "cut by the screen's edge: " << r.x << "," << r.y << " " << r.width << "x" << r.height
                << " on " << size.x << "x" << size.y;
            if (std::find(faded.begin(), faded.end(), digit) != faded.end()) continue;
            ++drawn;
            EXPECT_GT(windowtest::ChangedShare(*with, *without, BoxOf(name, 0)), 0.03f) << "no digit drawn";
        }
        EXPECT_GE(drawn, 5) << "the kite cannot be behind more than two digits";
        // None drawn over the pause button or the lesson's other read-outs at the top.
        for (const char* readOut : {"InGameMenuButton", "BodyDrag BeachDistance", "BodyDrag Title"}) {
            eng::Vector2 at;
            if (!harness->GetEngine().GetUI().ElementScreenCentre(readOut, at)) continue;  // not drawn now
            const windowtest::Box box = BoxOf(readOut, 0);
            EXPECT_LT(windowtest::ChangedShare(*with, *without, box, 10), 0.005f)
                << "a digit is drawn over " << readOut << " " << box.x0 << ".." << box.x1 << " x " << box.y0
                << ".." << box.y1;
        }
    }
    // The panel is read with no digit of `lesson`'s clock drawn over it or its buttons: the shots with
    // and without the digits match over the panel. Waits for the panel's button, taps it after.
    void ExpectNoDigitsOver(const std::string& lesson, const std::string& panel, const char* button) {
        SCOPED_TRACE(panel);
        auto* ui = harness->FindObjectOfType<VZLTutorial_UI>();
        ASSERT_TRUE(ui && ui->pClockFace);
        ASSERT_TRUE(WaitUntilShown(panel + " " + button, 30.0f));
        Shot("turned");  // the first frame drawn at a new size may still hold the old one's buffer
        auto with = Shot("panel_digits");
        ASSERT_NE(with, nullptr);
        auto without = ShotWithout(ui->pClockFace->GetGameObject(), "panel_no_digits");
        ASSERT_NE(without, nullptr);
        const windowtest::Box area = BoxOf(panel, 0);
        for (const char* digit : {"9", "10", "11", "12", "1", "2", "3"}) {
            const std::string name = lesson + " Oclock" + digit;
            if (!harness->GetEngine().GetUI().FindElement(name)) continue;  // switched off
            windowtest::Box box = BoxOf(name, 0);
            box = {std::max(box.x0, area.x0), std::max(box.y0, area.y0), std::min(box.x1, area.x1),
                   std::min(box.y1, area.y1)};
            if (!box.Valid()) continue;
            EXPECT_LT(windowtest::ChangedShare(*with, *without, box, 10), 0.02f)
                << digit << " is drawn over the panel";
        }
        Tap(panel + " " + button);
    }
    // The lesson's first panel, faded in over the still demonstration: the ride's camera draws the
    // kite in the sky (not only its reflection on the sea). The shots leave the panel out, which
    // the screen's shape lays over the view as it may.
    void ExpectTheKiteUnderTheFirstPanel(TutorialType lesson, const std::string& panel) {
        ToLesson(lesson);
        ASSERT_TRUE(WaitUntilShown(panel + " ShowMe"));
        windowtest::Box canopy;
        ASSERT_TRUE(CanopyBox(canopy)) << "the kite is off the screen";
        EXPECT_GT(canopy.y0, 0) << "the kite is cut by the top of the screen";
        eng::GameObject* shown = harness->Find(panel);
        ASSERT_NE(shown, nullptr);
        shown->SetActive(false);
        auto with = Shot("opening_kite");
        ASSERT_NE(with, nullptr);
        auto without = ShotWithout(Kite()->GetGameObject(), "opening_no_kite");
        shown->SetActive(true);
        ASSERT_NE(without, nullptr);
        EXPECT_GT(windowtest::ChangedShare(*with, *without, canopy, 10), 0.15f)
            << "no canopy drawn at " << canopy.x0 << ".." << canopy.x1 << ", " << canopy.y0 << ".."
            << canopy.y1;
    }
};

TEST_P(LessonOpeningWindow, BodyDraggingOpensOverTheKite) {
    ExpectTheKiteUnderTheFirstPanel(TutorialType::BodyDragging, "BodyDrag Intro");
}

TEST_P(LessonOpeningWindow, BoardControlOpensOverTheKite) {
    ExpectTheKiteUnderTheFirstPanel(TutorialType::BoardControl, "BoardControl IntroButtons");
}

// Body dragging's ride, the player's turn, shows all seven digits: each drawn within the screen,
// none cut and none over the pause button or the read-outs at the top, but for one the kite flies
// behind, faded out of its way. Turned to the other shape as the demonstration starts, the window
// still shows them all.
TEST_P(LessonOpeningWindow, BodyDraggingDrawsEveryClockDigitWhole) {
    ExpectEveryDigitWholeInTheRide(false);
}

TEST_P(LessonOpeningWindow, BodyDraggingDrawsEveryClockDigitWholeOnAWindowTurnedMidLesson) {
    ExpectEveryDigitWholeInTheRide(true);
}

// Body dragging's ride with the window turned to the shape part way to the beach, from the other
// shape: from the frame it turns on, the first included, no digit is drawn over the pause button or
// the lesson's other read-outs at the top, and the digits still stand as a clock's.
TEST_P(LessonOpeningWindow, BodyDraggingsDigitsStandClearOfTheTopReadOutsAsTheWindowTurns) {
    const Shape& to = GetParam();
    const bool wide = to.width > to.height;
    TurnScreen(wide ? 540 : 1280, wide ? 960 : 720);
    ToLesson(TutorialType::BodyDragging);
    for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                               "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button, 30.0f)) << button;
    FlyFor(2.0f);  // dragged part way, the digits faded in
    eng::UISystem& ui = harness->GetEngine().GetUI();
    int frame = 0, shown = 0;
    std::string over;
    const auto look = [&] {
        ++frame;
        for (const char* digit : {"9", "10", "11", "12", "1", "2", "3"}) {
            const eng::RectTransform* rect = ui.FindElement(std::string("BodyDrag Oclock") + digit);
            if (!rect || !rect->GetGameObject().IsActiveInHierarchy() ||
                eng::CanvasGroup::Effective(rect->GetGameObject()).alpha < 0.02f)
                continue;
            ++shown;
            for (const char* readOut : {"InGameMenuButton", "BodyDrag BeachDistance", "BodyDrag Title"}) {
                eng::Vector2 at;
                if (!ui.ElementScreenCentre(readOut, at)) continue;  // not drawn now
                const eng::Rect r = rect->ScreenRect(), other = ui.FindElement(readOut)->ScreenRect();
                if (over.empty() && r.Overlaps(other))
                    over = std::string(digit) + " " + sightcheck::Text(r) + " over " + readOut + " " +
                           sightcheck::Text(other) + " in the frame " + std::to_string(frame) +
                           " of the turn";
            }
        }
    };
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, to.width, to.height, look));
    FlyFor(2.0f, [&] {
        look();
        return false;
    });
    EXPECT_GT(shown, 0) << "no digits shown after the turn";
    EXPECT_EQ(over, "");
    // Still a clock round the kite the rider has dragged along: 9 at the left, 3 at the right, 12
    // over both (y up).
    const auto centre = [&](const char* digit) {
        const eng::RectTransform* rect = ui.FindElement(std::string("BodyDrag Oclock") + digit);
        return rect ? rect->ScreenRect().Center() : eng::Vector2{};
    };
    const eng::Vector2 nine = centre("9"), twelve = centre("12"), three = centre("3");
    EXPECT_LT(nine.x, twelve.x);
    EXPECT_LT(twelve.x, three.x);
    EXPECT_GT(twelve.y, std::max(nine.y, three.y));
}

// Board starts' instruction panels are read with no clock digit drawn over them or their buttons.
TEST_P(LessonOpeningWindow, BoardStartsPanelsAreReadWithoutClockDigitsOverThem) {
    ToLesson(TutorialType::BoardStarts);
    ExpectNoDigitsOver("BoardStarts", "BoardStarts StartRight", "ShowMe");
    ASSERT_TRUE(TapWhenShown("BoardStarts GetPlaning ShowMe", 30.0f));
    eng::Vector2 at;
    ASSERT_TRUE(FlyFor(30.0f, [&] {
        return harness->GetEngine().GetUI().ElementScreenCentre("BoardStarts ParkKiteTilt ShowMe", at) ||
               harness->GetEngine().GetUI().ElementScreenCentre("BoardStarts ParkKiteBar ShowMe", at);
    }));
    harness->StepSeconds(0.6f);
    harness->TapScreenPoint(at);
    ExpectNoDigitsOver("BoardStarts", "BoardStarts StartLeft", "ShowMe");
}

// Body dragging's panels between the parts of its demonstration and before the player's turn are read
// with no digit over them; the digits come back with each part.
TEST_P(LessonOpeningWindow, BodyDraggingPanelsAreReadWithoutClockDigitsOverThem) {
    ToLesson(TutorialType::BodyDragging);
    ASSERT_TRUE(TapWhenShown("BodyDrag Intro ShowMe", 30.0f));
    for (const char* panel : {"BodyDrag DiveRight", "BodyDrag DiveLeft"}) {
        ExpectNoDigitsOver("BodyDrag", panel, "ShowMe");
        FlyFor(1.0f);
        EXPECT_TRUE(harness->FindObjectOfType<VZLTutorial_UI>()->pClockFace->IsShowing())
            << "no digits in the part after " << panel;
    }
    ExpectNoDigitsOver("BodyDrag", "BodyDrag YourTurn", "Ok");
}
INSTANTIATE_TEST_SUITE_P(Screens, LessonOpeningWindow,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Upright", 540, 960},
                                           Shape{"NearSquare", 600, 700}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

// A lesson's panel that talks of the kite, in French on an upright or near-square window with keys
// standing in for tilt: shown over the kite parked at 12 o'clock for it, it stands clear of the kite
// and the rider, the caption of keys under it too.
struct TalkingPanel {
    const char* name;
    TutorialType lesson;
    std::vector<const char*> before;  // the buttons tapped on the way to it
    const char* panel;
};

void PrintTo(const TalkingPanel& c, std::ostream* os) {
    *os << c.name;
}

// The game in French on a desktop whose keys stand in for tilt (the captions name them), the window
// turned to `shape` before the lesson.
class FrenchLessonWindow : public LessonWindowFixture {
protected:
    void SetUp() override {}  // Start boots
    void Start(const Shape& shape) {
        KS_SKIP_WITHOUT_DISPLAY();
        TiltRideFixture::SetUp();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("French"); });
        windowtest::BootMainSceneWindowed(harness);
        if (IsSkipped() || HasFatalFailure()) return;
        harness->Input().SetTiltSource(eng::TiltSource::Keys);
        TurnScreen(shape.width, shape.height);
    }
    // What the named element (and, where it shows, its caption of keys) is drawn over, not faded out
    // of the way: the kite, the rider, or nothing.
    std::string Over(const std::string& element) {
        const eng::Vector2 screen = ScreenSize();
        const eng::GameObject* canopy = Kite() ? Kite()->KiteModel() : nullptr;
        const eng::Transform* mesh = canopy ? canopy->GetTransform().Find("CanopyMesh") : nullptr;
        const sightcheck::Seen kite = sightcheck::DrawnBox(mesh ? &mesh->GetGameObject() : nullptr, screen);
        const sightcheck::Seen rider =
            sightcheck::DrawnBox(harness->FindObjectOfType<CharacterManager>()->RiderModelObject(), screen);
        std::string over;
        for (const std::string& name : {element, element + " Keys"}) {
            eng::Vector2 at;
            if (!harness->GetEngine().GetUI().ElementScreenCentre(name, at)) continue;
            const eng::RectTransform* shown = harness->GetEngine().GetUI().FindElement(name);
            if (eng::CanvasGroup::Effective(shown->GetGameObject()).alpha < sightcheck::cDrawnOver) continue;
            const eng::Rect r = shown->ScreenRect();
            if (kite.seen && r.Overlaps(kite.box))
                over +=
                    " " + name + " " + sightcheck::Text(r) + " over the kite " + sightcheck::Text(kite.box);
            if (rider.seen && r.Overlaps(rider.box))
                over +=
                    " " + name + " " + sightcheck::Text(r) + " over the rider " + sightcheck::Text(rider.box);
        }
        return over;
    }
};

class LessonPanelsInSight : public FrenchLessonWindow,
                            public ::testing::WithParamInterface<std::tuple<Shape, TalkingPanel>> {};

TEST_P(LessonPanelsInSight, StandClearOfTheKiteTheyTalkOf) {
    Start(std::get<0>(GetParam()));
    if (IsSkipped() || HasFatalFailure()) return;
    const TalkingPanel& c = std::get<1>(GetParam());
    ToLesson(c.lesson);
    if (HasFatalFailure()) return;
    for (const char* button : c.before) ASSERT_TRUE(TapWhenShown(button, 40.0f)) << button;
    ASSERT_TRUE(WaitUntilShown(std::string(c.panel) + " ShowMe", 40.0f));
    EXPECT_EQ(Over(c.panel), "");
}

INSTANTIATE_TEST_SUITE_P(
    French, LessonPanelsInSight,
    ::testing::Combine(
        ::testing::Values(Shape{"Upright", 540, 960}, Shape{"NearSquare", 600, 700}),
        ::testing::Values(
            TalkingPanel{"KiteControlWindWindow", TutorialType::KiteControl, {}, "KiteControl WindWindow"},
            TalkingPanel{"BodyDraggingIntro", TutorialType::BodyDragging, {}, "BodyDrag Intro"},
            TalkingPanel{"BoardControlIntro", TutorialType::BoardControl, {}, "BoardControl IntroButtons"},
            TalkingPanel{"ChangingDirectionRight",
                         TutorialType::ChangeDirection,
                         {},
                         "ChangeDirection InstructionRight"},
            TalkingPanel{"CarvingHeelToToe",
                         TutorialType::CarvingTurns,
                         {"Carving Intro ShowMe"},
                         "Carving HeelToToe"})),
    [](const ::testing::TestParamInfo<std::tuple<Shape, TalkingPanel>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// Board control's ride, its first seconds ridden off the flag's heading: the caption naming the
// ride's keys low over the edging slider, and the lesson's call to head downwind with its caption,
// stand clear of the rider and the kite while they show.
class RideKeysInSight : public FrenchLessonWindow, public ::testing::WithParamInterface<Shape> {};

TEST_P(RideKeysInSight, BoardControlsFirstSecondsKeepTheRiderInSight) {
    Start(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    ToLesson(TutorialType::BoardControl);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    riding = true;
    pilot.Plan().travelSide = -1.0f;
    pilot.Plan().course = 30.0f;  // upwind, where the flag first swings downwind
    int keys = 0, calls = 0;
    std::string over;
    for (int i = 0; i < 20; ++i) {
        FlyFor(0.5f);
        eng::Vector2 at;
        eng::UISystem& ui = harness->GetEngine().GetUI();
        keys += ui.ElementScreenCentre("RideKeyHint Keys", at) ? 1 : 0;
        calls += ui.ElementScreenCentre("BoardControl Warning", at) ? 1 : 0;
        over += Over("RideKeyHint Keys") + Over("BoardControl Warning") +
                Over("BoardControl Warning Downwind") + Over("BoardControl Warning Upwind");
    }
    EXPECT_GT(keys, 4) << "the ride's keys were not named";
    EXPECT_GT(calls, 2) << "no call to head downwind";
    EXPECT_EQ(over, "");
}

INSTANTIATE_TEST_SUITE_P(French, RideKeysInSight,
                         ::testing::Values(Shape{"Upright", 540, 960}, Shape{"NearSquare", 600, 700}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

struct GaugeLesson {
    const char* name;
    TutorialType lesson;
    const char* intro;  // its first instruction, read before the board's gauge shows
};

void PrintTo(const GaugeLesson& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

class LessonGaugeWindow : public LessonWindowFixture,
                          public ::testing::WithParamInterface<std::tuple<Shape, GaugeLesson>> {
protected:
    void SetUp() override {
        LessonWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TurnScreen(std::get<0>(GetParam()).width, std::get<0>(GetParam()).height);
    }
    bool GaugeShowing() {
        const UIManager_InGame* ui = harness->FindObjectOfType<UIManager_InGame>();
        return ui && ui->pBoardOSD && ui->pBoardOSD->IsShowing() && !ui->pBoardOSD->IsFading();
    }
    // The instruction or message showing now (the panels fitted to the screen's width), or null.
    const eng::RectTransform* ReadPanel() {
        const auto* ui = harness->FindObjectOfType<VZLTutorial_UI>();
        if (!ui || !ui->pRemovePanelsWhenPaused) return nullptr;
        for (const eng::Transform* child :
             ui->pRemovePanelsWhenPaused->GetGameObject().GetTransform().Children()) {
            const eng::GameObject& panel = child->GetGameObject();
            const auto* group = panel.GetComponent<QVACanvasGroup>();
            if (panel.IsActiveInHierarchy() && panel.GetComponent<WidthFit>() && group && group->IsShowing())
                return eng::RectTransform::Of(panel);
        }
        return nullptr;
    }
    // The share of the gauge's pixels drawn within `area` (what changes there when it alone is
    // hidden for a frame).
    float GaugeDrawnWithin(const windowtest::Box& area) {
        eng::GameObject* gauge = harness->Find("BoardOSD Gauge");
        if (!gauge) return 0.0f;
        const windowtest::Box g = BoxOf("BoardOSD Gauge Art", 0);
        const windowtest::Box box{std::max(g.x0, area.x0), std::max(g.y0, area.y0), std::min(g.x1, area.x1),
                                  std::min(g.y1, area.y1)};
        if (!box.Valid()) return 0.0f;
        eng::Time::SetTimeScale(0.0f);  // the same frame with and without it
        auto with = Shot("gauge");
        auto without = ShotWithout(*gauge, "no_gauge");
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return 0.0f;
        return windowtest::ChangedShare(*with, *without, box, 10);
    }
    static std::string Text(const windowtest::Box& b) {
        return std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." +
               std::to_string(b.y1);
    }
};

// The demonstration's first part rides with the gauge; the panel read after it has no gauge drawn
// under its text or buttons, and once it goes the gauge stands again where it stood.
TEST_P(LessonGaugeWindow, TheGaugeGivesWayToThePanelsAndComesBack) {
    const GaugeLesson& c = std::get<1>(GetParam());
    ToLesson(c.lesson);
    ASSERT_TRUE(TapWhenShown(std::string(c.intro) + " ShowMe", 30.0f));
    ASSERT_TRUE(FlyFor(30.0f, [&] { return GaugeShowing() && !ReadPanel(); }))
        << "no gauge in the demonstration";
    const windowtest::Box gauge = BoxOf("BoardOSD Gauge Art", 0);
    const eng::RectTransform* read = nullptr;
    ASSERT_TRUE(FlyFor(60.0f, [&] { return (read = ReadPanel()) != nullptr; })) << "no panel after the part";
    harness->StepSeconds(0.6f);  // faded in
    const std::string name = read->GetGameObject().Name();
    SCOPED_TRACE(name);
    const windowtest::Box panel = BoxOf(name, 0);
    EXPECT_LT(GaugeDrawnWithin(panel), 0.02f)
        << "the gauge " << Text(gauge) << " is drawn under the panel " << Text(panel);

    const std::string button =
        harness->GetEngine().GetUI().FindElement(name + " ShowMe") ? name + " ShowMe" : name + " Ok";
    Tap(button);
    FlyFor(1.5f);  // the panel faded out, the ride goes on
    ASSERT_EQ(ReadPanel(), nullptr);
    const eng::Vector2 size = ScreenSize();
    EXPECT_GT(GaugeDrawnWithin({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}), 0.3f)
        << "no gauge drawn once the panel went";
    const windowtest::Box after = BoxOf("BoardOSD Gauge Art", 0);
    EXPECT_TRUE(after.x0 == gauge.x0 && after.y0 == gauge.y0)
        << "the gauge moved to " << Text(after) << " from " << Text(gauge);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonGaugeWindow,
    ::testing::Combine(
        ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Upright", 540, 960}),
        ::testing::Values(
            GaugeLesson{"BoardControl", TutorialType::BoardControl, "BoardControl IntroButtons"},
            GaugeLesson{"ChangeDirection", TutorialType::ChangeDirection, "ChangeDirection InstructionRight"},
            GaugeLesson{"CarvingTurns", TutorialType::CarvingTurns, "Carving Intro"},
            GaugeLesson{"FirstJumps", TutorialType::FirstJumps, "FirstJumps Intro"},
            GaugeLesson{"AdvancedJumping", TutorialType::AdvancedJumping, "AdvancedJumping Intro"},
            GaugeLesson{"Grabs", TutorialType::Grabs, "Grabs Intro"})),
    [](const ::testing::TestParamInfo<std::tuple<Shape, GaugeLesson>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace flowtest
