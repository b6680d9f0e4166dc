// Achievement bits and the analytics events of lessons, challenges and achievements.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/Core/CoreTestSupport.h"

namespace {

using coretest::CoreFixture;
using Fields = std::vector<std::pair<std::string, int>>;

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
// Profile(), Word() and mAnalytics, used throughout below, come from the base.
class AchievementsTest : public CoreFixture {};

// Only the id and the reward are set, and the other fields keep their defaults. The XP totals in
// the tests rely on the default reward of 50.
AchievementDescriptor Achievement(int id, int reward = 50) {
    AchievementDescriptor d;
    d.aID = id;
    d.aReward = reward;
    return d;
}

// All the cases run on one profile, so the stored words build up and each row lists every bit set
// so far, which makes the order of the rows matter. An id up to 30 is its own bit number in the
// first word; from 31 on, the bit in the second word is the id less 31, so 32 lands on bit 1.
TEST_F(AchievementsTest, BitsOfBothWords) {
    Pallix& p = Profile();
    const struct {
        int id;
        uint32_t achievements, achievementsII;
    } cases[] = {
        {0, 1u << 0, 0u},
        {30, (1u << 0) | (1u << 30), 0u},
        {31, (1u << 0) | (1u << 30), 1u << 0},  // ids 31 and 32 live in the second word
        {32, (1u << 0) | (1u << 30), (1u << 0) | (1u << 1)},
    };
    // Running total across the cases: 50 for each store, so 200 after the fourth.
    int xp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Asked before the store, this catches a lookup that mixes up the words: when id 31 is
        // asked for, bit 0 of the first word is already set by id 0, yet the answer must be false.
        EXPECT_FALSE(p.StoredAchievementCompleted(c.id));
        p.StoreAchievementAsCompleted(Achievement(c.id));
        xp += 50;
        EXPECT_TRUE(p.StoredAchievementCompleted(c.id));
        EXPECT_EQ(Word("Achievements"), c.achievements);
        EXPECT_EQ(Word("AchievementsII"), c.achievementsII);
        EXPECT_EQ(p.XP(), xp);
        // back() needs a non-empty list, hence ASSERT. The events are not cleared between cases,
        // so only the newest is looked at.
        ASSERT_FALSE(mAnalytics.Events().empty());
        EXPECT_EQ(mAnalytics.Events().back().name, "Achieve" + std::to_string(c.id));
    }
    // Id 1 was never stored, though bit 1 of the second word is now set by id 32.
    EXPECT_FALSE(p.StoredAchievementCompleted(1));
}

// Beyond the 33 bits an id would be an undefined shift: rejected with a log line.
TEST_F(AchievementsTest, IdsOutsideTheWordsAreRejected) {
    Pallix& p = Profile();
    // 33 is the first id above the valid 0 to 32, -1 is just below them and 64 is far above.
    for (int id : {33, -1, 64}) {
        SCOPED_TRACE(id);
        eng::LogCapture log;
        mAnalytics.Clear();
        p.StoreAchievementAsCompleted(Achievement(id));
        EXPECT_TRUE(
            log.Contains("Achievement id out of range - " + std::to_string(id), eng::LogLevel::Error));
        EXPECT_TRUE(mAnalytics.Events().empty());
        // The lookup has to cope with the same bad ids and answer false.
        EXPECT_FALSE(p.StoredAchievementCompleted(id));
    }
    // Checked once after the loop: a bit set or a reward paid by any of the three ids would still
    // show here.
    EXPECT_EQ(eng::Prefs::GetInt("Achievements"), 0);
    EXPECT_EQ(eng::Prefs::GetInt("AchievementsII"), 0);
    EXPECT_EQ(p.XP(), 0);
}

// The store does not look at whether the bit is already set. Setting it again changes nothing, but
// the reward of 75 is added each time, giving 150, so a caller that wants to pay once must ask
// StoredAchievementCompleted first.
TEST_F(AchievementsTest, StoringTwiceKeepsTheBitAndPaysAgain) {
    Pallix& p = Profile();
    p.StoreAchievementAsCompleted(Achievement(7, 75));
    p.StoreAchievementAsCompleted(Achievement(7, 75));
    EXPECT_EQ(Word("Achievements"), 1u << 7);
    EXPECT_EQ(p.XP(), 150);
}

TEST_F(AchievementsTest, EventCarriesLifetimeSessionsAndWholeSeconds) {
    Pallix& p = Profile();
    eng::Prefs::SetSignedInt("Sessions", 4);
    // The fraction is cut off, not rounded: 59.9 is reported as 59, where rounding would give 60.
    eng::Prefs::SetSignedFloat("SessionsTime", 59.9f);
    p.StoreAchievementAsCompleted(Achievement(12));
    ASSERT_EQ(mAnalytics.Events().size(), 1u);
    EXPECT_EQ(mAnalytics.Events()[0].name, "Achieve12");
    // Fields is a vector, so equality covers the order of the fields as well as their values.
    EXPECT_EQ(mAnalytics.Events()[0].fields, (Fields{{"AfterSessions", 4}, {"AfterSeconds", 59}}));
}

// The baseline for a lesson event, with every counter at 0. Each case raises one of them through
// WithOne.
const Fields cTutorialFieldsZero = {{"started", 0},
                                    {"quit", 0},
                                    {"restarted", 0},
                                    {"completed", 0},
                                    {"fail_courseBoundary", 0},
                                    {"fail_terrainBoundaryCrash", 0},
                                    {"fail_kiteCollision", 0},
                                    {"fail_satDownWipeout", 0}};

// Works on its own copy, so the shared baselines stay at zero. A name that matches no field
// returns the list unchanged, so a misspelt field in a case shows up as a failed comparison.
Fields WithOne(Fields fields, const std::string& name, int value = 1) {
    for (auto& [field, v] : fields)
        if (field == name) v = value;
    return fields;
}

// Every lesson event carries the eight fields in this order, exactly one of them 1.
TEST_F(AchievementsTest, LessonEvents) {
    Pallix& p = Profile();
    const struct {
        // A member pointer lets one loop drive all eight report methods. Each is paired with a
        // different lesson, so the event name and the raised field are both tested in every row.
        void (Pallix::*report)(TutorialType);
        TutorialType lesson;
        const char* name;
        const char* field;
    } cases[] = {
        {&Pallix::OnTutorialStarted, TutorialType::KiteControl, "KiteControl", "started"},
        {&Pallix::OnTutorialQuit, TutorialType::BodyDragging, "BodyDragging", "quit"},
        {&Pallix::OnTutorialRestarted, TutorialType::BoardStarts, "BoardStarts", "restarted"},
        {&Pallix::OnTutorialFinishedInSuccess, TutorialType::BoardControl, "BoardControl", "completed"},
        {&Pallix::OnTutorialFail_CourseBoundary, TutorialType::ChangeDirection, "ChangeDirection",
         "fail_courseBoundary"},
        {&Pallix::OnTutorialFail_TerrainBoundary, TutorialType::CarvingTurns, "CarvingTurns",
         "fail_terrainBoundaryCrash"},
        {&Pallix::OnTutorialFail_KiteCollision, TutorialType::AdvancedJumping, "AdvancedJumping",
         "fail_kiteCollision"},
        {&Pallix::OnTutorialFail_SatDown, TutorialType::UnHooked, "UnHooked", "fail_satDownWipeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count of exactly one event below would include those of earlier cases.
        mAnalytics.Clear();
        (p.*c.report)(c.lesson);
        ASSERT_EQ(mAnalytics.Events().size(), 1u);
        EXPECT_EQ(mAnalytics.Events()[0].name, c.name);
        EXPECT_EQ(mAnalytics.Events()[0].fields, WithOne(cTutorialFieldsZero, c.field));
    }
}

TEST_F(AchievementsTest, ChallengeEvents) {
    Pallix& p = Profile();
    // Challenge events have their own seven fields. endScore stays 0 in every report of the loop
    // below; only a success fills it.
    const Fields zero = {{"started", 0},  {"quit", 0},       {"restarted", 0}, {"completed", 0},
                         {"endScore", 0}, {"fail_score", 0}, {"fail_time", 0}};
    const struct {
        void (Pallix::*report)(ChallengeID);
        ChallengeID id;
        const char* name;
        const char* field;
    } cases[] = {
        {&Pallix::OnChallengeStarted, ChallengeID::Challenge1, "Challenge1", "started"},
        {&Pallix::OnChallengeRestarted, ChallengeID::Challenge4, "Challenge4", "restarted"},
        {&Pallix::OnChallengeQuit, ChallengeID::Challenge9, "Challenge9", "quit"},
        {&Pallix::OnChallengeFail_Score, ChallengeID::Challenge10, "Challenge10", "fail_score"},
        {&Pallix::OnChallengeFail_Time, ChallengeID::Challenge12, "Challenge12", "fail_time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mAnalytics.Clear();
        (p.*c.report)(c.id);
        ASSERT_EQ(mAnalytics.Events().size(), 1u);
        EXPECT_EQ(mAnalytics.Events()[0].name, c.name);
        EXPECT_EQ(mAnalytics.Events()[0].fields, WithOne(zero, c.field));
    }

    // Success reports the score; a negative one is refused and reports nothing.
    for (int score : {4200, 0, -7}) {
        SCOPED_TRACE(score);
        mAnalytics.Clear();
        ChallengeDescriptor d;
        d.challengeID = ChallengeID::Challenge3;
        p.OnChallengeSuccess(d, score, 0);
        // Zero is still a valid score and is reported, so only -7 takes this branch. The continue
        // skips the checks that need an event.
        if (score < 0) {
            EXPECT_TRUE(mAnalytics.Events().empty());
            continue;
        }
        ASSERT_EQ(mAnalytics.Events().size(), 1u);
        EXPECT_EQ(mAnalytics.Events()[0].name, "Challenge3");
        // Two fields change on success: 4200 gives completed 1 and endScore 4200. With a score of
        // 0, completed alone tells the event from the baseline.
        EXPECT_EQ(mAnalytics.Events()[0].fields, WithOne(WithOne(zero, "completed"), "endScore", score));
    }
}

}  // namespace
