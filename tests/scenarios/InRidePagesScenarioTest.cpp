// The pages of a ride against the pause button and Escape, driven by taps and key presses through the
// real main scene: whatever is open, one page is on top and takes the taps, and Escape leads back
// from it (the pause menu back to the ride, a page with a back button through that button, the
// ride itself into the pause menu).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVA321Go.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/KiteSchoolRoadFixture.h"
#include "tests/support/LessonRoadFixture.h"

namespace flowtest {
namespace {

// A tap reaches the named element's centre (shown, nothing over it).
bool TopAt(eng::Harness& harness, const std::string& name) {
    return TapReaches(harness.GetEngine().GetUI(), name);
}

// Escape held for one frame and let go, then a few frames for the pages to follow.
void PressEscape(eng::Harness& harness) {
    harness.Input().SetBackKey(true);
    harness.Step();
    harness.Input().SetBackKey(false);
    harness.Step(3);
}

// The pause menu is open and on top: its RESUME takes a tap and the page under it takes none.
void ExpectPauseOnTop(eng::Harness& harness, GameState state, const std::string& page) {
    EXPECT_EQ(state, GameState::InGameMenus) << "the pause button did not pause";
    EXPECT_TRUE(TopAt(harness, "ResumeButton")) << "RESUME is covered";
    EXPECT_TRUE(TopAt(harness, "EndButton")) << "END SESSION is covered";
    if (!page.empty()) {
        EXPECT_FALSE(TopAt(harness, page)) << page << " still takes taps over the pause menu";
    }
}

class ChallengePages;

// What a challenge row reaches from its start page, and what stands on top there.
struct ChallengeMoment {
    const char* name;
    std::function<bool(ChallengePages&)> reach;  // from the start page, by taps
    const char* pageButton;                      // the page's own button, on top once it has settled
    bool settled;                                // the page has faded in when the pause is pressed
    const char* escapeShows;  // on top after Escape on the page; "ResumeButton" for the pause menu
};

class ChallengeSession : public CourseRideFixture {
public:
    bool PressIt(const std::string& name) { return Press(name); }
    bool Top(const std::string& name) { return TopAt(*harness, name); }
    eng::Harness& H() { return *harness; }
    VZLChallenge* Kind() { return harness->FindObjectOfType<VZLChallenge>(); }
};
class ChallengePages : public ChallengeSession, public ::testing::WithParamInterface<ChallengeMoment> {};

const ChallengeMoment cChallengeMoments[] = {
    {"Rules", [](ChallengePages&) { return true; }, "ChallengeStart OK", true, "ResumeButton"},
    {"RulesFadingIn",
     [](ChallengePages& t) {
         // Back from the scoring page, paused while the rules page is still fading in.
         if (!t.PressIt("ChallengeStart Scoring")) return false;
         t.H().Step(40);
         if (!t.PressIt("ScoringInfo Back")) return false;
         t.H().Step(2);
         return true;
     },
     "ChallengeStart OK", false, "ResumeButton"},
    {"Scoring",
     [](ChallengePages& t) {
         if (!t.PressIt("ChallengeStart Scoring")) return false;
         t.H().Step(40);
         return t.Top("ScoringInfo Back");
     },
     "ScoringInfo Back", true, "ChallengeStart OK"},
    {"Countdown",
     [](ChallengePages& t) {
         if (!t.PressIt("ChallengeStart OK")) return false;
         return t.H().StepUntil(
             [&] {
                 QVA321Go* count = t.Kind()->pUIManager->p321Go.Get();
                 return count && count->GetGameObject().IsActiveInHierarchy();
             },
             240);
     },
     "", false, "ResumeButton"},
};

TEST_P(ChallengePages, OnePageIsOnTopAndEscapeLeadsBack) {
    const ChallengeMoment& m = GetParam();
    ToStartPage(ChallengeID::Challenge1);
    ASSERT_TRUE(m.reach(*this)) << m.name << " not reached";
    const std::string page = m.pageButton;
    if (m.settled) {
        ASSERT_TRUE(Top(page)) << page;
    }

    // The pause button over the page: the pause menu on top; Escape, and the page is back on top.
    ASSERT_TRUE(Press("InGameMenuButton"));
    harness->Step(3);
    ExpectPauseOnTop(*harness, State(), page);
    PressEscape(*harness);
    EXPECT_EQ(State(), GameState::InGame) << "Escape did not resume";
    harness->Step(40);
    if (!page.empty()) {
        EXPECT_TRUE(Top(page)) << page << " is not back on top after the pause";
    }

    // Escape on the page itself.
    PressEscape(*harness);
    harness->Step(40);
    const std::string shows = m.escapeShows;
    EXPECT_TRUE(Top(shows)) << "Escape on the page did not bring " << shows;
    if (shows == "ResumeButton") {
        ExpectPauseOnTop(*harness, State(), page);
        ASSERT_TRUE(Press("ResumeButton"));
        harness->Step(40);
        EXPECT_EQ(State(), GameState::InGame);
        if (!page.empty()) {
            EXPECT_TRUE(Top(page)) << page << " is not back after RESUME";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, ChallengePages, ::testing::ValuesIn(cChallengeMoments),
                         [](const ::testing::TestParamInfo<ChallengeMoment>& info) {
                             return std::string(info.param.name);
                         });

// The result page takes no pause (its button is gone); Escape there is its OK, back to the menus.
TEST_F(ChallengeSession, EscapeOnTheResultPageLeadsBackToTheMenus) {
    ToStartPage(ChallengeID::Challenge1);
    ASSERT_TRUE(Press("ChallengeStart OK"));
    // Standing in the water until the clock runs out, short of the finish.
    ASSERT_TRUE(harness->StepUntil([&] { return Top("ChallengeFailedTime OK"); }, 90 * 60))
        << "no result page";
    EXPECT_FALSE(Top("InGameMenuButton")) << "a pause offered over the result page";
    harness->Step(40);
    PressEscape(*harness);
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 900)) << "Escape on the result page did nothing";
}

// Once the first challenge runs, its clock and boards take no tap meant for the pause button, at
// every shape a player uses.
struct ScreenShape {
    const char* name;
    int width, height;
};
class ChallengePauseButton : public ChallengeSession, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(ChallengePauseButton, TakesItsTapWhileTheRunGoesOn) {
    const ScreenShape& s = GetParam();
    ToStartPage(ChallengeID::Challenge1);
    harness->Input().SetScreenSize(s.width, s.height);
    harness->Step(3);
    ASSERT_TRUE(harness->StepUntil([&] { return Top("ChallengeStart OK"); }, 120));
    ASSERT_TRUE(Press("ChallengeStart OK"));
    ASSERT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Challenge; }, 600));
    harness->StepSeconds(1.0f);  // the clock and the boards slide in at Go
    EXPECT_TRUE(Top("InGameMenuButton")) << "the pause button is covered";
    ASSERT_TRUE(Press("InGameMenuButton"));
    harness->Step(3);
    EXPECT_EQ(State(), GameState::InGameMenus);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ChallengePauseButton,
    ::testing::Values(ScreenShape{"Landscape", 1280, 720}, ScreenShape{"Upright", 540, 960},
                      ScreenShape{"NearSquare", 600, 700}, ScreenShape{"Wide", 1280, 548}),
    [](const ::testing::TestParamInfo<ScreenShape>& info) { return std::string(info.param.name); });

// A lesson's panel against the pause button and Escape, as on a challenge's pages.
class LessonPages : public KiteSchoolRoadFixture {};

TEST_F(LessonPages, PauseIsOnTopOfAPanelAndEscapeLeadsBack) {
    Boot();
    ToKiteSchool();
    StartFromPage(TutorialType::KiteControl);
    const std::string panel = "KiteControl WindWindow ShowMe";
    eng::Vector2 at;
    ASSERT_TRUE(harness->StepUntil(
        [&] { return harness->GetEngine().GetUI().ElementScreenCentre(panel, at); }, 30 * 60));
    harness->Step(40);
    ASSERT_TRUE(TopAt(*harness, panel));

    ASSERT_TRUE(Press("InGameMenuButton"));
    harness->Step(3);
    ExpectPauseOnTop(*harness, State(), panel);
    PressEscape(*harness);
    EXPECT_EQ(State(), GameState::InGame) << "Escape did not resume";
    harness->Step(40);
    EXPECT_TRUE(TopAt(*harness, panel)) << "the panel is not back after the pause";

    PressEscape(*harness);
    harness->Step(3);
    ExpectPauseOnTop(*harness, State(), panel);
    PressEscape(*harness);
    EXPECT_EQ(State(), GameState::InGame);
}

// A free ride's pause menu, walked into by taps: Escape takes each screen back one step, the replay
// back to the pause menu and the pause menu back to the ride.
struct PauseWalk {
    const char* name;
    std::vector<const char*> taps;  // from the ride, the pause button first
    InGameMenuState afterEscape;
    GameState stateAfterEscape;
};
class PauseScreens : public GameFlowFixture, public ::testing::WithParamInterface<PauseWalk> {};

TEST_P(PauseScreens, EscapeGoesBackOneScreen) {
    const PauseWalk& w = GetParam();
    Boot();
    RideFreeride();
    harness->Step(30);
    for (const char* tap : w.taps) {
        ASSERT_TRUE(harness->StepUntil([&] { return TopAt(*harness, tap); }, 120)) << tap;
        ASSERT_TRUE(Press(tap));
        harness->Step(40);
    }
    PressEscape(*harness);
    harness->Step(3);
    EXPECT_EQ(State(), w.stateAfterEscape);
    EXPECT_EQ(InGameUI()->MenuState(), w.afterEscape);
}

const PauseWalk cPauseWalks[] = {
    {"PauseMenu", {"InGameMenuButton"}, InGameMenuState::MenuNone, GameState::InGame},
    {"Settings",
     {"InGameMenuButton", "SettingsButton"},
     InGameMenuState::MenuPause_Freeride,
     GameState::InGameMenus},
    {"ControlSettings",
     {"InGameMenuButton", "SettingsButton", "SettingsControlOptionsButton"},
     InGameMenuState::MenuSettings,
     GameState::InGameMenus},
    {"LayoutEditor",
     {"InGameMenuButton", "SettingsButton", "SettingsControlOptionsButton", "ControlSettingsLayoutButton"},
     InGameMenuState::MenuControlSettings,
     GameState::InGameMenus},
    {"Replay",
     {"InGameMenuButton", "ReplayButton"},
     InGameMenuState::MenuPause_Freeride,
     GameState::InGameMenus},
};
INSTANTIATE_TEST_SUITE_P(Walks, PauseScreens, ::testing::ValuesIn(cPauseWalks),
                         [](const ::testing::TestParamInfo<PauseWalk>& info) {
                             return std::string(info.param.name);
                         });

// The first lesson flown to its end: the pause button goes with the end panel, and Escape there is
// the panel's button, back to the kite school with the lesson's reward.
class LessonEnd : public LessonRoadFixture {};

TEST_F(LessonEnd, EscapeOnTheEndPanelLeavesTheLesson) {
    Boot();
    ToKiteSchool();
    StoreKiteScheme(CustomUserSetting_Options::KiteControl_ThumbBar);
    StartFromPage(TutorialType::KiteControl);
    WatchKiteControl();
    FlyTargets();
    eng::Vector2 at;
    ASSERT_TRUE(harness->StepUntil(
        [&] { return harness->GetEngine().GetUI().ElementScreenCentre("KiteControl End Ok", at); }, 600))
        << "no end panel";
    harness->Step(40);
    EXPECT_FALSE(TopAt(*harness, "InGameMenuButton")) << "a pause offered over the end panel";
    PressEscape(*harness);
    BackOnThePage(TutorialType::KiteControl, TutorialType::BodyDragging);
}

}  // namespace
}  // namespace flowtest
