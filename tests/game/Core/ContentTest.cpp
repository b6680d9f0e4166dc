// The shipped text tables and localisation: complete, consistent with what the
// game looks up, and within the XP budget.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Constants.h"
#include "game/Shared/ControlParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {

using coretest::CoreFixture;

// Checks the shipped texts and profile content against the code that reads them. The first two
// tests work on the text table: one asks it for gaps directly, the other calls the display
// functions in each language and watches the log. The other two read the tips and achievements
// from Profile(), which initialises the profile on its first call in a test. Several bounds and
// totals are written out by hand, so adding content can mean changing them here too.
class ContentTest : public CoreFixture {};

// A language may be enabled only when every term has a text in it.
TEST_F(ContentTest, EveryEnabledLanguageIsComplete) {
    int enabled = 0;
    for (const std::string& language : eng::Localization::Languages()) {
        if (!eng::Localization::IsLanguageEnabled(language)) continue;
        ++enabled;
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the missing terms.
        EXPECT_EQ(eng::Localization::MissingTerms(language), std::vector<std::string>{}) << language;
    }
    EXPECT_TRUE(eng::Localization::IsLanguageEnabled("English"));
    // An exact count: switching a language on or off fails here until the number is changed too.
    EXPECT_EQ(enabled, 9);
}

// Every term the display texts look up exists, in every enabled language.
TEST_F(ContentTest, EveryLookedUpTermExists) {
    Pallix& p = Profile();
    for (VzLLanguage language : LanguageManager::AvailableLanguages()) {
        LanguageManager::SetCurrentLanguage(language);
        // A new capture for each language, made after the switch, so a missing term is reported
        // against the language that lacks it. The texts returned below are ignored; the log alone
        // decides.
        eng::LogCapture log;
        // Last is an end marker here and is not looked up itself.
        for (int v = 0; v < static_cast<int>(WeatherTime::Last); ++v) {
            GameParameters::WeatherTimeDisplayText(static_cast<WeatherTime>(v));
        }
        for (int v = 0; v < static_cast<int>(WindDirection::Last); ++v) {
            GameParameters::WindDirectionDisplayText(static_cast<WindDirection>(v));
        }
        for (int v = 0; v < static_cast<int>(WindSpeed::Last); ++v) {
            GameParameters::WindSpeedDisplayText(static_cast<WindSpeed>(v));
        }
        for (int v = 1; v <= 9; ++v) LanguageManager::StringForLanguage(static_cast<VzLLanguage>(v));
        for (int v = 0; v <= 7; ++v) {
            CommonStrings::StringForChallengeType(static_cast<ChallengeType>(v));
            CommonStrings::StringForChallengeRules(static_cast<ChallengeType>(v));
        }
        for (int v = 0; v <= 7; ++v) CommonStrings::StringForAirTrickType(static_cast<AirTrickType>(v));
        // Starts at 1, so grab type 0 is never looked up.
        for (int v = 1; v <= 11; ++v) CommonStrings::StringForGrabType(static_cast<BoardGrabType>(v));
        for (BoundaryWarningType w :
             {BoundaryWarningType::Standard, BoundaryWarningType::WrongWay, BoundaryWarningType::CompZone})
            UIManager_InGame::BoundaryWarningText(w);
        for (HorizonTilt h : {HorizonTilt::Off, HorizonTilt::Rider, HorizonTilt::Screen})
            ControlParameters::HorizonTiltText(h);
        for (const auto& tip : p.LoadScreenTipsFactsAndInfo()) eng::Localization::Translate(tip.TermKey());
        // The term is built from the id: achievement 7 needs "Achievements/a7", so renumbering an
        // achievement also changes which text it shows.
        for (const auto& a : p.Achievements())
            eng::Localization::Translate("Achievements/a" + std::to_string(a.aID));
        EXPECT_FALSE(log.Contains("Localisation term missing")) << static_cast<int>(language);
    }
}

TEST_F(ContentTest, TipsCoverEveryMode) {
    Pallix& p = Profile();
    const auto& tips = p.LoadScreenTipsFactsAndInfo();
    EXPECT_GE(tips.size(), 20u);
    std::set<std::string> ids;
    for (const auto& tip : tips) {
        EXPECT_FALSE(tip.id.empty());
        // insert() reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(tip.id).second) << "tip id twice: " << tip.id;
        EXPECT_TRUE(tip.gameModes.kiteSchool || tip.gameModes.freeride || tip.gameModes.challenge) << tip.id;
    }
    // Even a player who has unlocked nothing sees a fitting tip on every loading screen.
    const auto nothingUnlocked = [](UnlockType) { return false; };
    for (GameMode mode :
         {GameMode::Tutorial, GameMode::Freeride, GameMode::WatchSavedReplay, GameMode::ChallengeMode}) {
        int applicable = 0;
        // The predicate answers false for every unlock, so a tip counts only if it applies without
        // one.
        for (const auto& tip : tips) applicable += tip.AppliesTo(mode, nothingUnlocked) ? 1 : 0;
        EXPECT_GE(applicable, 3) << static_cast<int>(mode);
    }
}

// Ids 0 to 32 once each, only pairs the evaluation judges, rewards of one to four
// stars; with the nine lessons and every challenge star they fill the XP bar.
TEST_F(ContentTest, AchievementsAreJudgedAndWithinTheXPBudget) {
    Pallix& p = Profile();
    const auto& list = p.Achievements();
    // Stops the test on a wrong size. Distinct ids running from 0 to 32 leave no gap only when
    // there are 33 of them.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(Pallix::cTotalNumAchievements));
    const std::set<AchievementMetric> lifetime = {
        AchievementMetric::JumpHeightTotal, AchievementMetric::HangTime,    AchievementMetric::GrabTime,
        AchievementMetric::RideDistance,    AchievementMetric::JumpsLanded, AchievementMetric::PointsScored,
        AchievementMetric::OnDemand};
    // Five metrics are in both sets. PointsScored and OnDemand are accepted only for a lifetime,
    // and JumpHeight, JumpGroundDistance and the two flag metrics only for a single session.
    const std::set<AchievementMetric> single = {
        AchievementMetric::JumpHeight,         AchievementMetric::JumpHeightTotal,
        AchievementMetric::HangTime,           AchievementMetric::GrabTime,
        AchievementMetric::RideDistance,       AchievementMetric::JumpsLanded,
        AchievementMetric::JumpGroundDistance, AchievementMetric::TimeTrialNoSit,
        AchievementMetric::DblitzNoCrash};
    std::set<int> ids;
    int rewards = 0;
    for (const auto& a : list) {
        SCOPED_TRACE(a.aID);
        EXPECT_TRUE(ids.insert(a.aID).second);
        if (a.theType == AchievementType::Life) {
            EXPECT_TRUE(lifetime.count(a.theMetric));
        } else {
            EXPECT_EQ(a.theType, AchievementType::Single);
            EXPECT_TRUE(single.count(a.theMetric));
        }
        // These two are met or not met, so they may go without a positive target.
        const bool flag = a.theMetric == AchievementMetric::TimeTrialNoSit ||
                          a.theMetric == AchievementMetric::DblitzNoCrash;
        EXPECT_TRUE(flag || a.aTarget > 0);
        // Together with the two bounds below, this allows exactly 25, 50, 75 and 100.
        EXPECT_EQ(a.aReward % 25, 0);
        EXPECT_GE(a.aReward, 25);
        EXPECT_LE(a.aReward, 100);
        rewards += a.aReward;
    }
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 32);

    int shippedLessons = 0;
    int everyLesson = 0;
    // Starts at 1 to skip None. Lessons up to Grabs go into both sums, the optional ones after it
    // only into everyLesson.
    for (int t = 1; t <= static_cast<int>(TutorialType::UnHooked); ++t) {
        const int xp = Pallix::XpForTutorial(static_cast<TutorialType>(t));
        everyLesson += xp;
        if (t <= static_cast<int>(TutorialType::Grabs)) shippedLessons += xp;
    }
    // Twelve challenges with three stars each, 36 stars in all.
    const int challengeStars = 12 * 3 * Constants::XP_PER_STAR;
    // Must match exactly: raising one reward by 25 needs 25 taken off elsewhere or a new maximum.
    EXPECT_EQ(shippedLessons + challengeStars + rewards, Constants::CURRENT_XP_MAX_VALUE);
    // With the optional lessons added the total may stay below the overall maximum, but not pass
    // it.
    EXPECT_LE(everyLesson + challengeStars + rewards, Constants::OVERALL_XP_MAX_VALUE);
}

}  // namespace
