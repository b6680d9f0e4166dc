// One session's record, and its folding into the lifetime statistics.
#include "game/Shared/SessionStats.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/Core/CoreTestSupport.h"

namespace {

using coretest::CoreFixture;

// Drives a session record through its event calls and checks the totals it keeps, then folds ended
// records into the profile's lifetime figures. Time and wipeouts count only while a session runs;
// a jump counts even before StartSession, which then clears it. The lifetime tests build records
// with Session, hand them to AddSessionStats and read back sums, maxima and last-session values.
// Speeds and covered distances are given in "km" of 1600 m.
TEST(SessionStatsTest, RecordFollowsTheSession) {
    SessionStats s;
    s.UpdateSessionTime(5.0f);  // not running yet: no time, no flags
    s.RiderIsUpOnBoard();
    s.RiderWipeout();
    s.JumpStarted();  // jumps, speed and distance count either way
    EXPECT_EQ(s.SessionTimeSeconds(), 0.0f);
    EXPECT_FALSE(s.HasWipedOut());
    EXPECT_EQ(s.TotalJumpsAttempted(), 1);

    s.StartSession();
    EXPECT_TRUE(s.SessionRunning());
    EXPECT_EQ(s.TotalJumpsAttempted(), 0);
    s.RiderInWater();  // never up on the board yet: not a fall
    EXPECT_FALSE(s.HasFallen());
    s.RiderIsUpOnBoard();
    s.RiderInWater();
    EXPECT_TRUE(s.HasFallen());
    s.UpdateSessionTime(0.02f);
    s.UpdateSessionTime(0.02f);
    s.JumpStarted();
    s.JumpStarted();
    // The two jumps share out the bests: the first has the longer hang and air distance, the
    // second the greater height and grab, so each maximum has to be kept on its own. Heights sum
    // to 4 + 6 = 10, hang times to 2 + 1.5 = 3.5.
    s.JumpLanded(4.0f, 2.0f, 0.5f, 12.0f);
    s.JumpLanded(6.0f, 1.5f, 1.0f, 9.0f);
    // The sign is dropped before comparing; a signed maximum would keep 8 m/s and give 18 instead
    // of 27.
    s.UpdateSpeedStat(-12.0f);
    s.UpdateSpeedStat(8.0f);
    s.KiteDropped();

    EXPECT_FLOAT_EQ(s.SessionTimeSeconds(), 0.04f);
    EXPECT_EQ(s.TotalJumpsAttempted(), 2);
    EXPECT_EQ(s.TotalJumpsLanded(), 2);
    EXPECT_FLOAT_EQ(s.TotalJumpHeight(), 10.0f);
    EXPECT_FLOAT_EQ(s.MaxJumpHeight(), 6.0f);
    EXPECT_FLOAT_EQ(s.TotalHangTime(), 3.5f);
    EXPECT_FLOAT_EQ(s.MaxHangTime(), 2.0f);
    EXPECT_FLOAT_EQ(s.TotalGrabTime(), 1.5f);
    EXPECT_FLOAT_EQ(s.MaxGrabTime(), 1.0f);
    EXPECT_FLOAT_EQ(s.MaxGroundDistanceWhiltInAir(), 12.0f);
    EXPECT_FLOAT_EQ(s.MaxSpeedKph(), 27.0f);  // 12 m/s x 3600 / 1600
    EXPECT_TRUE(s.HasDroppedKite());

    s.EndSession();
    EXPECT_FALSE(s.SessionRunning());
    EXPECT_EQ(s.TotalJumpsLanded(), 2);  // values stay
    // Clears the record without starting it: StartSession is still needed before time counts.
    s.RestartSession();
    EXPECT_FALSE(s.SessionRunning());
    EXPECT_EQ(s.TotalJumpsLanded(), 0);
    EXPECT_FALSE(s.HasFallen());
}

TEST(SessionStatsTest, AverageSpeedOfNoTimeIsZero) {
    SessionStats s;
    // With no time the average must be 0, not a division by zero. StartSession then drops these
    // 500 m; had they stayed, the later average would be 2100 / 1600 / 0.5 = 2.625.
    s.UpdateGroundDistanceStat(500.0f);
    EXPECT_EQ(s.AverageSpeedKph(), 0.0f);
    s.StartSession();
    s.UpdateGroundDistanceStat(1600.0f);
    s.UpdateSessionTime(1800.0f);
    EXPECT_FLOAT_EQ(s.AverageSpeedKph(), 2.0f);  // 1 "km" in half an hour
}

class LifetimeStatsTest : public CoreFixture {};

// Builds an ended record through the calls a live session makes. Every landing gets the same
// values, so totals are landed times each: 4 landings of height 5 give 20.
SessionStats Session(float seconds, int jumps, int landed, float height, float hang, float grab, float air,
                     float metres, float speed, bool fell) {
    SessionStats s;
    s.StartSession();
    s.UpdateSessionTime(seconds);
    for (int i = 0; i < jumps; ++i) s.JumpStarted();
    for (int i = 0; i < landed; ++i) s.JumpLanded(height, hang, grab, air);
    s.UpdateGroundDistanceStat(metres);
    s.UpdateSpeedStat(speed);
    if (fell) {
        s.RiderIsUpOnBoard();
        s.RiderInWater();
    }
    s.EndSession();
    return s;
}

// Sums grow, maxima keep the best, last values take the latest session even when it is worse.
TEST_F(LifetimeStatsTest, SessionsFoldIntoSumsMaximaAndLastValues) {
    Pallix& p = Profile();
    EXPECT_EQ(p.SessionsAverageSeconds(), 0.0f);
    EXPECT_EQ(p.AverageSpeedKph(), 0.0f);

    // The better session goes first, so a maximum that merely took the latest value would show:
    // best height 0 instead of 5, best speed 11.25 instead of 22.5.
    p.AddSessionStats(Session(600.0f, 5, 4, 5.0f, 2.0f, 1.0f, 20.0f, 4800.0f, 10.0f, true));
    p.AddSessionStats(Session(300.0f, 2, 0, 0.0f, 0.0f, 0.0f, 0.0f, 1600.0f, 5.0f, false));

    EXPECT_EQ(p.TotalSessions(), 2);
    EXPECT_FLOAT_EQ(p.SessionsTotalTimeSeconds(), 900.0f);
    EXPECT_FLOAT_EQ(p.SessionsLongestSeconds(), 600.0f);
    EXPECT_FLOAT_EQ(p.SessionsAverageSeconds(), 450.0f);
    EXPECT_EQ(p.TotalJumps(), 7);
    EXPECT_EQ(p.TotalJumpsLanded(), 4);
    EXPECT_EQ(p.LastSessionJumpsLanded(), 0);
    EXPECT_FLOAT_EQ(p.JumpsBestHeight(), 5.0f);
    EXPECT_FLOAT_EQ(p.JumpsBestHangTimeSeconds(), 2.0f);
    EXPECT_FLOAT_EQ(p.JumpsBestGrabTimeSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(p.JumpsTotalHeight(), 20.0f);
    EXPECT_FLOAT_EQ(p.JumpsTotalHangTimeSeconds(), 8.0f);
    EXPECT_FLOAT_EQ(p.JumpsTotalGrabTimeSeconds(), 4.0f);
    EXPECT_FLOAT_EQ(p.DistanceCoveredKm(), 4.0f);  // 6400 m in 1600 m "km"
    EXPECT_FLOAT_EQ(p.LastSessionDistanceCoveredKm(), 1.0f);
    EXPECT_FLOAT_EQ(p.BestSpeedKph(), 22.5f);
    EXPECT_FLOAT_EQ(p.BestSessionJumpsTotalHeight(), 20.0f);
    EXPECT_FLOAT_EQ(p.BestInAirGroundDistanceCovered(), 20.0f);  // metres
    EXPECT_FALSE(p.LastSessionRiderFellInWater());
    EXPECT_FLOAT_EQ(p.AverageSpeedKph(), 16.0f);  // 4 "km" in a quarter of an hour

    // A session of no time (left from the fly-in) still counts.
    p.AddSessionStats(SessionStats());
    EXPECT_EQ(p.TotalSessions(), 3);
    EXPECT_FLOAT_EQ(p.SessionsTotalTimeSeconds(), 900.0f);
    EXPECT_FLOAT_EQ(p.LastSessionDistanceCoveredKm(), 0.0f);
}

TEST_F(LifetimeStatsTest, ChallengeSumsAndSaturation) {
    Pallix& p = Profile();
    p.AddChallengeScores(12000);
    p.AddChallengeScores(3000);
    p.AddOnDemandTricks(4);
    EXPECT_EQ(p.TotalChallengePoints(), 15000);
    EXPECT_EQ(p.TotalOnDemandTricksLanded(), 4);

    // Stored counts are outside input: a sum never wraps.
    eng::Prefs::SetSignedInt("ChallengePoints", 2147480000);
    // The sum would pass the int maximum by 96353 and stops there instead. It has to start from
    // the preference just written, not from the 15000 read earlier.
    p.AddChallengeScores(100000);
    EXPECT_EQ(p.TotalChallengePoints(), 2147483647);
}

}  // namespace
