// The challenge pages as the shipped interface builds them: the three text forms, the medals, the
// requirements without and with a best, the summary of a passed and a failed run, the statistics'
// columns per language, and a result page's pager turning by itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/loc/Localization.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengePageTexts.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Panel_ChallengeFailedScore.h"
#include "game/Challenges/Panel_ChallengeRules.h"
#include "game/Challenges/Panel_ChallengeScoreRequirements.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_ChallengeStart.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/Panel_SessionStats.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/SessionStats.h"
#include "game/UI/General/ChallengeMedals.h"

namespace {

// Worked values for the text forms. Time pads both parts to two digits, so 95 s is 1 min 35 s and
// reads 01' 35". PlainTime doesn't pad, so 180 s reads 3' 0", and it drops fractions: 75.5 s is 1
// min 15 s.
TEST(ChallengePageTexts, PointsTimesAndLimits) {
    EXPECT_EQ(challengetext::Points(12500), "12,500");
    EXPECT_EQ(challengetext::Points(0), "");  // a threshold of 0 shows an empty label
    EXPECT_EQ(challengetext::PointsOrZero(0), "0");
    EXPECT_EQ(challengetext::PointsOrZero(1234567), "1,234,567");
    EXPECT_EQ(challengetext::Time(95.0f), "01' 35\"");
    EXPECT_EQ(challengetext::Time(3725.0f), "02' 05\"");  // 1 h 2 min 5 s: the hour is dropped
    EXPECT_EQ(challengetext::Time(0.0f), "00' 00\"");
    EXPECT_EQ(challengetext::PlainTime(180.0f), "3' 0\"");
    EXPECT_EQ(challengetext::PlainTime(75.5f), "1' 15\"");
}

// The on-demand kind with the shared interface, on a canvas, in a scene stepped at 60 Hz.
class ChallengePagesTest : public ::testing::Test {
protected:
    static constexpr float cFrame = 1.0f / 60.0f;  // s

    // The clock and the texts are global, so an earlier test may have left them in any state. Both
    // are set up before the interface is built, and the challenge is added before that too,
    // because the builder takes it by reference.
    ChallengePagesTest() {
        eng::Time::Reset();
        eng::Localization::Load();
        eng::GameObject* root = scene.CreateObject("Challenge");
        kind = root->AddComponent<Challenge_OnDemand>();
        ui = BuildChallengeInterface(*kind, uibuild::Canvas(scene, "Canvas", &root->GetTransform(), 15));
    }
    // Leaves the shared clock at its start for whichever test runs next.
    ~ChallengePagesTest() override { eng::Time::Reset(); }
    // Each frame is handed a fixed 1/60 s instead of real time, so Step(60) is one second of game
    // time however fast the machine is.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) loop.RunFrame(cFrame);
    }
    // A row scored in points, where more is better and the marks rise. The limit of 180 s is what
    // the start page shows as 3' 0". No best score is set, which the tests for the dashes rely on.
    static ChallengeDescriptor Points() {
        ChallengeDescriptor d;
        d.challengeID = ChallengeID::Challenge4;
        d.challengeType = ChallengeType::OnDemand;
        d.oneStarPtsOrSecs = 5000;
        d.twoStarPtsOrSecs = 12500;
        d.threeStarPtsOrSecs = 20000;
        d.timeLimit = 180.0f;
        d.hasTimeLimit = true;
        d.scoreIsPointsNotTime = true;
        d.highestIsBest = true;
        return d;
    }
    // A row scored in seconds, where less is better, so the marks fall: 300 s for one star, 200 s
    // for three. It starts from Points(), so timeLimit still holds 180 and only the flag says
    // there is no limit.
    static ChallengeDescriptor Time() {
        ChallengeDescriptor d = Points();
        d.challengeType = ChallengeType::TimeTrial;
        d.oneStarPtsOrSecs = 300;
        d.twoStarPtsOrSecs = 240;
        d.threeStarPtsOrSecs = 200;
        d.hasTimeLimit = false;
        d.scoreIsPointsNotTime = false;
        d.highestIsBest = false;
        return d;
    }
    // The medals a display shows, as "M" (medal) and "-" (empty place); "off" when hidden.
    static std::string Medals(const ChallengeMedals& m) {
        // Reads the display's own switch and not its parents', so medals on a page that isn't
        // shown still give their letters here.
        if (!m.GetGameObject().IsActiveSelf()) return "off";
        std::string s;
        // The medal picture is compared first, so the letters tell the two apart only while the
        // sprites differ. A place with neither picture gives "?", which shows up in the failed
        // comparison.
        for (const eng::Image* star : {m.pStar1.Get(), m.pStar2.Get(), m.pStar3.Get()})
            s += star->GetSprite() == m.pMedalSprite ? "M" : star->GetSprite() == m.pEmptySprite ? "-" : "?";
        return s;
    }
    static std::string Text(const eng::Ref<eng::Label>& label) { return label->Text(); }

    eng::Scene scene;
    // Built from the scene, so it has to be declared after it: members are constructed in this
    // order and destroyed in reverse, which takes the loop away before the scene it refers to.
    eng::Loop loop{scene};
    // Both point at components on objects in the scene, which go away with it; the test doesn't
    // delete them.
    Challenge_OnDemand* kind = nullptr;
    VZLChallenge_UI* ui = nullptr;
};

TEST_F(ChallengePagesTest, MedalsShowTheFirstStarsWhateverTheCount) {
    ChallengeMedals& medals = *ui->pSuccessPanel->pScoreSummaryPanel->pStars;
    const struct {
        int stars;
        const char* shown;
    } cases[] = {{-1, "---"}, {0, "---"}, {1, "M--"}, {2, "MM-"}, {3, "MMM"}, {5, "MMM"}};
    // Counts outside 0 to 3 are held to the nearest end: -1 shows no medal and 5 shows three.
    for (const auto& c : cases) {
        // Clears the medals of the case before, so each count is drawn from the same empty start.
        medals.HideStars();
        medals.ShowStars(c.stars);
        EXPECT_EQ(Medals(medals), c.shown) << c.stars;
    }
    // Together with the next check this backs up the letters above: were the two sprites equal, an
    // empty place would be read as "M".
    EXPECT_NE(medals.pMedalSprite.GetTexture(), nullptr);
    EXPECT_NE(medals.pMedalSprite, medals.pEmptySprite);  // two pictures of our own
}

TEST_F(ChallengePagesTest, StartPageShowsTitleRulesAndRequirements) {
    ui->ShowStartPanel(Points());
    Panel_ChallengeStart& start = *ui->pStartPanel;
    EXPECT_TRUE(ui->ShowingStartPanel());
    // Compared with the translation and not a fixed text, so the check holds in whichever language
    // is current. The row's challenge type decides which title and rules are shown.
    EXPECT_EQ(Text(start.pTitle), eng::Localization::Translate("ChallengeMode/OnDemandTitle"));
    EXPECT_EQ(Text(start.pRulesPanel->pRulesText),
              eng::Localization::Translate("ChallengeMode/OnDemandRules"));
    Panel_ChallengeScoreRequirements& req = *start.pScoreRequirementsPanel;
    EXPECT_EQ(Text(req.p1starPointsRequiredText), "5,000");
    EXPECT_EQ(Text(req.p2starPointsRequiredText), "12,500");
    EXPECT_EQ(Text(req.p3starPointsRequiredText), "20,000");
    // 180 s in the unpadded form, while times scored or required for stars use the padded one.
    EXPECT_EQ(Text(req.pTimeRequiredText), "3' 0\"");
    ui->HideStartPanel();
    EXPECT_FALSE(ui->ShowingStartPanel());
}

TEST_F(ChallengePagesTest, RequirementsWithoutAndWithABest) {
    Panel_ChallengeScoreRequirements& req = *ui->pStartPanel->pScoreRequirementsPanel;
    ChallengeMedals& best = *req.pBestStars;
    // No best yet: dashes, and the stars display is left as it was (hidden, then showing one medal).
    req.SetRequirements(Points());
    EXPECT_EQ(Text(req.pBestScoreText), "----------");
    EXPECT_EQ(Medals(best), "off");
    // Sets a medal by hand so that the next call can show it leaves the display alone. Had the
    // display stayed hidden, doing nothing and hiding it would look the same.
    best.ShowStars(1);
    // A row scored in time changes the form of the dashes and of the marks: 300 s for the first
    // star becomes 05' 00".
    req.SetRequirements(Time());
    EXPECT_EQ(Text(req.pBestScoreText), "---' ---\"");
    EXPECT_EQ(Medals(best), "M--");
    EXPECT_EQ(Text(req.p1starPointsRequiredText), "05' 00\"");
    EXPECT_EQ(Text(req.pTimeRequiredText), "3' 0\"");  // no limit now: the label keeps what it had

    ChallengeDescriptor d = Points();
    // A best score replaces the dashes and brings up as many medals as bestScoreStars says. The
    // display goes from one medal to two here, so the earlier state isn't left standing.
    d.bestScore = 14250;
    d.bestScoreStars = 2;
    req.SetRequirements(d);
    EXPECT_EQ(Text(req.pBestScoreText), "14,250");
    EXPECT_EQ(Medals(best), "MM-");
    d = Time();
    // 3725 s is 1 h 2 min 5 s. The best time uses the same form as the other times, so the hour is
    // lost here too and 02' 05" remains.
    d.bestScore = 3725;
    d.bestScoreStars = 3;
    req.SetRequirements(d);
    EXPECT_EQ(Text(req.pBestScoreText), "02' 05\"");
    EXPECT_EQ(Medals(best), "MMM");
}

TEST_F(ChallengePagesTest, ResultPagesSummariseTheRun) {
    // A session in which nothing happened; the page still needs an object to read its statistics
    // from.
    const SessionStats stats;
    // The points, bonus and total are handed in ready-made: 14250 + 0 = 14250. Two stars fit that
    // total, which lies between the marks of 12500 and 20000.
    ui->ShowSuccessPanel(Points(), &stats, 14250, 0, 14250, true, 2, 2);
    Panel_ChallengeScoreSummary& won = *ui->pSuccessPanel->pScoreSummaryPanel;
    EXPECT_EQ(Text(won.pPointsScoredText), "14,250");
    // A bonus of 0 is written out as "0", unlike a mark of 0, which leaves its label empty.
    EXPECT_EQ(Text(won.pTimeBonusText), "0");
    EXPECT_EQ(Text(won.pTotalScoreText), "14,250");
    EXPECT_TRUE(won.pNewRecord->IsActiveSelf());
    EXPECT_EQ(Medals(*won.pStars), "MM-");

    // A time challenge totals in minutes and seconds; a failed one has no stars and no record mark.
    ui->ShowFailedPanel_Score(Time(), nullptr, 0, 0, 320);
    Panel_ChallengeScoreSummary& lost = *ui->pFailedPanel_Score->pScoreSummaryPanel;
    EXPECT_EQ(Text(lost.pPointsScoredText), "0");
    EXPECT_EQ(Text(lost.pTotalScoreText), "05' 20\"");
    EXPECT_FALSE(lost.pNewRecord->IsActiveSelf());
    EXPECT_EQ(Medals(*lost.pStars), "---");
    // The failed page carries its own rules panel, filled from the row's type, so a time trial
    // shows its own rules although this interface belongs to an on-demand challenge.
    EXPECT_EQ(Text(ui->pFailedPanel_Score->pRulesPanel->pRulesText),
              eng::Localization::Translate("ChallengeMode/TimeTrialRules"));
}

TEST_F(ChallengePagesTest, StatisticsTexts) {
    SessionStats stats;
    // The session is opened before any figures go in, and each JumpStarted is paired with a
    // JumpLanded, which brings the height and the hang time of that jump.
    stats.StartSession();
    stats.UpdateSessionTime(125.0f);
    stats.JumpStarted();
    stats.JumpLanded(4.26f, 1.75f, 0.0f, 10.0f);
    stats.JumpStarted();
    stats.JumpLanded(2.0f, 1.0f, 0.0f, 5.0f);
    Panel_SessionStats& panel = *ui->pSuccessPanel->pSessionStatsPanel;
    panel.SetStats(stats);
    // 125 s is 2 min 5 s.
    EXPECT_EQ(Text(panel.pSessionTime), "02' 05\"");
    EXPECT_EQ(Text(panel.pMaxJump), "4.2m");      // truncated to tenths
    EXPECT_EQ(Text(panel.pTotalHeight), "6.2m");  // 6.26
    // Cut and not rounded: 1.75 s would round to 1.8.
    EXPECT_EQ(Text(panel.pMaxHangTime), "1.7s");
    // 1.75 + 1.0 = 2.75 s. The total uses the minutes form, which drops the fraction and leaves 2
    // s.
    EXPECT_EQ(Text(panel.pTotalHangTime), "00' 02\"");
    EXPECT_EQ(Text(panel.pNumberOfJumps), "2");
    EXPECT_EQ(Text(panel.pDistanceCovered), "0.0 km");
    // The unit of speed is looked up in the current language, while the km above is the same in
    // all of them.
    EXPECT_EQ(Text(panel.pMaxSpeed), "0.0 " + eng::Localization::Translate("Stats/Kph"));
}

TEST(ChallengeStatsColumns, PlacedPerLanguageAndLayout) {
    const struct {
        VzLLanguage language;
        bool wide;
        float left, right;
    } cases[] = {
        {VzLLanguage::Polish, true, -190.0f, 280.0f},   {VzLLanguage::Polish, false, -160.0f, 235.0f},
        {VzLLanguage::English, false, -160.0f, 215.0f}, {VzLLanguage::French, true, -180.0f, 300.0f},
        {VzLLanguage::German, false, -115.0f, 220.0f},  {VzLLanguage::Spanish, true, -170.0f, 240.0f}};
    for (const auto& c : cases) {
        Panel_SessionStats::ColumnXs xs;
        // Stops the test when a language has no columns, because xs is an out parameter that would
        // then be read without having been filled.
        ASSERT_TRUE(Panel_SessionStats::ColumnsFor(c.language, c.wide, xs)) << static_cast<int>(c.language);
        EXPECT_EQ(xs.left, c.left);
        EXPECT_EQ(xs.right, c.right);
    }
    Panel_SessionStats::ColumnXs xs{.left = 1.0f, .right = 2.0f};
    // Neither value has columns, so the call reports false. A caller has to look at the result
    // before placing anything by xs.
    EXPECT_FALSE(Panel_SessionStats::ColumnsFor(VzLLanguage::None, true, xs));
    EXPECT_FALSE(Panel_SessionStats::ColumnsFor(VzLLanguage::Last, false, xs));
}

TEST_F(ChallengePagesTest, ResultPagersTurnByThemselvesUntilHidden) {
    ui->ShowFailedPanel_Score(Points(), nullptr, 100, 0, 100);
    QVAAutoSwipeView_ItemList& pager = *ui->pFailedPanel_Score->pMultiPanelContentView;
    ASSERT_EQ(pager.ItemCount(), 4);  // summary, rules, requirements, statistics
    EXPECT_EQ(pager.CurrentItem(), 0);
    // 242 frames, a little over 4 s: long enough for one turn and too short for a second, so the
    // pager must stand on exactly the next page.
    Step(60 * 4 + 2);  // past one resting time
    EXPECT_EQ(pager.CurrentItem(), 1);
    ui->HideFailedPanel_Score();
    // 540 frames are 9 s, more than twice the wait that brought the first turn. A pager still
    // running would have moved on by now.
    Step(60 * 9);
    EXPECT_EQ(pager.CurrentItem(), 1);  // hidden: it stops turning
    // No frame is stepped before the check, so going back to the first page must happen while the
    // page is being shown and not on a later update.
    ui->ShowFailedPanel_Score(Points(), nullptr, 100, 0, 100);
    EXPECT_EQ(pager.CurrentItem(), 0);  // shown again: from the first page
}

TEST(ChallengePageTerms, EveryLabelExistsInEveryLanguage) {
    // Without the texts the checks below would mean nothing, so a failed load ends the test here.
    ASSERT_TRUE(eng::Localization::Load());
    const std::string before = eng::Localization::CurrentLanguage();
    for (const std::string& language : eng::Localization::Languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        for (const char* key : {"ChallengeMode/PageOk",
                                "ChallengeMode/PageRetry",
                                "ChallengeMode/PageBack",
                                "ChallengeMode/PageScoring",
                                "ChallengeMode/PageRules",
                                "ChallengeMode/PageRequirements",
                                "ChallengeMode/PageTimeLimit",
                                "ChallengeMode/PageBest",
                                "ChallengeMode/PageScore",
                                "ChallengeMode/PagePoints",
                                "ChallengeMode/PageTimeBonus",
                                "ChallengeMode/PageTotal",
                                "ChallengeMode/PageNewRecord",
                                "ChallengeMode/PageStats",
                                "ChallengeMode/PageSuccess",
                                "ChallengeMode/PageFailedScore",
                                "ChallengeMode/PageFailedTime",
                                "ChallengeMode/ScoringInfo",
                                "Stats/SessionTime",
                                "Stats/Distance",
                                "Stats/MaxSpeed",
                                "Stats/AveSpeed",
                                "Stats/MaxJump",
                                "Stats/MaxHangTime",
                                "Stats/Jumps",
                                "Stats/TotalHeight",
                                "Stats/TotalHangTime",
                                "Stats/Kph"}) {
            // EXPECT and not ASSERT, so one run lists all missing terms. The trace above adds the
            // language to each report and the key is printed with it.
            EXPECT_TRUE(eng::Localization::HasTerm(key)) << key;
            EXPECT_FALSE(eng::Localization::Translate(key).empty()) << key;
        }
    }
    // Puts back the language that was current before, so that later tests comparing translated
    // texts aren't left in the last one of the loop.
    eng::Localization::SetCurrentLanguage(before);
}

}  // namespace
