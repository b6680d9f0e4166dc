// Progress word, XP, unlocks and challenge bests.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/Core/CoreTestSupport.h"

namespace {

using coretest::CoreFixture;

// Field layout of "Chutex".
uint32_t LastTutorialBits(uint32_t w) {
    // The tests decode the word by hand rather than through the profile's getters, because those
    // clamp what they read. This field has 4 bits (5 to 8), so it can hold 15 although the last
    // lesson is 11.
    return (w >> 5) & 0xF;
}
uint32_t LastChallengeBits(uint32_t w) {
    // Five bits, 10 to 14, hold 0 to 31, while valid challenges end at 12.
    return (w >> 10) & 0x1F;
}
uint32_t LastWatchedBits(uint32_t w) {
    return (w >> 15) & 0xF;
}
// XP fills the top 12 bits, so no mask is needed. The parameter must stay unsigned: shifting a
// negative int would copy the sign bit into the result.
uint32_t XPBits(uint32_t w) {
    return w >> 20;
}
// Bits 9 and 19 lie between the fields and belong to none of them.
uint32_t ReservedBits(uint32_t w) {
    return w & ((1u << 9) | (1u << 19));
}
uint32_t MarkerBits(uint32_t w) {
    return w & 0x1F;
}

// A raw progress word as another writer (an older build, a damaged store) might have left it.
int RawProgress(uint32_t tutorial, uint32_t challenge, uint32_t watched, uint32_t xp) {
    // Nothing is masked, so each argument must fit its field (15, 31, 15 and 4095 at most) or it
    // spills into the next one. The marker and reserved bits stay 0, which lets a test tell a word
    // written by the game from a seeded one. From 2048 XP upwards the result is a negative int.
    return static_cast<int>((tutorial << 5) | (challenge << 10) | (watched << 15) | (xp << 20));
}

// The type is the same for every challenge made here; the id and the direction of the comparison
// are what the tests vary.
ChallengeDescriptor Challenge(ChallengeID id, bool highestIsBest = true) {
    ChallengeDescriptor d;
    d.challengeID = id;
    d.challengeType = ChallengeType::DownwindBlitz;
    d.highestIsBest = highestIsBest;
    return d;
}

class ProgressTest : public CoreFixture {};

TEST_F(ProgressTest, FreshProfileHasNoProgress) {
    Pallix& p = Profile();
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::None);
    EXPECT_EQ(p.LastChallengeCompleted(), ChallengeID::ChallengeNone);
    EXPECT_EQ(p.LastTutorialWatched(), TutorialType::None);
    EXPECT_EQ(p.XP(), 0);
    EXPECT_EQ(p.NormalisedXP(), 0.0f);
    // The loop ends at Toeside's value, so a feature numbered above it would go unchecked.
    for (int u = 0; u <= static_cast<int>(UnlockType::Toeside); ++u) {
        EXPECT_FALSE(p.FeatureUnlocked(static_cast<UnlockType>(u))) << u;
    }
    // The ids run beyond Challenge1 to Challenge12 at both ends, so ids that have no best must
    // read as 0 too.
    for (int id = 0; id <= 13; ++id) EXPECT_EQ(p.ChallengeScore(static_cast<ChallengeID>(id)), 0) << id;
    // 375 is the XP of the lessons up to AdvancedJumping, the one that unlocks Jumps: 3 x 25 + 3 x
    // 50 + 2 x 75. 3500 is the same full scale NormalisedXP divides by.
    EXPECT_FLOAT_EQ(Pallix::NormalisedXPWhenJumpsUnlocked(), 375.0f / 3500.0f);
}

// One write stores the lesson and its XP together, keeps the other fields, and
// rewrites the reserved bits as 0 and the marker.
TEST_F(ProgressTest, LessonCompletionIsOneWriteOfTheWord) {
    Pallix& p = Profile();
    // The seed sets both reserved bits and leaves the marker 0, so the write below has to change
    // both. Challenge 3 and watched lesson 6 are there to be carried over.
    eng::Prefs::SetSignedInt("Chutex", RawProgress(0, 3, 6, 40) | (1 << 9) | (1 << 19));
    p.OnTutorialFinishedInSuccess(TutorialType::KiteControl);
    const uint32_t w = Word("Chutex");
    EXPECT_EQ(LastTutorialBits(w), 1u);
    EXPECT_EQ(XPBits(w), 65u);  // 40 + 25
    EXPECT_EQ(LastChallengeBits(w), 3u);
    EXPECT_EQ(LastWatchedBits(w), 6u);
    EXPECT_EQ(ReservedBits(w), 0u);
    const uint32_t marker = MarkerBits(w);
    EXPECT_NE(marker, 0u);

    p.OnTutorialWatched(TutorialType::BoardStarts);  // lower than 6: no change
    EXPECT_EQ(LastWatchedBits(Word("Chutex")), 6u);
    p.OnTutorialWatched(TutorialType::FirstJumps);
    // Compares the whole word: clear the watched field, put 7 in it, and every other bit must
    // equal the earlier write.
    EXPECT_EQ(Word("Chutex"), (w & ~(0xFu << 15)) | (7u << 15));
    EXPECT_EQ(MarkerBits(Word("Chutex")), marker);  // the same marker in every write
}

TEST_F(ProgressTest, LessonRewardsUnlocksAndRepeats) {
    // The rows stay in lesson order because the second loop completes them one after another on a
    // single profile. A lesson at or below the last one completed would count as a repeat and pay
    // no XP.
    const struct {
        TutorialType lesson;
        int xp;
        std::vector<UnlockType> unlocks;
    } cases[] = {
        {TutorialType::KiteControl, 25, {}},
        {TutorialType::BodyDragging, 25, {}},
        {TutorialType::BoardStarts, 25, {}},
        {TutorialType::BoardControl, 50, {}},
        {TutorialType::ChangeDirection, 50, {UnlockType::Freeride}},
        {TutorialType::CarvingTurns, 50, {UnlockType::Toeside}},
        {TutorialType::FirstJumps, 75, {}},
        {TutorialType::AdvancedJumping, 75, {UnlockType::Jumps}},
        {TutorialType::Grabs, 75, {UnlockType::Grabs, UnlockType::Challenge}},
        {TutorialType::BoardOffs, 125, {UnlockType::BoardOffs}},
        {TutorialType::UnHooked, 150, {UnlockType::Unhooked}},
        {TutorialType::None, 0, {}},
    };
    // These two lookups are static and need no profile, so None can be checked here as well: no XP
    // and no features.
    for (const auto& c : cases) {
        EXPECT_EQ(Pallix::XpForTutorial(c.lesson), c.xp) << TutorialTypeName(c.lesson);
        EXPECT_EQ(Pallix::UnlockablesForTutorial(c.lesson), c.unlocks) << TutorialTypeName(c.lesson);
    }

    Pallix& p = Profile(12);  // every lesson exists
    int expectedXP = 0;
    for (const auto& c : cases) {
        if (c.lesson == TutorialType::None) continue;
        SCOPED_TRACE(TutorialTypeName(c.lesson));
        // Cleared before each lesson, so the true read below must come from this completion and
        // not from an earlier one.
        p.GameSettings()->SetFirstTimeGameModeSuccess(false);
        p.OnTutorialFinishedInSuccess(c.lesson);
        expectedXP += c.xp;
        EXPECT_EQ(p.LastTutorialCompleted(), c.lesson);
        EXPECT_EQ(p.XP(), expectedXP);
        for (UnlockType u : c.unlocks) EXPECT_TRUE(p.FeatureUnlocked(u));
        EXPECT_TRUE(p.ConsumeFirstTimeGameModeSuccess());
        EXPECT_FALSE(p.ConsumeFirstTimeGameModeSuccess());  // cleared by the read
    }
    EXPECT_EQ(expectedXP, 725);

    // A repeat only reports the completion.
    const int word = eng::Prefs::GetInt("Chutex");
    // Both words are compared whole, so a repeat that paid XP, moved the last lesson back to
    // KiteControl or touched an unlock would show.
    const int unlocks = eng::Prefs::GetInt("Ziruzi");
    mAnalytics.Clear();
    p.OnTutorialFinishedInSuccess(TutorialType::KiteControl);
    EXPECT_EQ(eng::Prefs::GetInt("Chutex"), word);
    EXPECT_EQ(eng::Prefs::GetInt("Ziruzi"), unlocks);
    // The loop's last read left the flag false, so this proves that a repeat does not raise it.
    EXPECT_FALSE(p.ConsumeFirstTimeGameModeSuccess());
    ASSERT_EQ(mAnalytics.Events().size(), 1u);
    EXPECT_EQ(mAnalytics.Events()[0].name, "KiteControl");
}

// A lesson missing from this build hands its features to the lesson before it.
TEST_F(ProgressTest, UnlockWalkPassesOverMissingLessons) {
    Pallix& p = Profile(0);
    // Bit n of the mask stands for the lesson with value n. ChangeDirection is 5, so the mask is
    // 0x7FF without 0x20, which is 0x7DF.
    const int withoutChangeDirection = 0x7FF & ~(1 << static_cast<int>(TutorialType::ChangeDirection));
    p.SetTutorialsAvailable(withoutChangeDirection);
    p.OnTutorialFinishedInSuccess(TutorialType::BoardControl);
    // Freeride belongs to ChangeDirection (5). With that lesson absent, completing BoardControl
    // (4) grants it instead.
    EXPECT_TRUE(p.FeatureUnlocked(UnlockType::Freeride));
    EXPECT_FALSE(p.FeatureUnlocked(UnlockType::Toeside));  // the walk stops at CarvingTurns, which exists

    // The shipped build lacks the two optional lessons: Grabs does not grant their features.
    p.SetTutorialsAvailable((1 << coretest::cShippedLessonTemplates) - 1);
    p.OnTutorialFinishedInSuccess(TutorialType::Grabs);
    EXPECT_TRUE(p.FeatureUnlocked(UnlockType::Grabs));
    EXPECT_TRUE(p.FeatureUnlocked(UnlockType::Challenge));
    EXPECT_FALSE(p.FeatureUnlocked(UnlockType::BoardOffs));
    EXPECT_FALSE(p.FeatureUnlocked(UnlockType::Unhooked));
    EXPECT_TRUE(p.TutorialImplemented(TutorialType::Grabs));
    EXPECT_FALSE(p.TutorialImplemented(TutorialType::BoardOffs));
    // 40 is far past the last lesson and wider than a 32-bit mask, so the answer has to be false
    // rather than whatever a shift by 40 would give.
    EXPECT_FALSE(p.TutorialImplemented(static_cast<TutorialType>(40)));
}

// The developer's shortcut: lessons up to Grabs done and watched, XP raised to their 450
// (3 x 25 + 3 x 50 + 3 x 75) but never lowered, the challenge progress kept, the unlocks rebuilt.
TEST_F(ProgressTest, UnlockAllTutorialsCompletesTheSchoolUpToGrabs) {
    // The last row starts at lesson 11 for both completed and watched, yet Grabs (9) is expected
    // afterwards: the shortcut sets these fields and does not merely raise them. XP is the
    // exception, as it becomes the larger of the stored value and 450.
    const struct {
        const char* name;
        uint32_t tutorial, challenge, watched, xp;
        uint32_t expectedXP;
    } cases[] = {
        {"fresh", 0, 0, 0, 0, 450},
        {"some progress", 3, 4, 5, 100, 450},
        {"more XP than the lessons give", 2, 12, 1, 900, 900},
        {"past Grabs already", 11, 7, 11, 1000, 1000},
    };
    Pallix& p = Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::SetSignedInt("Chutex", RawProgress(c.tutorial, c.challenge, c.watched, c.xp));
        // Feature bits start at bit 6 of this word, hence the + 6. Seeding BoardOffs shows that
        // the word is rebuilt and not just added to.
        eng::Prefs::SetSignedInt("Ziruzi", 1 << (static_cast<int>(UnlockType::BoardOffs) + 6));
        p.UnlockAllTutorials();
        const uint32_t w = Word("Chutex");
        EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::Grabs);
        EXPECT_EQ(p.LastTutorialWatched(), TutorialType::Grabs);
        EXPECT_EQ(LastChallengeBits(w), c.challenge);
        EXPECT_EQ(XPBits(w), c.expectedXP);
        EXPECT_EQ(ReservedBits(w), 0u);
        EXPECT_NE(MarkerBits(w), 0u);
        for (UnlockType u : {UnlockType::Freeride, UnlockType::Toeside, UnlockType::Jumps, UnlockType::Grabs,
                             UnlockType::Challenge})
            EXPECT_TRUE(p.FeatureUnlocked(u)) << static_cast<int>(u);
        // The stale BoardOffs bit goes: Grabs' walk never grants the optional lessons' features.
        EXPECT_FALSE(p.FeatureUnlocked(UnlockType::BoardOffs));
        EXPECT_FALSE(p.FeatureUnlocked(UnlockType::Unhooked));
    }
    EXPECT_TRUE(mAnalytics.Events().empty()) << "a shortcut, not a completion";
}

// Rebuilding the unlocks from the lessons completed: stray bits go, missing ones come, and the
// lessons this build lacks pass their features on as a completion would.
TEST_F(ProgressTest, RefactorTutorialUnlocksRebuildsTheWord) {
    const int all = 0xFFF;
    const int withoutChangeDirection = all & ~(1 << static_cast<int>(TutorialType::ChangeDirection));
    const int shipped = (1 << coretest::cShippedLessonTemplates) - 1;
    // Each row gives the last lesson completed, the mask of lessons that exist and the exact set
    // of features expected. In the shipped row BoardOffs and UnHooked are missing after Grabs, but
    // their features are still withheld.
    const struct {
        const char* name;
        TutorialType lastCompleted;
        int available;
        std::vector<UnlockType> unlocked;
    } cases[] = {
        {"nothing completed", TutorialType::None, all, {}},
        {"before any unlock", TutorialType::BoardControl, all, {}},
        {"a missing lesson passes its feature back",
         TutorialType::BoardControl,
         withoutChangeDirection,
         {UnlockType::Freeride}},
        {"carving", TutorialType::CarvingTurns, all, {UnlockType::Freeride, UnlockType::Toeside}},
        {"the whole shipped school",
         TutorialType::Grabs,
         shipped,
         {UnlockType::Freeride, UnlockType::Toeside, UnlockType::Jumps, UnlockType::Grabs,
          UnlockType::Challenge}},
        {"every lesson",
         TutorialType::UnHooked,
         all,
         {UnlockType::Freeride, UnlockType::Toeside, UnlockType::Jumps, UnlockType::Grabs,
          UnlockType::Challenge, UnlockType::BoardOffs, UnlockType::Unhooked}},
    };
    Pallix& p = Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.SetTutorialsAvailable(c.available);
        const uint32_t last = static_cast<uint32_t>(c.lastCompleted);
        eng::Prefs::SetSignedInt("Chutex", RawProgress(last, 2, last, 300));
        const int chutex = eng::Prefs::GetInt("Chutex");
        // Starting with every bit set means that a feature missing from the row must be actively
        // cleared, while one in the row must survive.
        eng::Prefs::SetSignedInt("Ziruzi", -1);  // every bit set: all of them stray
        p.RefactorTutorialUnlocks();
        for (int u = 0; u <= static_cast<int>(UnlockType::Toeside); ++u) {
            const auto feature = static_cast<UnlockType>(u);
            const bool want = std::find(c.unlocked.begin(), c.unlocked.end(), feature) != c.unlocked.end();
            EXPECT_EQ(p.FeatureUnlocked(feature), want) << u;
        }
        // Seven feature bits (6 to 12) and the five lowest bits may be set. The complement is
        // 0xFFFFE020, so bit 5 and bits 13 to 31 must come out 0.
        const uint32_t unusedBits = ~((0x7Fu << 6) | 0x1Fu);
        EXPECT_EQ(Word("Ziruzi") & unusedBits, 0u);
        EXPECT_EQ(eng::Prefs::GetInt("Chutex"), chutex) << "the progress word is not touched";
    }
}

TEST_F(ProgressTest, ChallengeSuccess) {
    Pallix& p = Profile();

    // First success of the next challenge: stored whatever the score, stars' XP added.
    EXPECT_TRUE(p.OnChallengeSuccess(Challenge(ChallengeID::Challenge1), 0, 1));
    EXPECT_EQ(p.LastChallengeCompleted(), ChallengeID::Challenge1);
    // A best of 0 is a real stored result here, but its text is empty, the same as for no score.
    EXPECT_EQ(p.ChallengeScore(ChallengeID::Challenge1), 0);
    EXPECT_EQ(p.ChallengeScoreString(ChallengeID::Challenge1, true), "");
    EXPECT_EQ(p.XP(), 25);
    EXPECT_EQ(p.ConsumeChallengeShakasAwarded(), 1);
    EXPECT_EQ(p.ConsumeChallengeShakasAwarded(), 0);
    EXPECT_TRUE(p.ConsumeFirstTimeGameModeSuccess());
    EXPECT_TRUE(p.LastChallengeSuccessful());

    // Challenge1 is already the last one completed, so every row is a repeat. Storing the best and
    // paying for stars are independent: the equal score stores nothing and returns false, yet its
    // 2 stars add 50 XP.
    const struct {
        const char* name;
        bool highestIsBest;
        int stored, score, stars;
        bool expectStored;
        int expectBest;
    } later[] = {
        {"higher points beat", true, 1000, 1500, 0, true, 1500},
        {"lower points do not", true, 1000, 900, 0, false, 1000},
        {"equal points do not, stars still pay", true, 1000, 1000, 2, false, 1000},
        {"shorter time beats", false, 120, 95, 1, true, 95},
        {"longer time does not", false, 120, 130, 0, false, 120},
    };
    for (const auto& c : later) {
        SCOPED_TRACE(c.name);
        // Writes the best directly, so each row starts from its own value and not from the
        // previous row's result.
        eng::Prefs::SetSignedInt("CH1", c.stored);
        const int xpBefore = p.XP();
        EXPECT_EQ(p.OnChallengeSuccess(Challenge(ChallengeID::Challenge1, c.highestIsBest), c.score, c.stars),
                  c.expectStored);
        EXPECT_EQ(p.ChallengeScore(ChallengeID::Challenge1), c.expectBest);
        EXPECT_EQ(p.XP(), xpBefore + 25 * c.stars);
        EXPECT_EQ(p.LastChallengeCompleted(), ChallengeID::Challenge1);
        EXPECT_FALSE(p.ConsumeFirstTimeGameModeSuccess());  // not a first success
    }

    // A negative score is refused: no completion is reported and nothing changes.
    const int word = eng::Prefs::GetInt("Chutex");
    // The successes above have reported events; without this the emptiness check below would see
    // them.
    mAnalytics.Clear();
    EXPECT_FALSE(p.OnChallengeSuccess(Challenge(ChallengeID::Challenge2), -5, 3));
    EXPECT_EQ(eng::Prefs::GetInt("Chutex"), word);
    EXPECT_FALSE(eng::Prefs::HasKey("CH2"));
    EXPECT_TRUE(mAnalytics.Events().empty());

    // A challenge beyond the last completed one has no best yet.
    eng::Prefs::SetSignedInt("CH5", 777);
    EXPECT_EQ(p.ChallengeScore(ChallengeID::Challenge5), 0);
}

TEST_F(ProgressTest, ScoreTexts) {
    Pallix& p = Profile();
    // Times are seconds shown as minutes and seconds, with no hours: 3725 = 62 x 60 + 5 gives 62'
    // 05".
    const struct {
        int stored;
        bool points;
        const char* text;
    } cases[] = {{0, true, ""},
                 {999, true, "999"},
                 {1234567, true, "1,234,567"},
                 {125, false, "02' 05\""},
                 {59, false, "00' 59\""},
                 {3725, false, "62' 05\""}};
    for (const auto& c : cases) {
        // No challenge is completed on this profile, so these texts follow the stored value
        // without the progress gate that ChallengeScore applies.
        eng::Prefs::SetSignedInt("CH3", c.stored);
        EXPECT_EQ(p.ChallengeScoreString(ChallengeID::Challenge3, c.points), c.text) << c.stored;
    }
}

// The XP field is 12 bits: the word goes negative from 2048 XP, and awards stop at 4095.
TEST_F(ProgressTest, XPIsUnsignedAndSaturates) {
    Pallix& p = Profile();
    // 3000 includes 2048, the field's top bit, which lands on the word's sign bit. A signed shift
    // would then read a negative XP.
    eng::Prefs::SetSignedInt("Chutex", RawProgress(9, 12, 9, 3000));
    ASSERT_LT(eng::Prefs::GetInt("Chutex"), 0);
    EXPECT_EQ(p.XP(), 3000);
    EXPECT_FLOAT_EQ(p.NormalisedXP(), 3000.0f / 3500.0f);

    // 4080 + 75 = 4155 does not fit in 12 bits; cut to the field it would wrap to 59, so the sum
    // has to be limited before it is packed.
    eng::Prefs::SetSignedInt("Chutex", RawProgress(9, 12, 9, 4080));
    p.OnChallengeSuccess(Challenge(ChallengeID::Challenge12), 10, 3);  // +75 XP
    EXPECT_EQ(p.XP(), 4095);
    AchievementDescriptor big;
    big.aID = 5;
    big.aReward = 100;
    p.StoreAchievementAsCompleted(big);
    EXPECT_EQ(p.XP(), 4095);
    // The award never disturbs the other fields.
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::Grabs);
    EXPECT_EQ(p.LastChallengeCompleted(), ChallengeID::Challenge12);
    EXPECT_EQ(p.LastTutorialWatched(), TutorialType::Grabs);

    // And never below 0, whatever a caller hands in.
    eng::Prefs::SetSignedInt("Chutex", RawProgress(1, 0, 1, 30));
    AchievementDescriptor negative;
    negative.aID = 6;
    negative.aReward = -100;
    p.StoreAchievementAsCompleted(negative);
    EXPECT_EQ(p.XP(), 0);
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::KiteControl);
}

// The stored word is outside input: fields beyond their enumerations are held in range.
TEST_F(ProgressTest, OutOfRangeStoredFieldsAreClamped) {
    Pallix& p = Profile();
    // 15, 31 and 14 all fit their fields, so no neighbour is disturbed, but they exceed the last
    // lesson (11) and the last challenge (12).
    eng::Prefs::SetSignedInt("Chutex", RawProgress(15, 31, 14, 100));
    eng::LogCapture log;
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::UnHooked);
    EXPECT_EQ(p.LastChallengeCompleted(), ChallengeID::Challenge12);
    EXPECT_EQ(p.LastTutorialWatched(), TutorialType::UnHooked);
    EXPECT_TRUE(log.Contains("Stored progress out of range - last tutorial completed", eng::LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("Stored progress out of range - last challenge completed", eng::LogLevel::Error));
    EXPECT_EQ(p.ChallengeScore(ChallengeID::ChallengeAll), 0);

    // The next write stores the clamped values.
    p.OnTutorialWatched(TutorialType::UnHooked);
    // Watching lesson 11 may change nothing, since the clamped field already reads 11. The
    // achievement's 25 XP makes sure the word is written, giving 100 + 25 = 125.
    AchievementDescriptor a;
    a.aID = 0;
    a.aReward = 25;
    p.StoreAchievementAsCompleted(a);
    const uint32_t w = Word("Chutex");
    EXPECT_EQ(LastTutorialBits(w), 11u);
    EXPECT_EQ(LastChallengeBits(w), 12u);
    EXPECT_EQ(XPBits(w), 125u);
}

TEST_F(ProgressTest, BadLessonOrChallengeValuesChangeNoProgress) {
    Pallix& p = Profile();
    eng::LogCapture log;
    // 12 is one past the last lesson but would fit in the 4-bit field, so a range check and not
    // the field width has to stop it. A negative value would spread ones over the higher fields if
    // it were shifted in.
    p.OnTutorialWatched(static_cast<TutorialType>(12));
    p.OnTutorialFinishedInSuccess(static_cast<TutorialType>(-3));
    EXPECT_EQ(eng::Prefs::GetInt("Chutex"), 0);
    EXPECT_EQ(log.Count("Unknown tutorial for progress"), 2);

    // No progress field or best-score key for ChallengeAll: only the stars' XP is kept.
    EXPECT_FALSE(p.OnChallengeSuccess(Challenge(ChallengeID::ChallengeAll), 100, 1));
    EXPECT_EQ(p.LastChallengeCompleted(), ChallengeID::ChallengeNone);
    EXPECT_EQ(p.XP(), 25);
    EXPECT_FALSE(eng::Prefs::HasKey("CH13"));
    EXPECT_TRUE(log.Contains("Unknown challenge for progress", eng::LogLevel::Error));
}

}  // namespace
