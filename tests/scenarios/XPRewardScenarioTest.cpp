// Through the real main scene by the player's inputs: a free ride's first landed jump announced as
// its achievement, and the XP of a challenge passed from the list, star by star, of a lesson passed
// for the first time from the kite school's page, and of the achievements the run met, flown into
// the rank bar: the shown XP catches up with the stored XP by fives once the loading screen has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/Panel_KiteSchool.h"
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPParticle.h"
#include "game/UI/OutGame/XPParticleManager.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/KiteSchoolRoadFixture.h"

namespace flowtest {
namespace {

class XPRewards : public CourseRideFixture {
protected:
    void TearDown() override {
        ScrollView_ChallengeModeContent::ChallengeModeAwardXP.RemoveAll(this);
        AchievementsNotification::AchievementAwardXP.RemoveAll(this);
        ScoreKeeper::TrickScoreEndedSuccess.Remove(this);
        CourseRideFixture::TearDown();
    }
};

TEST_F(XPRewards, AChallengesStarsAndItsAchievementsFlyIntoTheBar) {
    Boot();
    ToMenus();
    Pallix::instance()->UnlockAllTutorials();  // the kite school done: jumps are offered
    harness->StepSeconds(0.6f);
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(1));
    const RunOutcome run = RideRun(RideStyle::Steady);
    ASSERT_TRUE(run.ended && run.success);

    int starAwards = 0, achievementXp = 0;
    ScrollView_ChallengeModeContent::ChallengeModeAwardXP.Add(this, [&](int, eng::Vector3) { ++starAwards; });
    AchievementsNotification::AchievementAwardXP.Add(this,
                                                     [&](int xp, eng::Vector3) { achievementXp += xp; });
    ASSERT_TRUE(BackToList());
    Pallix& profile = *Pallix::instance();
    const XPBar& bar = *Menus()->pXpBar;
    const int shownAtReturn = bar.ShownXP();
    ASSERT_LT(shownAtReturn, profile.XP()) << "the run's XP is shown only as it arrives";

    int shown = shownAtReturn;
    bool stepsOfFive = true;
    for (int f = 0; f < 1800 && bar.ShownXP() < profile.XP(); ++f) {
        harness->Step();
        stepsOfFive = stepsOfFive && (bar.ShownXP() - shown) % 5 == 0 && bar.ShownXP() >= shown;
        shown = bar.ShownXP();
    }
    EXPECT_EQ(bar.ShownXP(), profile.XP());
    EXPECT_TRUE(stepsOfFive);
    EXPECT_GE(starAwards, 1);
    EXPECT_EQ(profile.XP() - shownAtReturn, 25 * starAwards + achievementXp);
    EXPECT_EQ(bar.pRankScore->Text(), std::to_string(profile.XP()) + " / 3100");
}

TEST_F(XPRewards, AFreeRidesFirstLandedJumpIsAnnouncedWithItsXp) {
    Boot();
    ToMenus();
    Pallix::instance()->UnlockAllTutorials();  // the kite school done, no jump landed yet
    harness->StepSeconds(0.6f);
    ASSERT_FALSE(Pallix::instance()->StoredAchievementCompleted(0));
    ASSERT_TRUE(ToFreeRide());
    ASSERT_TRUE(UpWithTheFanOffering());
    int landed = 0;
    ScoreKeeper::TrickScoreEndedSuccess.Add(this, [&landed](int) { ++landed; });
    ASSERT_TRUE(FlyFor(60.0f, [&] { return landed >= 1; })) << "no jump landed";
    FlyFor(1.0f);
    LiftEdgeThumb();
    Press("InGameMenuButton");
    harness->Step();
    Press("EndButton");
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));

    int bursts = 0;
    AchievementsNotification::AchievementAwardXP.Add(this, [&bursts](int xp, eng::Vector3) { bursts += xp; });
    const AchievementsNotificationManager& announcer = *Menus()->pAchievementsManager;
    ASSERT_TRUE(harness->StepUntil([&] { return announcer.CurrentNotification() != nullptr; }, 300));
    const AchievementsNotification& first = *announcer.CurrentNotification();
    EXPECT_EQ(first.pDescription->Text(), "Land your first jump.");
    EXPECT_EQ(first.XpAward(), 25);
    ASSERT_TRUE(harness->StepUntil([&] { return first.SentXPBurstEvent(); }, 300));
    EXPECT_GE(bursts, 25);
    EXPECT_TRUE(Pallix::instance()->StoredAchievementCompleted(0));
}

class LessonXP : public KiteSchoolRoadFixture {
protected:
    void TearDown() override {
        Panel_KiteSchool::KiteSchoolAwardXP.RemoveAll(this);
        XPParticle::XPParticleReachedTarget.RemoveAll(this);
        KiteSchoolRoadFixture::TearDown();
    }
};

// Kite control, the first lesson, flown by the thumb bar: its 25 XP is stored at once and its burst
// flies from the lesson's card on the page into the bar.
TEST_F(LessonXP, AFirstLessonsXpFliesFromItsCardIntoTheBar) {
    menusUnlocked.Off();
    Boot();
    ToKiteSchool();
    Pallix& profile = *Pallix::instance();
    const XPBar& bar = *Menus()->pXpBar;
    const XPParticleManager& particles = *bar.pXpParticleManager;
    const int shownBefore = bar.ShownXP();
    ASSERT_EQ(shownBefore, profile.XP());
    EXPECT_EQ(bar.pRankScore->Text(), std::to_string(shownBefore) + " / 3100");

    StoreKiteScheme(CustomUserSetting_Options::KiteControl_ThumbBar);
    StartFromPage(TutorialType::KiteControl);
    ASSERT_NE(KiteLesson(), nullptr);
    WatchKiteControl();
    EXPECT_EQ(FlyTargets(), static_cast<int>(KiteLesson()->WindowDome()->Targets().size()));
    ASSERT_EQ(KiteLesson()->State(), KiteControlState::End);

    std::vector<int> awards;
    eng::Vector3 awardedAt, medal;
    bool coveredAtAward = false;
    Panel_KiteSchool::KiteSchoolAwardXP.Add(this, [&](int xp, eng::Vector3 at) {
        awards.push_back(xp);
        awardedAt = at;
        medal = Card(TutorialType::KiteControl)->MedalPosition(0);
        coveredAtAward = LoadingScreen()->isShowing();
    });
    int arrivals = 0;
    XPParticle::XPParticleReachedTarget.Add(this, [&](XPParticle*) { ++arrivals; });
    ASSERT_TRUE(TapOnceShown("KiteControl End Ok"));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
    harness->Step();
    ASSERT_TRUE(OnThePage());
    EXPECT_EQ(profile.XP() - shownBefore, 25);
    ASSERT_EQ(awards, (std::vector<int>{25}));
    EXPECT_EQ(awardedAt, medal) << "not from the lesson's card";
    EXPECT_TRUE(coveredAtAward) << "the award came after the loading screen";

    // Nothing flies while the loading screen covers the page; in its first frame gone the five dots
    // leave the card's medal.
    bool stillWhileCovered = true;
    for (int f = 0; f < 300 && LoadingScreen()->isShowing(); ++f) {
        stillWhileCovered = stillWhileCovered && particles.ParticlesInUse().empty();
        harness->Step();
    }
    ASSERT_FALSE(LoadingScreen()->isShowing());
    EXPECT_TRUE(stillWhileCovered);
    EXPECT_EQ(bar.ShownXP(), shownBefore);
    ASSERT_EQ(particles.ParticlesInUse().size(), 5u);
    for (const XPParticle* p : particles.ParticlesInUse())
        EXPECT_LT((p->Position() - awardedAt).Magnitude(), 3.0f);

    // Five dots reach the bar; the shown XP climbs by fives to the stored XP.
    size_t inFlight = particles.ParticlesInUse().size();
    int shown = shownBefore;
    bool stepsOfFive = true;
    for (int f = 0; f < 900 && bar.ShownXP() < profile.XP(); ++f) {
        harness->Step();
        inFlight = std::max(inFlight, particles.ParticlesInUse().size());
        stepsOfFive = stepsOfFive && bar.ShownXP() >= shown && (bar.ShownXP() - shown) % 5 == 0;
        shown = bar.ShownXP();
    }
    EXPECT_EQ(inFlight, 5u);
    EXPECT_EQ(arrivals, 5);
    EXPECT_TRUE(stepsOfFive);
    EXPECT_EQ(bar.ShownXP(), profile.XP());
    EXPECT_EQ(bar.pRankScore->Text(), std::to_string(profile.XP()) + " / 3100");
    EXPECT_TRUE(particles.ParticlesInUse().empty());
}

}  // namespace
}  // namespace flowtest
