// The counters of the first two lessons in a real window under a virtual X server, reached by the
// kite school's road: kite control's "TARGETS 1 / 5" and body dragging's metres to the beach. Each
// text of a counter is found as what changes when it alone is hidden for a frame; they stand side by
// side in their panel's order, none drawn over the next and none outside the panel, and the panel on
// the screen, landscape and with the window turned upright. The jump lessons' tallies come in only
// once the lesson's name has faded out, landscape and near square, and stand on the screen and clear
// of the pause button and the board's read-out, landscape and upright; at every shape and in
// four languages, their titles stand above their medals, and the jump read-out of the player's first
// jump is never drawn over them or the pause button.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonRoadFixture.h"
#include "tests/support/TextFit.h"

namespace flowtest {
namespace {

using windowtest::Box;
using windowtest::Found;

class LessonCounterWindow : public windowtest::WindowedFlow<LessonRoadFixture> {
protected:
    Box BoxOf(const std::string& name) {
        const eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
        if (!rt) return {0, 0, 0, 0};
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // The pixels of each named text of `panel`, in the panel's box widened by `margin`.
    std::vector<Found> Texts(const std::string& panel, const std::vector<std::string>& texts, int margin) {
        Box in = BoxOf(panel);
        in = {in.x0 - margin, in.y0 - margin, in.x1 + margin, in.y1 + margin};
        std::vector<Found> found;
        eng::Time::SetTimeScale(0.0f);  // the same frame with and without each text
        auto with = Shot(panel);
        for (const std::string& name : texts) {
            eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
            EXPECT_NE(rt, nullptr) << name;
            if (!rt || !with) {
                found.push_back({});
                continue;
            }
            rt->GetGameObject().SetActive(false);
            auto without = Shot(name + " hidden");
            rt->GetGameObject().SetActive(true);
            found.push_back(without ? windowtest::FindChanges(*with, *without, in) : Found{});
        }
        eng::Time::SetTimeScale(1.0f);
        return found;
    }
    bool Resize(int width, int height) { return windowtest::ResizeWindow(*harness, width, height); }
    // The panel whole on the screen.
    void ExpectOnScreen(const std::string& panel) {
        const Box box = BoxOf(panel);
        EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= eng::Renderer::ScreenWidth() &&
                    box.y1 <= eng::Renderer::ScreenHeight())
            << "cut by the screen's edge: " << box.x0 << "," << box.y0 << ".." << box.x1 << "," << box.y1;
    }
    // Every text drawn, inside the panel, left of the next with a gap between.
    void ExpectInARow(const std::string& panel, const std::vector<std::string>& texts) {
        const std::vector<Found> found = Texts(panel, texts, 40);
        const Box box = BoxOf(panel);
        for (size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(texts[i]);
            ASSERT_GT(found[i].pixels, 20) << "not drawn";
            EXPECT_GE(found[i].bounds.x0, box.x0) << "out of its panel on the left";
            EXPECT_LE(found[i].bounds.x1, box.x1) << "out of its panel on the right";
            if (i + 1 < found.size()) {
                EXPECT_LE(found[i].bounds.x1 + 3, found[i + 1].bounds.x0)
                    << "drawn into " << texts[i + 1] << ": x " << found[i].bounds.x0 << ".."
                    << found[i].bounds.x1 << " and " << found[i + 1].bounds.x0 << ".."
                    << found[i + 1].bounds.x1;
            }
        }
    }
};

// Each lesson from its card with the lessons before it done, to where its counter shows.
struct CounterCase {
    const char* name;
    TutorialType lesson;
    const char* panel;
    std::vector<std::string> texts;  // left to right
};

class LessonCounters : public LessonCounterWindow, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(LessonCounters, StandBesideTheirLabels) {
    const CounterCase& c = GetParam();
    ToMenus();
    CompletedBefore(c.lesson);
    ToKiteSchool();
    if (HasFatalFailure()) return;
    StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
    StartFromPage(c.lesson);
    if (HasFatalFailure()) return;
    if (c.lesson == TutorialType::KiteControl) {
        WatchKiteControl();
        if (HasFatalFailure()) return;
        ASSERT_EQ(FlyTargets(1), 1);  // "1 / 5"
    } else {
        for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                                   "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
    }
    harness->Step(30);  // faded in
    ExpectInARow(c.panel, c.texts);
    ExpectOnScreen(c.panel);
    ASSERT_TRUE(Resize(540, 960));
    harness->Step(5);
    SCOPED_TRACE("upright");
    ExpectInARow(c.panel, c.texts);
    ExpectOnScreen(c.panel);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonCounters,
    ::testing::Values(CounterCase{"KiteControlTargets",
                                  TutorialType::KiteControl,
                                  "KiteControl TargetsHit",
                                  {"KiteControl TargetsHit Title", "KiteControl TargetsHit Count",
                                   "KiteControl TargetsHit Of", "KiteControl TargetsHit OutOf"}},
                      CounterCase{"BodyDraggingMetres",
                                  TutorialType::BodyDragging,
                                  "BodyDrag BeachDistance",
                                  {"BodyDrag BeachDistance Title", "BodyDrag BeachDistance Number",
                                   "BodyDrag BeachDistance Unit"}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

// Body dragging ridden to the sandbank: the metres drawn count down and end at 0, never below, as
// the rider reaches the shore and the panel gives way to the lesson's end.
TEST_F(LessonCounterWindow, BodyDraggingsMetresEndAtTheShore) {
    ToMenus();
    CompletedBefore(TutorialType::BodyDragging);
    ToKiteSchool();
    if (HasFatalFailure()) return;
    StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
    StartFromPage(TutorialType::BodyDragging);
    if (HasFatalFailure()) return;
    auto* lesson = harness->FindObjectOfType<Tutorial_BodyDragging>();
    ASSERT_NE(lesson, nullptr);
    for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                               "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    // Dragged with the kite passed high, as the road rides it, so it clears the sandbank first.
    FreshHands(Hands::Kite);
    pilot.Plan().startElevation = 45.0f;
    pilot.Plan().kiteFloor = 30.0f;
    eng::RectTransform* number = harness->GetEngine().GetUI().FindElement("BodyDrag BeachDistance Number");
    ASSERT_NE(number, nullptr);
    const eng::Label* digits = number->GetGameObject().GetComponent<eng::Label>();
    ASSERT_NE(digits, nullptr);
    std::string last;
    bool negative = false;
    ASSERT_TRUE(FlyFor(40.0f, [&] {
        last = digits->Text();
        negative = negative || (!last.empty() && last.front() == '-');
        return lesson->State() == BodyDragState::End;
    })) << "never reached the shore";
    EXPECT_FALSE(negative) << "the metres went below 0";
    EXPECT_EQ(last, "0") << "the metres to the shore ended at " << last;
    // Drawn as the lesson ends: the panel still on the screen while it fades.
    const std::vector<Found> drawn = Texts("BodyDrag BeachDistance", {"BodyDrag BeachDistance Number"}, 10);
    EXPECT_GT(drawn.front().pixels, 20) << "no metres drawn at the end";
}

// The jump lessons' tallies, each reached as the player's turn starts: never drawn over the lesson's
// name fading out meanwhile; every text and mark drawn, on the screen and clear of the pause button
// and the board's gauge and speed box, landscape and upright.
struct TallyCase {
    const char* name;
    TutorialType lesson;
    std::vector<std::string> buttons;  // tapped in turn to the player's ride
    const char* panel;
    std::vector<std::string> shown;
};

class JumpTallies : public LessonCounterWindow, public ::testing::WithParamInterface<TallyCase> {
protected:
    // From the menus to the player's turn by the lesson's buttons. As it starts the lesson's name
    // fades out and the tally in: in no frame are both drawn, one over the other.
    void ToThePlayersTurn(const TallyCase& c) {
        CompletedBefore(c.lesson);
        ToKiteSchool();
        if (HasFatalFailure()) return;
        StartFromPage(c.lesson);
        if (HasFatalFailure()) return;
        for (const std::string& button : c.buttons) ASSERT_TRUE(TapWhenShown(button, 40.0f)) << button;
        const std::string name = std::string(c.name) + " Title";
        ASSERT_NE(harness->Find(name), nullptr) << "no lesson's name shown";
        const auto drawn = [&](const std::string& panel) {
            const eng::GameObject* o = harness->Find(panel);  // none while switched off
            return o && eng::CanvasGroup::Effective(*o).alpha > 0.02f;
        };
        float together = 0.0f;
        FlyFor(1.5f, [&] {  // the name gone, the tally faded in
            const Box a = BoxOf(name), b = BoxOf(c.panel);
            if (drawn(name) && drawn(c.panel) && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                together += harness->FrameTime();
            return false;
        });
        EXPECT_EQ(together, 0.0f) << "the tally drawn over the fading lesson's name for " << together << " s";
        ASSERT_NE(harness->Find(c.panel), nullptr) << "no tally shown";
    }
    void ExpectClearOfThePauseButton(const TallyCase& c) {
        const Box pause = BoxOf("InGameMenuButton");
        ASSERT_TRUE(pause.Valid());
        // The tally's own box too: its back may not lie under the read-out either.
        const Box panel = BoxOf(c.panel);
        for (const char* readOut : {"BoardOSD Gauge Art", "BoardOSD Speed Back"}) {
            eng::Vector2 drawn;
            if (!harness->GetEngine().GetUI().ElementScreenCentre(readOut, drawn)) continue;
            const Box b = BoxOf(readOut);
            EXPECT_TRUE(b.x1 <= panel.x0 || b.x0 >= panel.x1 || b.y1 <= panel.y0 || b.y0 >= panel.y1)
                << "over " << readOut << ": " << panel.x0 << "," << panel.y0 << ".." << panel.x1 << ","
                << panel.y1;
        }
        const std::vector<Found> found = Texts(c.panel, c.shown, 200);
        for (size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(c.shown[i]);
            const Box& b = found[i].bounds;
            ASSERT_GT(found[i].pixels, 20) << "not drawn";
            EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= eng::Renderer::ScreenWidth() &&
                        b.y1 <= eng::Renderer::ScreenHeight())
                << "cut by the screen's edge: " << b.x0 << "," << b.y0 << ".." << b.x1 << "," << b.y1;
            EXPECT_TRUE(b.x1 <= pause.x0 || b.x0 >= pause.x1 || b.y1 <= pause.y0 || b.y0 >= pause.y1)
                << "under the pause button: " << b.x0 << "," << b.y0 << ".." << b.x1 << "," << b.y1;
        }
    }
};

TEST_P(JumpTallies, StandClearOfThePauseButton) {
    const TallyCase& c = GetParam();
    ToMenus();
    ToThePlayersTurn(c);
    if (HasFatalFailure()) return;
    const eng::GameObject* tally = harness->Find(c.panel);
    ASSERT_NE(tally, nullptr);
    // Faded out of the way of the kite flown behind it, it is read once the kite has gone and it is
    // back at full strength.
    const auto drawnWhole = [&] {
        return FlyFor(10.0f, [&] { return eng::CanvasGroup::Effective(*tally).alpha > 0.99f; });
    };
    ASSERT_TRUE(drawnWhole()) << "the kite stayed behind the tally";
    ExpectClearOfThePauseButton(c);
    ExpectOnScreen(c.panel);
    ASSERT_TRUE(Resize(540, 960));
    harness->Step(5);
    SCOPED_TRACE("upright");
    ASSERT_TRUE(drawnWhole()) << "the kite stayed behind the tally";
    ExpectClearOfThePauseButton(c);
    ExpectOnScreen(c.panel);
}

// Near square from the menus on, the tally takes the name's upright place at the top left: it comes
// in once the name has gone.
TEST_P(JumpTallies, WaitForTheLessonsNameNearSquare) {
    ToMenus();
    ASSERT_TRUE(Resize(600, 700));
    harness->Step(5);
    ToThePlayersTurn(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, JumpTallies,
    ::testing::Values(
        TallyCase{"FirstJumps",
                  TutorialType::FirstJumps,
                  {"FirstJumps Intro ShowMe", "FirstJumps LoadPop ShowMe", "FirstJumps SendKite ShowMe",
                   "FirstJumps InAir ShowMe", "FirstJumps YourTurn Ok"},
                  "FirstJumps Successes",
                  {"FirstJumps Successes Title", "FirstJumps Medals"}},
        TallyCase{"AdvancedJumping",
                  TutorialType::AdvancedJumping,
                  {"AdvancedJumping Intro ShowMe", "AdvancedJumping StraightJump ShowMe",
                   "AdvancedJumping NoCycle ShowMe", "AdvancedJumping NoJumps ShowMe",
                   "AdvancedJumping YourTurn Ok"},
                  "AdvancedJumping Checklist",
                  {"AdvancedJumping Checklist Title", "AdvancedJumping Checklist HeelBack180 Text",
                   "AdvancedJumping Checklist HeelFront360 Text", "AdvancedJumping Checklist ToeBack360 Text",
                   "AdvancedJumping Checklist ToeBack360"}},
        TallyCase{"Grabs",
                  TutorialType::Grabs,
                  {"Grabs Intro ShowMe", "Grabs Buttons ShowMe", "Grabs NoGrabs ShowMe", "Grabs YourTurn Ok"},
                  "Grabs Counter",
                  {"Grabs Counter Title", "Grabs Counter Medals"}}),
    [](const ::testing::TestParamInfo<TallyCase>& info) { return std::string(info.param.name); });

// The counters of first jumps and grabs, each from its lesson's card with the window at the shape from
// the menus on and the game in the language: the title drawn whole above the three medals, inside the
// counter; then, every frame of the player's first jump from its first, the jump read-out never drawn
// over the counter or the pause button.
struct MedalCounterCase {
    const char* name;
    TutorialType lesson;
    std::vector<std::string> buttons;  // tapped in turn to the player's ride
    const char* panel;
    const char* title;
    const char* medals;
};
struct WindowShape {
    const char* name;
    int width, height;
};
using MedalCounterParam = std::tuple<MedalCounterCase, WindowShape, const char*>;
void PrintTo(const MedalCounterCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const WindowShape& s, std::ostream* os) {
    *os << s.name;
}

class MedalCounters : public LessonCounterWindow, public ::testing::WithParamInterface<MedalCounterParam> {
protected:
    // A device in the case's language: the game starts in it, every text built in it.
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        LessonRoadFixture::SetUp();
        const std::string language = std::get<2>(GetParam());
        LanguageManager::SetDeviceLanguageQuery([language] { return language; });
        windowtest::BootMainSceneWindowed(harness);
    }
    static bool Overlap(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
    static std::string Text(Box b) {
        return std::to_string(b.x0) + "," + std::to_string(b.y0) + ".." + std::to_string(b.x1) + "," +
               std::to_string(b.y1);
    }
    // Seen this frame: switched on, not faded out and on the screen.
    bool Seen(const std::string& name) {
        const eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
        if (!rt || !rt->GetGameObject().IsActiveInHierarchy()) return false;
        if (eng::CanvasGroup::Effective(rt->GetGameObject()).alpha < 0.02f) return false;
        return Overlap(BoxOf(name), {0, 0, eng::Renderer::ScreenWidth(), eng::Renderer::ScreenHeight()});
    }
};

TEST_P(MedalCounters, TitleAboveTheMedalsAndTheJumpReadOutClear) {
    const auto& [lessonCase, shape, language] = GetParam();
    const auto& c = lessonCase;  // a plain reference: clang 14 cannot capture a structured binding
    ToMenus();
    ASSERT_TRUE(Resize(shape.width, shape.height));
    CompletedBefore(c.lesson);
    ToKiteSchool();
    if (HasFatalFailure()) return;
    StartFromPage(c.lesson);
    if (HasFatalFailure()) return;
    for (const std::string& button : c.buttons) ASSERT_TRUE(TapWhenShown(button, 40.0f)) << button;
    harness->StepSeconds(1.0f);  // faded in
    // Faded out of the way of a kite flown near it, it is read once it is back at full strength.
    const eng::GameObject* chip = harness->Find(c.panel);
    ASSERT_NE(chip, nullptr);
    ASSERT_TRUE(FlyFor(10.0f, [&] { return eng::CanvasGroup::Effective(*chip).alpha > 0.99f; }))
        << "the kite stayed by the counter";
    Shot(std::string(c.name) + " " + shape.name + " " + language);

    const Box counter = BoxOf(c.panel);
    const std::vector<Found> found = Texts(c.panel, {c.title, c.medals}, 20);
    const Found& title = found[0];
    const Found& medals = found[1];
    ASSERT_GT(title.pixels, 20) << "no title drawn";
    ASSERT_GT(medals.pixels, 20) << "no medals drawn";
    EXPECT_GE(title.bounds.y0, medals.bounds.y1)
        << "the title " << Text(title.bounds) << " is drawn over the medals " << Text(medals.bounds);
    for (const Found* f : {&title, &medals})
        EXPECT_TRUE(f->bounds.x0 >= counter.x0 && f->bounds.y0 >= counter.y0 && f->bounds.x1 <= counter.x1 &&
                    f->bounds.y1 <= counter.y1)
            << Text(f->bounds) << " out of the counter " << Text(counter);
    for (const textfit::Fault& f : textfit::Check(harness->GetEngine().GetUI()))
        if (f.element.find(c.panel) != std::string::npos)
            ADD_FAILURE() << f.element << " " << f.kind << " (" << f.text << " " << f.detail << ")";

    FreshHands(Hands::Jumps);
    bool over = false;
    int seenFrames = 0;
    const bool gone = FlyFor(40.0f, [&] {
        if (!Seen("JumpOSD")) return seenFrames > 0;
        ++seenFrames;
        const Box readOut = BoxOf("JumpOSD");
        for (const char* other : {c.panel, "InGameMenuButton"}) {
            if (over || !Seen(other) || !Overlap(readOut, BoxOf(other))) continue;
            over = true;
            ADD_FAILURE() << "the jump read-out " << Text(readOut) << " over " << other << " "
                          << Text(BoxOf(other)) << " in its frame " << seenFrames;
        }
        return false;
    });
    EXPECT_GT(seenFrames, 0) << "no jump read-out";
    EXPECT_TRUE(gone) << "the jump read-out never went";
}

const MedalCounterCase cMedalCounters[] = {
    {"FirstJumps",
     TutorialType::FirstJumps,
     {"FirstJumps Intro ShowMe", "FirstJumps LoadPop ShowMe", "FirstJumps SendKite ShowMe",
      "FirstJumps InAir ShowMe", "FirstJumps YourTurn Ok"},
     "FirstJumps Successes",
     "FirstJumps Successes Title",
     "FirstJumps Medals"},
    {"Grabs",
     TutorialType::Grabs,
     {"Grabs Intro ShowMe", "Grabs Buttons ShowMe", "Grabs NoGrabs ShowMe", "Grabs YourTurn Ok"},
     "Grabs Counter",
     "Grabs Counter Title",
     "Grabs Counter Medals"},
};
const WindowShape cWindowShapes[] = {
    {"Landscape", 1280, 720}, {"Upright", 540, 960}, {"NearSquare", 600, 700}};

INSTANTIATE_TEST_SUITE_P(Lessons, MedalCounters,
                         ::testing::Combine(::testing::ValuesIn(cMedalCounters),
                                            ::testing::ValuesIn(cWindowShapes),
                                            ::testing::Values("English", "French", "German", "Polish")),
                         [](const ::testing::TestParamInfo<MedalCounterParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name + "_" + std::get<2>(info.param);
                         });

}  // namespace
}  // namespace flowtest
