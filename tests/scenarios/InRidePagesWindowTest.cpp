// The pages of a ride in a real window at every shape a player uses, reached from the home page by
// taps: the first challenge's rules (settled and still fading in), its scoring page, its countdown
// and its result page, and the first lesson's first panel. Over each the pause button brings the
// pause menu on top, its RESUME and END SESSION whole inside the screen and taking taps, the page
// under its shade; RESUME and Escape each lead back to the page, which takes taps again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVA321Go.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"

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
};

struct PageCase {
    WindowShape shape;
    const RidePage* page;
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
    eng::Vector2 Middle() const {
        const eng::Vector2 size = harness->GetEngine().GetUI().ScreenSize();
        return {0.5f * size.x, 0.4f * size.y};
    }

protected:
    void SetUp() override {
        windowtest::WindowedFlow<CourseRideFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const WindowShape& s = GetParam().shape;
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, s.width, s.height)) << "the window was not turned";
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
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

INSTANTIATE_TEST_SUITE_P(ShapesAndPages, InRidePagesWindow, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.shape.name) + "_" + info.param.page->name;
                         });

}  // namespace
}  // namespace flowtest
