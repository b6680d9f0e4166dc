// Every text of every language in its box at every shape of screen from 21:9 to 9:16: the menus'
// pages opened by their buttons from the home page, with the longest figures a profile reaches, the
// achievement banner with each language's longest goals, and the panels of the lessons and the
// challenges as each language builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/Panel_ChallengeFailedScore.h"
#include "game/Challenges/Panel_ChallengeFailedTime.h"
#include "game/Challenges/Panel_ChallengeStart.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/Panel_ScoringInfo.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/AchievementDescriptor.h"
#include "game/Shared/AchievementsInfo.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/SessionStats.h"
#include "game/Tutorials/Panel_AdvancedJumpingSuccesses.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/Panel_FirstJumpsSuccesses.h"
#include "game/Tutorials/Panel_GrabsSuccess.h"
#include "game/Tutorials/Panel_TargetsHit.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/Tutorials/WindowPowerLabels.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPParticleManager.h"
#include "support/CourseRideFixture.h"
#include "support/GameFlowFixture.h"
#include "support/TextFit.h"

namespace flowtest {
namespace {

struct Shape {
    int width, height;  // pixels
    const char* name;
};
const Shape cShapes[] = {{2520, 1080, "21:9"}, {1280, 720, "16:9"}, {1024, 768, "4:3"},
                         {800, 800, "1:1"},    {600, 800, "3:4"},   {540, 960, "9:16"}};
// Where the kite school's upright grid is shortest of room for its height.
const Shape cNearSquare = {600, 700, "6:7"};

// The checks of one table, over any fixture that boots the game.
template <class Fixture>
class TextFitTable : public Fixture {
protected:
    using Fixture::harness;
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }

    // The page on show checked at every shape, back at 16:9 after. `arrange`, when given, sets the
    // panels on show again after the frames a new shape takes, in which a session may change them.
    void CheckShapes(const std::string& where, const std::function<void()>& arrange = {}) {
        for (const Shape& s : cShapes) CheckShape(where, s, arrange);
        harness->Input().SetScreenSize(1280, 720);
        harness->Step(2);
    }
    // The page on show checked at one shape.
    void CheckShape(const std::string& where, const Shape& s, const std::function<void()>& arrange = {}) {
        harness->Input().SetScreenSize(s.width, s.height);
        harness->Step(2);
        if (arrange) arrange();
        for (const textfit::Fault& f : textfit::Check(UI())) {
            Seen& seen = mFaults[where + ": " + f.element + " " + f.kind];
            seen.languages.insert(eng::Localization::CurrentLanguage());
            seen.shapes.insert(s.name);
            if (seen.example.empty()) seen.example = f.text + " " + f.detail;
        }
    }
    // Taps a button and lets its page slide in.
    void Open(const char* button) {
        ASSERT_TRUE(this->Press(button));
        harness->StepSeconds(0.6f);
    }
    // Each fault once, with the languages and shapes it shows in and one text that shows it.
    void ExpectNoFaults() {
        std::ostringstream out;
        for (const auto& [fault, seen] : mFaults) {
            out << "\n  " << fault << ": " << seen.example << " [";
            for (const std::string& l : seen.languages) out << l.substr(0, 3) << " ";
            for (const std::string& s : seen.shapes) out << s << " ";
            out << "]";
        }
        EXPECT_TRUE(mFaults.empty()) << mFaults.size() << " faults:" << out.str();
    }
    // The languages as the settings page offers them.
    static std::vector<VzLLanguage> Languages() { return LanguageManager::AvailableLanguages(); }

    // A profile with the widest figures each statistic reaches.
    static void LongestStatistics() {
        eng::Prefs::SetSignedInt("Sessions", 12345);
        eng::Prefs::SetSignedFloat("SessionsTime", 359999.0f);  // 99h 59m 59s
        eng::Prefs::SetSignedFloat("SessionsLongest", 35999.0f);
        eng::Prefs::SetSignedInt("Jumps", 23456);
        eng::Prefs::SetSignedInt("JumpsLanded", 12345);
        eng::Prefs::SetSignedFloat("JumpHeight", 99.9f);
        eng::Prefs::SetSignedFloat("JumpHangTime", 9.9f);
        eng::Prefs::SetSignedFloat("JumpTotalHeight", 123456.0f);
        eng::Prefs::SetSignedFloat("JumpTotalHangTime", 359999.0f);
        eng::Prefs::SetSignedFloat("JumpTotalGrabTime", 35999.0f);
        eng::Prefs::SetSignedFloat("GroundDistance", 12345.6f);
        eng::Prefs::SetSignedFloat("MaxSpeed", 99.9f);
        eng::Prefs::SetSignedInt("ChallengePoints", 1234567);
        eng::Prefs::SetSignedInt("OnDemandLandings", 123);
    }

    struct Seen {
        std::set<std::string> languages, shapes;
        std::string example;
    };
    std::map<std::string, Seen> mFaults;
};

using TextFit = TextFitTable<GameFlowFixture>;

TEST_F(TextFit, TheMenusPagesInEveryLanguageAndShape) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    LongestStatistics();
    for (VzLLanguage language : Languages()) {
        LanguageManager::SetCurrentLanguage(language);
        CheckShapes("home");
        Open("KiteSchoolButton");
        CheckShape("kite school", cNearSquare);
        CheckShapes("kite school");
        Open("KiteSchoolBackButton");
        Open("FreerideButton");
        CheckShapes("conditions");
        Open("ConditionsNextButton");
        CheckShapes("kite");
        Open("KiteContinueButton");
        CheckShapes("board");
        Open("BoardBackButton");
        Open("KiteBackButton");
        Open("ConditionsBackButton");
        Open("ChallengesButton");
        CheckShapes("challenges");
        Open("ChallengesBackButton");
        Open("SavedRecordingsButton");
        CheckShapes("saved rides");
        Open("SavedRecordingsBackButton");
        Open("XPInfoButton");
        CheckShapes("rank info");
        Open("XPInfoCloseButton");
        if (HasFatalFailure()) return;
    }
    ExpectNoFaults();
}

// The banner with each language's three longest goals, on show over the home page with its XP flying
// (the bursts start from where the stars stand at that shape).
TEST_F(TextFit, TheAchievementBannerWithTheLongestGoals) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);
    AchievementsNotificationManager& announcer = *Menus()->pAchievementsManager;
    announcer.Initialise();
    auto* banner = harness->FindObjectOfType<AchievementsNotification>(true);
    ASSERT_NE(banner, nullptr);
    XPParticleManager& xp = *Menus()->pXpBar->pXpParticleManager;
    const std::vector<AchievementDescriptor>& goals = Pallix::instance()->Achievements();
    ASSERT_FALSE(goals.empty());
    for (VzLLanguage language : Languages()) {
        LanguageManager::SetCurrentLanguage(language);
        std::vector<AchievementDescriptor> longest = goals;
        auto length = [](const AchievementDescriptor& d) {
            return eng::Localization::Translate("Achievements/a" + std::to_string(d.aID)).size();
        };
        std::sort(longest.begin(), longest.end(),
                  [&](const AchievementDescriptor& a, const AchievementDescriptor& b) {
                      return length(a) > length(b);
                  });
        longest.resize(3);
        for (const Shape& shape : cShapes) {
            harness->Input().SetScreenSize(shape.width, shape.height);
            harness->Step(2);
            for (AchievementDescriptor goal : longest) {
                goal.aReward = 75;  // three stars, three bursts
                banner->GetGameObject().SetActive(true);
                banner->Show(goal);
                ASSERT_TRUE(harness->StepUntil([&] { return banner->SentXPBurstEvent(); }, 120));
                harness->StepSeconds(0.3f);  // the amounts fade in by their stars
                CheckShape("banner", shape);
                banner->Reset();
                // The next goal a banner later, as the announcer shows them: this one's XP landed.
                ASSERT_TRUE(harness->StepUntil([&] { return xp.BurstLabelsInUse().empty(); }, 600));
            }
        }
    }
    ExpectNoFaults();
}

TEST_F(TextFit, TheProfilePagesInEveryLanguageAndShape) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);
    LongestStatistics();
    for (VzLLanguage language : Languages()) {
        LanguageManager::SetCurrentLanguage(language);
        Open("ProfileButton");
        CheckShapes("profile");
        Open("LifetimeStatsButton");
        CheckShapes("statistics");
        Open("LifetimeStatsBackButton");
        Open("AchievementsButton");
        // Every row, the list scrolled from its top to its end.
        auto* list = harness->FindObjectOfType<eng::ScrollView>();
        ASSERT_NE(list, nullptr);
        for (float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            list->SetPosition(list->MaxPosition() * share);
            CheckShapes("achievements");
        }
        Open("AchievementsBackButton");
        Open("PreferencesButton");
        CheckShapes("settings");
        Open("PreferencesControlsButton");
        CheckShapes("controls");
        Open("ControlSettingsLayoutButton");
        CheckShapes("layout");
        Open("ControlLayoutsBackButton");
        Open("ControlSettingsBackButton");
        Open("PreferencesBackButton");
        Open("ProfileBackButton");
        if (HasFatalFailure()) return;
    }
    ExpectNoFaults();
}

// Each lesson's panels as its session built them, in every language: each shown alone under the
// lesson's title, an instruction with and without its skip button, and each title alone.
class LessonTextFit : public TextFit, public ::testing::WithParamInterface<TutorialType> {};

TEST_P(LessonTextFit, EveryPanelInEveryLanguageAndShape) {
    Boot();
    ToMenus();
    // The kite school's road, the lessons before this one done.
    for (int t = 1; t < static_cast<int>(GetParam()); ++t)
        LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
    Menus()->KiteSchoolRequested();
    harness->Step();
    Menus()->HandleTutorialRequested(GetParam());
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    ASSERT_TRUE(Press("LoadingPlayButton"));
    harness->Step(3);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    harness->StepSeconds(1.5f);  // the location's name slides away after the fly-ins
    auto* ui = harness->FindObjectOfType<VZLTutorial_UI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->pRemovePanelsWhenPaused);
    std::vector<QVACanvasGroup*> panels, titles, apart;
    for (const eng::Transform* child : ui->pRemovePanelsWhenPaused->GetTransform().Children()) {
        auto* panel = child->GetGameObject().GetComponent<QVACanvasGroup>();
        const std::string& name = child->GetGameObject().Name();
        if (!panel) continue;
        // Labels pinned to the wind window's dome, placed only while its step shows it: kept off the
        // panels' checks.
        if (dynamic_cast<WindowClockFace*>(panel) || dynamic_cast<WindowPowerLabels*>(panel)) {
            apart.push_back(panel);
            continue;
        }
        (name.find("Title") != std::string::npos ? titles : panels).push_back(panel);
    }
    ASSERT_FALSE(titles.empty());
    const textfit::Terms terms;
    textfit::BuiltTexts built;
    built.Remember(UI(), terms);
    ASSERT_GT(built.Count(), 0u);
    // The lesson goes on meanwhile and shows its own panels: these are set again before each check.
    auto only = [&](std::vector<QVACanvasGroup*> shown) {
        return [&, shown] {
            for (auto* list : {&panels, &titles, &apart})
                for (QVACanvasGroup* p : *list) p->HideImmediate();
            for (QVACanvasGroup* p : shown) p->ShowImmediate();
        };
    };
    for (VzLLanguage language : Languages()) {
        LanguageManager::SetCurrentLanguage(language);
        built.Show(terms, eng::Localization::CurrentLanguage());
        // The counters with the widest figures their lessons show.
        for (QVACanvasGroup* panel : panels) {
            if (auto* targets = dynamic_cast<Panel_TargetsHit*>(panel)) targets->UpdateTargetsHit(5, 5);
            if (auto* beach = dynamic_cast<Panel_BeachDistance*>(panel)) beach->UpdateDistance(888);
        }
        for (QVACanvasGroup* panel : panels) {
            const std::string name = panel->GetGameObject().Name();
            if (auto* instruction = dynamic_cast<VZLTutorialPanel*>(panel)) {
                instruction->SetSkipAvailability(true);
                CheckShapes(name + " with skip", only({titles.back(), panel}));
                instruction->SetSkipAvailability(false);
            }
            // A counter or a tally shows while the player rides, after the lesson's name has gone.
            const bool counter = dynamic_cast<Panel_TargetsHit*>(panel) ||
                                 dynamic_cast<Panel_BeachDistance*>(panel) ||
                                 dynamic_cast<Panel_FirstJumpsSuccesses*>(panel) ||
                                 dynamic_cast<Panel_AdvancedJumpingSuccesses*>(panel) ||
                                 dynamic_cast<Panel_GrabsSuccess*>(panel);
            CheckShapes(name, counter ? only({panel}) : only({titles.back(), panel}));
        }
        for (QVACanvasGroup* title : titles) CheckShapes(title->GetGameObject().Name(), only({title}));
        // A jump lesson's tally stays on while the ride's messages come and go: it keeps clear of them
        // at every shape, in its landscape place and upright in the top left corner.
        for (QVACanvasGroup* tally : panels) {
            if (!dynamic_cast<Panel_FirstJumpsSuccesses*>(tally) &&
                !dynamic_cast<Panel_AdvancedJumpingSuccesses*>(tally) &&
                !dynamic_cast<Panel_GrabsSuccess*>(tally))
                continue;
            for (QVACanvasGroup* panel : panels)
                for (const Shape& s : cShapes)
                    if (panel != tally)
                        CheckShape(tally->GetGameObject().Name() + " with " + panel->GetGameObject().Name(),
                                   s, only({tally, panel}));
            harness->Input().SetScreenSize(1280, 720);
            harness->Step(2);
        }
        // The power labels stand where the dome puts them: each on its own in its box.
        for (QVACanvasGroup* p : apart)
            if (dynamic_cast<WindowPowerLabels*>(p))
                for (const eng::Label* label : p->GetGameObject().GetComponentsInChildren<eng::Label>(true)) {
                    const eng::RectTransform* rt = eng::RectTransform::Of(label->GetGameObject());
                    EXPECT_LE(label->TextSize().x, rt->Width() + 0.5f)
                        << eng::Localization::CurrentLanguage() << " " << label->Text();
                    EXPECT_LE(label->TextSize().y, rt->Height() + 0.5f)
                        << eng::Localization::CurrentLanguage() << " " << label->Text();
                }
    }
    ExpectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonTextFit,
    ::testing::Values(TutorialType::KiteControl, TutorialType::BodyDragging, TutorialType::BoardStarts,
                      TutorialType::BoardControl, TutorialType::ChangeDirection, TutorialType::CarvingTurns,
                      TutorialType::FirstJumps, TutorialType::AdvancedJumping, TutorialType::Grabs),
    [](const ::testing::TestParamInfo<TutorialType>& info) { return TutorialTypeName(info.param); });

// Each kind of challenge's pages, from its start page opened from the list to its result pages with
// the widest figures, every page of their pagers turned by its arrow, in every language.
class ChallengeTextFit : public TextFitTable<CourseRideFixture>, public ::testing::WithParamInterface<int> {};

TEST_P(ChallengeTextFit, EveryPageInEveryLanguageAndShape) {
    ToStartPage(static_cast<ChallengeID>(GetParam()));
    if (HasFatalFailure()) return;
    auto* kind = harness->FindObjectOfType<VZLChallenge>();
    ASSERT_NE(kind, nullptr);
    VZLChallenge_UI& ui = *kind->pUIManager;
    const ChallengeDescriptor descriptor = kind->Descriptor();
    harness->StepSeconds(1.0f);
    ASSERT_TRUE(ui.ShowingStartPanel());
    const textfit::Terms terms;
    textfit::BuiltTexts built;
    built.Remember(UI(), terms);
    // A session of the widest figures.
    SessionStats stats;
    stats.StartSession();
    stats.UpdateSessionTime(3599.0f);
    stats.UpdateGroundDistanceStat(123456.0f);
    stats.UpdateSpeedStat(44.0f);
    for (int i = 0; i < 999; ++i) {
        stats.JumpStarted();
        stats.JumpLanded(19.9f, 9.9f, 2.0f, 30.0f);
    }
    // The challenge waits on its start page meanwhile and may show it again: the page checked is set
    // on show alone before each check.
    std::vector<QVACanvasGroup*> all = {ui.pStartPanel.Get(), ui.pScoringInfo.Get(), ui.pSuccessPanel.Get(),
                                        ui.pFailedPanel_Score.Get(), ui.pFailedPanel_Time.Get()};
    auto alone = [&](QVACanvasGroup* page) {
        return [&, page] {
            for (QVACanvasGroup* p : all)
                if (p && p != page) p->HideImmediate();
            page->ShowImmediate();
        };
    };
    auto pages = [&](QVACanvasGroup* page, QVAAutoSwipeView_ItemList* pager, const std::string& name) {
        for (int i = 0; i < pager->ItemCount(); ++i) {
            CheckShapes(name + " page " + std::to_string(i + 1), alone(page));
            pager->RightArrowPressed();
            harness->StepSeconds(0.6f);
        }
    };
    for (VzLLanguage language : Languages()) {
        LanguageManager::SetCurrentLanguage(language);
        built.Show(terms, eng::Localization::CurrentLanguage());
        ui.ShowStartPanel(descriptor);
        harness->StepSeconds(0.6f);
        CheckShapes("start", alone(ui.pStartPanel.Get()));
        ui.HideStartPanel();
        ui.ShowScoringInfo(descriptor);
        harness->StepSeconds(0.6f);
        CheckShapes("scoring", alone(ui.pScoringInfo.Get()));
        ui.HideScoringInfo();
        ui.ShowSuccessPanel(descriptor, &stats, 1234567, 123456, 1357923, true, 3, 0);
        harness->StepSeconds(0.6f);
        pages(ui.pSuccessPanel.Get(), ui.pSuccessPanel->pMultiPanelContentView.Get(), "success");
        ui.HideSuccessPanel();
        if (descriptor.scoreIsPointsNotTime) {
            ui.ShowFailedPanel_Score(descriptor, &stats, 1234567, 123456, 1357923);
            harness->StepSeconds(0.6f);
            pages(ui.pFailedPanel_Score.Get(), ui.pFailedPanel_Score->pMultiPanelContentView.Get(),
                  "failed score");
            ui.HideFailedPanel_Score();
        } else {
            ui.ShowFailedPanel_Time(descriptor, &stats);
            harness->StepSeconds(0.6f);
            pages(ui.pFailedPanel_Time.Get(), ui.pFailedPanel_Time->pMultiPanelContentView.Get(),
                  "failed time");
            ui.HideFailedPanel_Time();
        }
        harness->StepSeconds(0.6f);
    }
    ExpectNoFaults();
}

// One of each kind: downwind blitz, competition zone, time trial, tricks on demand.
INSTANTIATE_TEST_SUITE_P(Kinds, ChallengeTextFit, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace flowtest
