// Every text of every language in its box at every shape of screen from 21:9 to 9:16: the menus'
// pages opened by their buttons from the home page, with the longest figures a profile reaches, the
// achievement banner with each language's longest goals, the panels of the lessons and the
// challenges as each language builds them, and the calls of a ride, a lesson's and a challenge's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/Panel_ChallengeFailedScore.h"
#include "game/Challenges/Panel_ChallengeFailedTime.h"
#include "game/Challenges/Panel_ChallengeStart.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/Panel_PowerUp.h"
#include "game/Challenges/Panel_ScoringInfo.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/Panel_TrickScoreboard.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/RideKeyHint.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/QVA/QVAStopWatch.h"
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
#include "game/Tutorials/WindWindowDome.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/Tutorials/WindowPowerLabels.h"
#include "game/Types/ChallengeTrickRequirement.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/Panel_Location.h"
#include "game/UI/InGame/UIManager_InGame.h"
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
    float minPixels = textfit::Options{}.minPixels;  // em size a text must keep; 0 checks it whole only
};
const Shape cShapes[] = {{2520, 1080, "21:9"}, {1280, 720, "16:9"}, {1024, 768, "4:3"},
                         {800, 800, "1:1"},    {600, 800, "3:4"},   {540, 960, "9:16"}};
// Where the kite school's upright grid is shortest of room for its height.
const Shape cNearSquare = {600, 700, "6:7"};
// A ride's texts near square: they take their upright places there, with fewer pixels to a canvas
// unit than at 9:16.
const Shape cNearSquareRide = {600, 700, "6:7"};

// The checks of one table, over any fixture that boots the game.
template <class Fixture>
class TextFitTable : public Fixture {
protected:
    using Fixture::harness;
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }

    // The page on show checked at every shape, back at 16:9 after. `arrange`, when given, sets the
    // panels on show again after the frames a new shape takes, in which a session may change them.
    void CheckShapes(const std::string& where, const std::function<void()>& arrange = {}) {
        for (const Shape& s : shapes) CheckShape(where, s, arrange);
        harness->Input().SetScreenSize(1280, 720);
        harness->Step(2);
    }
    // The page on show checked at one shape.
    void CheckShape(const std::string& where, const Shape& s, const std::function<void()>& arrange = {}) {
        harness->Input().SetScreenSize(s.width, s.height);
        if (arrange && settle) arrange();  // on show through the frames, which fit it to the shape
        harness->Step(2);
        if (arrange) arrange();
        textfit::Options options;
        options.minPixels = s.minPixels;
        for (const textfit::Fault& f : textfit::Check(UI(), options)) {
            if (wholeOnly && f.kind != "outside its box" && f.kind != "cut by the screen's edge" &&
                f.kind != "a word broken across lines")
                continue;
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
    // The shapes CheckShapes checks; a ride's texts are also checked near square.
    std::vector<Shape> shapes{std::begin(cShapes), std::end(cShapes)};
    bool wholeOnly = false;  // only a text cut, out of its box or broken inside a word is a fault
    bool settle = false;     // arranged before the frames a new shape takes too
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

// The splash's screens as they fade in and out one after another, each checked at every shape.
TEST_F(TextFit, TheSplashScreensAtEveryShape) {
    Boot(true);
    for (int look = 0; look < 60 && State() != GameState::OutGameMenus; ++look) {
        CheckShapes("splash");
        harness->StepSeconds(0.3f);
    }
    EXPECT_EQ(State(), GameState::OutGameMenus) << "the splash ends in the menus";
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

const eng::Transform* Locator(const eng::Ref<eng::GameObject>& locator) {
    return locator ? &locator->GetTransform() : nullptr;
}

// Each lesson's panels as its session built them, in every language: each shown alone under the
// lesson's title, an instruction with and without its skip button, each call of a panel that picks
// its words as it shows, each title alone, and the labels pinned over the world.
class LessonTextFit : public TextFit, public ::testing::WithParamInterface<TutorialType> {};

TEST_P(LessonTextFit, EveryPanelInEveryLanguageAndShape) {
    shapes.push_back(cNearSquareRide);
    Boot();
    harness->Input().SetTiltSource(eng::TiltSource::Keys);  // a desktop: the panels' captions show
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
    const WindWindowDome* dome = harness->FindObjectOfType<WindWindowDome>();
    std::vector<eng::GameObject*> pins;  // points of the world a check pins labels over
    // The lesson goes on meanwhile and shows its own panels: these are set again before each check.
    auto only = [&](std::vector<QVACanvasGroup*> shown) {
        return [&, shown] {
            for (auto* list : {&panels, &titles, &apart})
                for (QVACanvasGroup* p : *list) p->HideImmediate();
            for (QVACanvasGroup* p : shown) p->ShowImmediate();
        };
    };
    // The lesson's card on the kite school's page, whose name its title repeats.
    const TermLabel* card = nullptr;
    for (const eng::Canvas* canvas : UI().RootCanvases())
        for (const TermLabel* label : canvas->GetGameObject().GetComponentsInChildren<TermLabel>(true))
            if (label->pTerm == "TrainingCamp/Lesson" + TutorialTypeName(GetParam())) card = label;
    ASSERT_NE(card, nullptr);
    for (VzLLanguage language : Languages()) {
        LanguageManager::SetCurrentLanguage(language);
        built.Show(terms, eng::Localization::CurrentLanguage());
        for (const QVACanvasGroup* title : titles) {
            if (title != ui->pTitleTextPanel.Get()) continue;
            const eng::Label* text = title->GetGameObject().GetComponentInChildren<eng::Label>(true);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(textfit::Folded(text->Text()),
                      textfit::Folded(eng::Localization::Translate(card->pTerm)))
                << eng::Localization::CurrentLanguage() << ": the title \"" << text->Text()
                << "\" names another lesson than the card \"" << eng::Localization::Translate(card->pTerm)
                << "\"";
        }
        // The counters with the widest figures their lessons show.
        for (QVACanvasGroup* panel : panels) {
            if (auto* targets = dynamic_cast<Panel_TargetsHit*>(panel)) targets->UpdateTargetsHit(5, 5);
            if (auto* beach = dynamic_cast<Panel_BeachDistance*>(panel)) beach->UpdateDistance(888);
        }
        for (QVACanvasGroup* panel : panels) {
            const std::string name = panel->GetGameObject().Name();
            // A call whose words the lesson picks as it shows it: each of them in turn.
            if (auto* warning = dynamic_cast<BoardControlWarning*>(panel)) {
                for (BoardControlWarningType type :
                     {BoardControlWarningType::HeadUpwind, BoardControlWarningType::HeadDownwind})
                    CheckShapes(name + " " + std::to_string(static_cast<int>(type)), [&, type] {
                        only({})();
                        warning->ShowImmediate(type);
                    });
                continue;
            }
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
                for (const Shape& s : shapes)
                    if (panel != tally)
                        CheckShape(tally->GetGameObject().Name() + " with " + panel->GetGameObject().Name(),
                                   s, only({tally, panel}));
            harness->Input().SetScreenSize(1280, 720);
            harness->Step(2);
        }
        // The labels pinned over points of the world, placed as the lesson places them: over the
        // dome's locators, and over points on the screen's edges, where they still stand whole.
        for (QVACanvasGroup* p : apart) {
            auto* power = dynamic_cast<WindowPowerLabels*>(p);
            auto* clock = dynamic_cast<WindowClockFace*>(p);
            const std::string name = p->GetGameObject().Name();
            const auto pin = [&](eng::Vector2 viewport) {
                pins.push_back(harness->GetEngine().GetScene().CreateObject("Pin"));
                if (const eng::Camera* camera = eng::Camera::Main())
                    pins.back()->GetTransform().SetPosition(
                        camera->ViewportToWorldPoint({viewport.x, viewport.y, 30.0f}));
                return &pins.back()->GetTransform();
            };
            const auto pinned = [&](bool atEdges) {
                return [&, atEdges] {
                    only({p})();
                    if (power && atEdges) power->Initialise(pin({0.0f, 0.5f}), pin({1.0f, 0.5f}));
                    if (power && !atEdges && dome)
                        power->Initialise(Locator(dome->pPowerLow), Locator(dome->pPowerHigh));
                    if (clock && atEdges)
                        clock->InitialiseClockFace(pin({0.0f, 0.5f}), pin({0.0f, 1.0f}), pin({0.25f, 1.0f}),
                                                   pin({0.5f, 1.0f}), pin({0.75f, 1.0f}), pin({1.0f, 1.0f}),
                                                   pin({1.0f, 0.5f}));
                    if (clock && !atEdges && dome)
                        clock->InitialiseClockFace(Locator(dome->pOclock9), Locator(dome->pOclock10),
                                                   Locator(dome->pOclock11), Locator(dome->pOclock12),
                                                   Locator(dome->pOclock1), Locator(dome->pOclock2),
                                                   Locator(dome->pOclock3));
                };
            };
            // Pinned over the world, a label may stand over whatever is drawn there: whole is its due.
            wholeOnly = true;
            if (dome) CheckShapes(name + " over the dome", pinned(false));
            CheckShapes(name + " at the screen's edges", pinned(true));
            wholeOnly = false;
        }
        for (eng::GameObject* made : pins) harness->GetEngine().GetScene().Destroy(made);
        pins.clear();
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

// The ride's calls as a session shows them on a desktop, in every language at every shape: the
// riding area's three banners, the fly-in's place names, the fan's trick names in each of its sets,
// and in a challenge its count's Go, score boards, power-up bar and clocks and every request of the
// challenge table's on-demand runs. Each stands whole in its box and on the screen; where they stand
// among the ride's other read-outs is the heads-up's own check.
class RideTextFit : public TextFitTable<CourseRideFixture>, public ::testing::WithParamInterface<int> {};

TEST_P(RideTextFit, EveryCallWholeInEveryLanguageAndShape) {
    shapes.push_back(cNearSquareRide);
    wholeOnly = settle = true;
    if (GetParam() == 0) {
        Boot();
        ToMenus();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        harness->Input().SetTiltSource(eng::TiltSource::Keys);
        ASSERT_TRUE(ToFreeRide());
    } else {
        ToStartPage(static_cast<ChallengeID>(GetParam()));
        if (HasFatalFailure()) return;
        harness->Input().SetTiltSource(eng::TiltSource::Keys);
        auto* kind = harness->FindObjectOfType<VZLChallenge>();
        ASSERT_NE(kind, nullptr);
        ASSERT_TRUE(Press("ChallengeStart OK"));
        ASSERT_TRUE(FlyFor(10.0f, [&] { return kind->State() == ChallengeState::Challenge; }));
    }
    FlyFor(1.0f);
    UIManager_InGame* game = InGameUI();
    ASSERT_NE(game, nullptr);
    Panel_TrickSelection* fan = Controls()->TrickSelection();
    ASSERT_NE(fan, nullptr);
    auto* kind = harness->FindObjectOfType<VZLChallenge>();
    VZLChallenge_UI* challenge = kind ? kind->pUIManager.Get() : nullptr;
    const textfit::Terms terms;
    textfit::BuiltTexts built;
    built.Remember(UI(), terms);
    // Each call alone over the ride.
    std::vector<QVASlidePanel*> slides = {game->pLocationPanel.Get()};
    if (challenge)
        for (QVASlidePanel* p : std::initializer_list<QVASlidePanel*>{
                 challenge->pTrickRequester.Get(), challenge->pTrickScoreboard.Get(),
                 challenge->pTimeScoreboard.Get(), challenge->pPowerUpPanel.Get(),
                 challenge->pCountdownTimer.Get(), challenge->pStopwatch.Get()})
            if (p) slides.push_back(p);
    RideKeyHint* hint = Controls()->pRideKeyHint.Get();
    const auto hideAll = [&](bool keepHint = false) {
        if (hint && !keepHint) hint->Stop();
        game->pBoundaryWarning->HideImmediate();
        for (QVASlidePanel* p : slides) p->Hide(false);
        fan->HideSelectorsImmediate();
        if (challenge && challenge->p321Go) challenge->p321Go->HideImmediate();
    };
    std::vector<ChallengeTrickRequirement> requests;
    for (const ChallengeDescriptor& row : Challenges()->ChallengeDescriptions())
        for (const ChallengeTrickRequirement& r : row.TricksRequired()) requests.push_back(r);
    ASSERT_FALSE(requests.empty());
    for (VzLLanguage language : Languages()) {
        LanguageManager::SetCurrentLanguage(language);
        built.Show(terms, eng::Localization::CurrentLanguage());
        for (BoundaryWarningType type :
             {BoundaryWarningType::Standard, BoundaryWarningType::WrongWay, BoundaryWarningType::CompZone})
            CheckShapes("banner " + std::to_string(static_cast<int>(type)), [&, type] {
                hideAll();
                game->pBoundaryWarning->ShowImmediate(type);
            });
        CheckShapes("location", [&] {
            hideAll();
            game->pLocationPanel->Show(::Location::LeMorne);
            game->pLocationPanel->Show(false);
        });
        // The keys of the ride's first seconds, as a new session shows them (a free ride's: the
        // challenge's run may have the controls taken as its rider is reset).
        if (hint && !challenge) {
            CheckShapes("ride keys", [&] {
                hideAll(true);
                if (!hint->Showing()) hint->Rearm();
            });
            EXPECT_TRUE(hint->Showing()) << "the ride's keys were not named";
        }
        // The fan's names as a new session labels them, each set on show.
        fan->Initialise();
        for (const bool grabs : {false, true})
            for (const bool heels : {true, false}) {
                if (grabs && !heels) continue;
                fan->ResetSelectors(grabs, heels, 0);
                for (int set = 0; set < fan->NumSets(); ++set)
                    CheckShapes(std::string("fan ") +
                                    (grabs   ? "grabs "
                                     : heels ? "heels "
                                             : "toes ") +
                                    std::to_string(set),
                                [&, grabs, heels, set] {
                                    hideAll();
                                    fan->ResetSelectors(grabs, heels, set);
                                    fan->ShowSelectorsImmediate();
                                });
            }
        fan->Reset();
        if (!challenge) continue;
        for (QVASlidePanel* board : slides)
            if (board != game->pLocationPanel.Get() && board != challenge->pTrickRequester.Get())
                CheckShapes(board->GetGameObject().Name(), [&, board] {
                    hideAll();
                    board->Show(false);
                });
        if (QVA321Go* count = challenge->p321Go.Get())
            CheckShapes("321Go", [&, count] {
                hideAll();
                count->ShowImmediate();
                if (count->pLabel) count->pLabel->SetText(eng::Localization::Translate("ChallengeMode/Go"));
            });
        if (Panel_TrickRequest* asked = challenge->pTrickRequester.Get()) {
            asked->Initialise(static_cast<int>(requests.size()));
            for (size_t i = 0; i < requests.size(); ++i)
                CheckShapes("request " + std::to_string(i), [&, asked, i] {
                    hideAll();
                    const ChallengeTrickRequirement& r = requests[i];
                    asked->SetTrickRequest(static_cast<int>(i), r.jumpType, r.grabType, r.minHeight,
                                           r.fromToeside);
                    asked->Show(false);
                });
        }
        hideAll();
    }
    ExpectNoFaults();
}

// A free ride, and one challenge of each kind.
INSTANTIATE_TEST_SUITE_P(Sessions, RideTextFit, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace flowtest
