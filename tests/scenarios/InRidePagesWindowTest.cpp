// The pages of a ride in a real window turned, once the menus are up, to every shape a player uses,
// reached from the home page by taps: the first challenge's rules (settled and still fading in), its
// scoring page, its countdown and its result page, the first lesson's first panel, and a free ride
// after a jump and on the thumb bar. Over each the pause button brings the pause menu on top, its
// RESUME and END SESSION whole inside the screen and taking taps, the page under it hidden; RESUME
// and Escape each lead back to the page, which takes taps again. Walked through SETTINGS, CONTROLS
// and the layout editor and back, every page of the pause hides the ride's interface under it from
// the frame it opens (the editor shows the controls it moves, their handles and arrows apart, what
// it draws beyond the controls clear of the read-outs the ride shows there, a drag on each moving its
// own control), and RESUME brings it all back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/KiteCam.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/KiteSurf/RideSight.h"
#include "game/QVA/QVA321Go.h"
#include "game/Shared/LanguageManager.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LayoutEditorCheck.h"

namespace flowtest {
namespace {

using windowtest::Box;

struct WindowShape {
    const char* name;
    int width, height;  // pixels
};
const WindowShape cShapes[] = {{"Upright", 540, 960}, {"NearSquare", 600, 700}, {"Landscape", 1280, 720}};

class InRidePagesWindow;

// A page of the ride, how a player reaches it from the home page, and where Escape on it leads.
struct RidePage {
    const char* name;
    std::function<bool(InRidePagesWindow&)> reach;
    const char* pageButton;   // the page's own button, on top once it has settled; "" for none
    bool settled;             // the page has faded in when the pause is pressed
    bool pauseOffered;        // the pause button shows over it
    const char* escapeShows;  // on top after Escape on it: "ResumeButton" for the pause menu, "" the menus
    bool onTheBar = false;    // the kite steered by the thumb bar, chosen before the window is turned
};

struct PageCase {
    WindowShape shape;
    const RidePage* page;
    const char* language = "English";  // the device's: every text is built in it
};

class InRidePagesWindow : public windowtest::WindowedFlow<CourseRideFixture>,
                          public ::testing::WithParamInterface<PageCase> {
public:
    bool Top(const std::string& name) { return TapReaches(harness->GetEngine().GetUI(), name); }
    eng::Harness& H() { return *harness; }
    VZLChallenge* Kind() { return harness->FindObjectOfType<VZLChallenge>(); }
    // A finger down and up on the element's centre through the device, as a player taps it.
    bool TapOn(const std::string& name) {
        eng::Vector2 at;
        if (!Top(name) || !harness->GetEngine().GetUI().ElementScreenCentre(name, at)) {
            ADD_FAILURE() << name << " cannot be tapped";
            return false;
        }
        harness->TapScreenPoint(at);
        return true;
    }
    bool ToChallengeStart() {
        harness->Step(40);  // the loading screen's halves slide away
        return OpenChallengeList() && PlayFromList(1);
    }
    bool ToLessonPanel(const std::string& panel) {
        harness->Step(40);
        if (!TapOn("KiteSchoolButton")) return false;
        harness->Step(40);
        if (!TapOn("TutorialButton_KiteControl")) return false;
        if (!harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900)) return false;
        if (!TapOn("LoadingPlayButton")) return false;
        harness->Step(3);
        harness->TapScreenPoint(Middle());
        if (!StepUntilState(GameState::InGame, 400)) return false;
        return harness->StepUntil([&] { return Top(panel); }, 30 * 60);
    }
    // A free ride with the fan's jumps earned, to a jump and its landing: the jump's read-out stays
    // up a while after it.
    // A free ride on the thumb bar.
    bool ToFreeRideOnTheBar() {
        if (!TapIntoFreeRide()) return false;
        harness->Step(60);  // the controls faded in
        return true;
    }
    // From the home page into a free ride by taps.
    bool TapIntoFreeRide() {
        harness->Step(40);
        Pallix::instance()->UnlockAllTutorials();  // the fan's jumps are earned in the lessons
        for (const char* button :
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"}) {
            harness->StepUntil([&] { return Top(button); }, 300);
            if (!TapOn(button)) return false;
            harness->Step();
        }
        if (!harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900)) return false;
        if (!TapOn("LoadingPlayButton")) return false;
        harness->Step(3);
        harness->TapScreenPoint(Middle());
        return StepUntilState(GameState::InGame, 400);
    }
    bool ToFreeRideAfterJump() {
        if (!TapIntoFreeRide()) return false;
        Panel_JumpOSD* readout = InGameUI()->pJumpOSD.Get();
        jumpEvery = 1.0f;
        if (!FlyFor(40.0f, [&] { return Airborne() && readout->onShow(); })) return false;
        jumpEvery = 0.0f;
        const bool landed = FlyFor(10.0f, [&] { return !Airborne(); });
        EndRide();
        return landed && readout->onShow();
    }
    eng::Vector2 Middle() const {
        const eng::Vector2 size = harness->GetEngine().GetUI().ScreenSize();
        return {0.5f * size.x, 0.4f * size.y};
    }

protected:
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        CourseRideFixture::SetUp();
        const std::string language = GetParam().language;
        LanguageManager::SetDeviceLanguageQuery([language] { return language; });
        windowtest::BootMainSceneWindowed(harness);
        if (IsSkipped() || HasFatalFailure()) return;
        // Turned once the menus are up, as a player turns the window of a game already started.
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
        if (GetParam().page->onTheBar)
            Pallix::instance()->ControlSettings().SetKiteControlSetting(
                CustomUserSetting_Options::KiteControl_ThumbBar);
        const WindowShape& s = GetParam().shape;
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, s.width, s.height)) << "the window was not turned";
    }
    // The share of the element's own box that changes by more than `tolerance` (bytes) when it alone
    // is hidden for a frame: near 1 for a button drawn on top, less for one under another page.
    float SeenShare(const std::string& name, int tolerance = 12) {
        eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return 0.0f;
        const Box box = BoxOf(name);
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(name);
        rt->GetGameObject().SetActive(false);
        auto without = Shot(name + " hidden");
        rt->GetGameObject().SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return 0.0f;
        return windowtest::ChangedShare(*with, *without, box, tolerance);
    }
    void PressEscape() {
        harness->Input().SetBackKey(true);
        harness->Step();
        harness->Input().SetBackKey(false);
        harness->Step(40);
    }
    // The pause menu open and on top: its buttons whole inside the screen, drawn over everything and
    // taking taps, the page under it taking none and drawn darker than it was.
    void ExpectPauseOnTop(const std::string& page, const std::shared_ptr<eng::Texture>& before) {
        EXPECT_EQ(State(), GameState::InGameMenus) << "not paused";
        const eng::Vector2 screen = harness->GetEngine().GetUI().ScreenSize();
        for (const char* button : {"ResumeButton", "EndButton"}) {
            const Box b = BoxOf(button);
            EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= static_cast<int>(screen.x) &&
                        b.y1 <= static_cast<int>(screen.y))
                << button << " reaches out of the screen: " << b.x0 << "," << b.y0 << " " << b.x1 << ","
                << b.y1;
            EXPECT_TRUE(Top(button)) << button << " takes no tap";
            EXPECT_GT(SeenShare(button, 100), 0.6f) << button << " is drawn under another page";
        }
        ExpectTitleWhole();
        if (page.empty()) return;
        EXPECT_FALSE(Top(page)) << page << " still takes taps over the pause menu";
        ExpectNothingShowsThrough(page);
        // A lesson's panel steps aside while the game is paused; a page left on show lies in the shade.
        if (!before || !harness->GetEngine().GetUI().FindElement(page)) return;
        const Box box = BoxOf(page);
        auto paused = Shot("paused");
        ASSERT_TRUE(paused);
        const eng::Color was = windowtest::Mean(*before, box.x0, box.y0, box.x1, box.y1);
        const eng::Color now = windowtest::Mean(*paused, box.x0, box.y0, box.x1, box.y1);
        EXPECT_LT(now.r + now.g + now.b, was.r + was.g + was.b - 0.15f)
            << page << " is drawn over the pause menu";
    }
    // The pause menu's title, the session's name, drawn whole inside the screen's sides.
    void ExpectTitleWhole() {
        const eng::Vector2 screen = harness->GetEngine().GetUI().ScreenSize();
        const windowtest::Found title =
            Drawn("PauseMenu Title", {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)});
        ASSERT_GT(title.pixels, 200) << "no title drawn";
        EXPECT_GT(title.bounds.x0, 0) << "the title runs off the left side";
        EXPECT_LT(title.bounds.x1, static_cast<int>(screen.x)) << "the title runs off the right side";
    }
    // Each of the pause menu's buttons, offered or greyed, is drawn alike whether or not the page is
    // open under it: nothing of the page shows through a button.
    void ExpectNothingShowsThrough(const std::string& page) {
        eng::RectTransform* under = harness->GetEngine().GetUI().FindElement(page);
        eng::Canvas* canvas = under ? under->RootCanvas() : nullptr;
        if (!canvas) return;  // the page stepped aside for the pause
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot("paused over the page");
        canvas->GetGameObject().SetActive(false);
        auto without = Shot("paused without the page");
        canvas->GetGameObject().SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(with && without);
        for (const char* button :
             {"ResumeButton", "RestartButton", "ReplayButton", "EndButton", "SettingsButton"}) {
            if (!harness->GetEngine().GetUI().FindElement(button)) continue;
            EXPECT_LT(windowtest::ChangedShare(*with, *without, BoxOf(button)), 0.02f)
                << page << " shows through " << button;
        }
    }
    // The share of the screen that the ride's interface still draws over the page of the pause on
    // top: what changes by more than a shade leaves when, for a frame, nothing of it is drawn: no
    // canvas but the pause's own, no action camera's picture, and no bar; in the layout editor the
    // controls it moves stay.
    struct Showing {
        float share;  // of the screen
        Box where;    // round what shows
    };
    Showing UnderShowing(bool editing, const std::string& shot) {
        eng::UISystem& ui = harness->GetEngine().GetUI();
        const eng::RectTransform* controls = ui.FindElement("GameControls");
        const auto edited = [&](const eng::GameObject& obj) {
            for (const eng::Transform* t = &obj.GetTransform(); t; t = t->Parent())
                if (controls && &t->GetGameObject() == &controls->GetGameObject()) return true;
            return false;
        };
        std::vector<eng::Component*> hidden;
        for (eng::Canvas* canvas : eng::Canvas::Enabled()) {
            if (!canvas->IsRootCanvas() || canvas->GetGameObject().Name() == "InGameMenus") continue;
            for (eng::Graphic* g : canvas->GetGameObject().GetComponentsInChildren<eng::Graphic>())
                if (g->IsEnabled() && !(editing && edited(g->GetGameObject()))) hidden.push_back(g);
        }
        if (KiteCam* picture = harness->FindObjectOfType<KiteCam>())
            if (auto* camera = picture->GetGameObject().GetComponent<eng::Camera>())
                if (camera->IsEnabled()) hidden.push_back(camera);
        if (!editing)
            if (TouchBarCamera* bar = harness->FindObjectOfType<TouchBarCamera>())
                if (eng::Camera* camera = bar->theCamera(); camera && camera->IsEnabled())
                    hidden.push_back(camera);
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(shot);
        for (eng::Component* c : hidden) c->SetEnabled(false);
        auto without = Shot(shot + " alone");
        for (eng::Component* c : hidden) c->SetEnabled(true);
        auto again = Shot(shot + " again");
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without || !again) return {1.0f, {}};
        const eng::Vector2 screen = ui.ScreenSize();
        // Only what the interface draws: the changes that hold still between the shots with it.
        const windowtest::Found f = windowtest::FindChanges(
            *with, *without, {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)}, again.get());
        return {static_cast<float>(f.pixels) / (screen.x * screen.y), f.bounds};
    }
    // Back in the ride with the page on top again and drawn.
    void ExpectPageBack(const std::string& page, const char* how) {
        EXPECT_EQ(State(), GameState::InGame) << how << " did not resume";
        if (page.empty()) {
            EXPECT_TRUE(Top("InGameMenuButton")) << "no pause button after " << how;
            return;
        }
        EXPECT_TRUE(Top(page)) << page << " takes no tap after " << how;
        EXPECT_GT(SeenShare(page), 0.5f) << page << " is not drawn after " << how;
    }
};

const RidePage cPages[] = {
    {"Rules", [](InRidePagesWindow& t) { return t.ToChallengeStart(); }, "ChallengeStart OK", true, true,
     "ResumeButton"},
    {"RulesFadingIn",
     [](InRidePagesWindow& t) {
         // Back from the scoring page, paused while the rules page is still fading in.
         if (!t.ToChallengeStart() || !t.TapOn("ChallengeStart Scoring")) return false;
         t.H().Step(40);
         if (!t.TapOn("ScoringInfo Back")) return false;
         return true;
     },
     "ChallengeStart OK", false, true, "ResumeButton"},
    {"Scoring",
     [](InRidePagesWindow& t) {
         if (!t.ToChallengeStart() || !t.TapOn("ChallengeStart Scoring")) return false;
         t.H().Step(40);
         return t.Top("ScoringInfo Back");
     },
     "ScoringInfo Back", true, true, "ChallengeStart OK"},
    {"Countdown",
     [](InRidePagesWindow& t) {
         if (!t.ToChallengeStart() || !t.TapOn("ChallengeStart OK")) return false;
         return t.H().StepUntil(
             [&] {
                 QVA321Go* count = t.Kind()->pUIManager->p321Go.Get();
                 return count && count->GetGameObject().IsActiveInHierarchy();
             },
             240);
     },
     "", false, true, "ResumeButton"},
    {"Results",
     [](InRidePagesWindow& t) {
         // Standing in the water until the clock runs out, short of the finish.
         if (!t.ToChallengeStart() || !t.TapOn("ChallengeStart OK")) return false;
         return t.H().StepUntil([&] { return t.Top("ChallengeFailedTime OK"); }, 90 * 60);
     },
     "ChallengeFailedTime OK", true, false, ""},
    {"LessonPanel", [](InRidePagesWindow& t) { return t.ToLessonPanel("KiteControl WindWindow ShowMe"); },
     "KiteControl WindWindow ShowMe", true, true, "ResumeButton"},
    {"FreeRideAfterJump", [](InRidePagesWindow& t) { return t.ToFreeRideAfterJump(); }, "", false, true,
     "ResumeButton"},
    {"FreeRideOnTheBar", [](InRidePagesWindow& t) { return t.ToFreeRideOnTheBar(); }, "", false, true,
     "ResumeButton", true},
};

TEST_P(InRidePagesWindow, ThePauseIsOnTopAndLeadsBack) {
    const RidePage& p = *GetParam().page;
    ASSERT_TRUE(p.reach(*this)) << p.name << " not reached";
    const std::string page = p.pageButton;
    std::shared_ptr<eng::Texture> before;
    if (p.settled) {
        harness->Step(40);  // faded in
        ASSERT_TRUE(Top(page)) << page << " takes no tap";
        ASSERT_GT(SeenShare(page), 0.5f) << page << " is not drawn";
        before = Shot("page");
    }

    if (p.pauseOffered) {
        // The pause button and RESUME, tapped.
        ASSERT_TRUE(TapOn("InGameMenuButton"));
        harness->Step(30);
        ExpectPauseOnTop(page, before);
        ASSERT_TRUE(TapOn("ResumeButton"));
        harness->Step(40);
        ExpectPageBack(page, "RESUME");
        // The pause button and Escape.
        ASSERT_TRUE(TapOn("InGameMenuButton"));
        harness->Step(30);
        ExpectPauseOnTop(page, nullptr);
        PressEscape();
        ExpectPageBack(page, "Escape");
    } else {
        EXPECT_FALSE(Top("InGameMenuButton")) << "a pause offered over " << page;
    }

    // Escape on the page itself.
    PressEscape();
    const std::string shows = p.escapeShows;
    if (shows.empty()) {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 900)) << "Escape on " << page << " did nothing";
        // Back on the challenge list, which takes taps once the loading screen has slid away.
        EXPECT_TRUE(harness->StepUntil([&] { return Top("ChallengesBackButton"); }, 180))
            << "the menus take no tap after the ride";
        return;
    }
    EXPECT_TRUE(Top(shows)) << "Escape on the page did not bring " << shows;
    if (shows == "ResumeButton") {
        ExpectPauseOnTop(page, nullptr);
        PressEscape();
        ExpectPageBack(page, "Escape from the pause");
    }
}

std::vector<PageCase> AllCases() {
    std::vector<PageCase> cases;
    for (const WindowShape& s : cShapes)
        for (const RidePage& p : cPages) cases.push_back({s, &p});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<PageCase>& info) {
    const std::string language = info.param.language;
    return std::string(info.param.shape.name) + "_" + info.param.page->name +
           (language == "English" ? "" : "_" + language);
}

INSTANTIATE_TEST_SUITE_P(ShapesAndPages, InRidePagesWindow, ::testing::ValuesIn(AllCases()), CaseName);

// The pause's pages as a player walks them from its menu and back, each by its button.
struct PauseStep {
    const char* button;  // tapped to reach the page
    const char* page;    // the page's own button, on top once it is open
    bool editing;        // the layout editor, over the controls it moves
};
const PauseStep cPauseWalk[] = {
    {"InGameMenuButton", "ResumeButton", false},
    {"SettingsButton", "SettingsDoneButton", false},
    {"SettingsControlOptionsButton", "ControlSettingsBackButton", false},
    {"ControlSettingsLayoutButton", "ControlLayoutsBackButton", true},
    {"ControlLayoutsBackButton", "ControlSettingsBackButton", false},
    {"ControlSettingsBackButton", "SettingsDoneButton", false},
    {"SettingsDoneButton", "ResumeButton", false},
};

class PausePagesWindow : public InRidePagesWindow {};

TEST_P(PausePagesWindow, EveryPageHidesTheRideUnderIt) {
    const RidePage& p = *GetParam().page;
    ASSERT_TRUE(p.reach(*this)) << p.name << " not reached";
    // The read-outs that give way to the kite are left where they stand: here the pages of the pause
    // are checked, and a kite flown near a read-out would fade it in one shot and not the other.
    if (RideSight* sight = harness->FindObjectOfType<RideSight>()) sight->SetEnabled(false);
    harness->Step(p.settled ? 70 : 0);  // faded in, and back from giving way
    const float riding = UnderShowing(false, "riding").share;
    // Hidden under the pause's pages, the read-outs come back where they stand now on RESUME: what
    // the editor draws beyond the controls keeps clear of them there.
    const std::vector<editorcheck::Part> readOuts =
        editorcheck::Drawn(harness->GetEngine().GetUI(), "HeadsUp");
    for (const PauseStep& step : cPauseWalk) {
        SCOPED_TRACE(step.page);
        ASSERT_TRUE(TapOn(step.button));
        // From the frame the page opens, while it and the pages under it come and go, to settled.
        for (int frames : {0, 2, 10, 30}) {
            harness->Step(frames);
            const Showing under =
                UnderShowing(step.editing, std::string(step.page) + " " + std::to_string(frames));
            EXPECT_LT(under.share, 0.002f)
                << "the ride's interface shows " << frames << " frames after " << step.button << " in "
                << under.where.x0 << "," << under.where.y0 << " " << under.where.x1 << "," << under.where.y1;
        }
        ASSERT_TRUE(Top(step.page)) << step.page << " takes no tap";
        if (step.editing)
            editorcheck::ExpectHandlesClearAndOwnTheirDrags(
                *harness, readOuts, [this](eng::Vector2 from, eng::Vector2 to) { Drag(from, to); },
                [this](const std::string& name) { return Shot(name); });
    }
    ASSERT_TRUE(TapOn("ResumeButton"));
    harness->Step(40);
    ExpectPageBack(p.pageButton, "RESUME");
    EXPECT_GT(UnderShowing(false, "riding again").share, 0.8f * riding) << "the ride's interface is not back";
}

// Every page the pause is offered over in English; a challenge's, a lesson's and a free ride's, on
// the tilt and on the thumb bar, in the languages whose texts run longest.
std::vector<PageCase> PausedCases() {
    std::vector<PageCase> cases;
    for (const WindowShape& s : cShapes)
        for (const RidePage& p : cPages) {
            if (!p.pauseOffered) continue;
            cases.push_back({s, &p});
            const std::string name = p.name;
            if (name == "Rules" || name == "LessonPanel" || name == "FreeRideAfterJump" ||
                name == "FreeRideOnTheBar")
                for (const char* language : {"French", "German", "Polish"})
                    cases.push_back({s, &p, language});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndPages, PausePagesWindow, ::testing::ValuesIn(PausedCases()), CaseName);

}  // namespace
}  // namespace flowtest
