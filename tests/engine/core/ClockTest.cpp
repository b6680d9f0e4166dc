#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace {
using eng::Clock;
using eng::DateTime;
using eng::DateTimeKind;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::Reset(); }
};

TEST(DateTime, TicksOfKnownDatesAndTheirFieldsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
    };
    // Expected ticks: whole days since 0001-01-01 times 864,000,000,000, plus the time of day.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000},  // 1900 is not a leap year
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000},
        {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000},
        {2024, 2, 29, 12, 34, 56, 789, 638'448'068'967'890'000},
        {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000},
    };
    for (const Case& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        const DateTime back = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
    }
}

TEST(DateTime, OutOfRangeComponentsLogAndGiveTheFirstDay) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    for (const Case c : {Case{2023, 2, 29, 0, 0, 0}, Case{2024, 13, 1, 0, 0, 0}, Case{2024, 4, 31, 0, 0, 0},
                         Case{2024, 1, 1, 24, 0, 0}, Case{0, 1, 1, 0, 0, 0}, Case{2024, 1, 1, 0, 60, 0}}) {
        eng::LogCapture log;
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), 0);
        EXPECT_TRUE(log.Contains("DateTime component out of range", eng::LogLevel::Error));
    }
    eng::LogCapture log;
    EXPECT_EQ(DateTime::FromTicks(-5).Ticks(), 0);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddSeconds(10).Ticks(), DateTime::cMaxTicks);
    EXPECT_EQ(log.Count("out of range"), 2);
}

TEST(DateTime, AddSecondsRoundsToTheTickAndSubtractionGivesSeconds) {
    const DateTime start(2024, 3, 7, 15, 5, 9);
    EXPECT_EQ(start.AddSeconds(1.5).Ticks() - start.Ticks(), 15'000'000);
    EXPECT_EQ(start.AddSeconds(0.00000006).Ticks() - start.Ticks(), 1);  // 0.6 tick rounds up
    EXPECT_EQ(start.AddSeconds(-86400).Day(), 6);
    EXPECT_DOUBLE_EQ(start.AddSeconds(0.25) - start, 0.25);
    // 2000-01-01 to 2024-03-07 15:05:09 is 8,832 days and 54,309 s.
    EXPECT_DOUBLE_EQ(start - DateTime(2000, 1, 1), 763'139'109.0);
    EXPECT_DOUBLE_EQ(DateTime(2000, 1, 1) - start, -763'139'109.0);
}

TEST_F(ClockTest, FixedTimeAndOffsetDriveNowAndUtcNow) {
    Clock::SetZoneOffsetMinutes(120);
    Clock::SetFixed(DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Local));
    const DateTime now = Clock::Now();
    const DateTime utc = Clock::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(now, DateTime(2024, 6, 1, 12, 0, 0));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc, DateTime(2024, 6, 1, 10, 0, 0));

    // A fixed UTC instant is shown in local time; the offset may cross midnight.
    Clock::SetZoneOffsetMinutes(-210);
    Clock::SetFixed(DateTime(2024, 6, 1, 2, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 5, 31, 22, 30, 0));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 6, 1, 2, 0, 0));
}

TEST_F(ClockTest, ConversionsFollowTheKind) {
    Clock::SetZoneOffsetMinutes(60);
    const DateTime local(2024, 1, 15, 12, 0, 0, DateTimeKind::Local);
    const DateTime utc(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    const DateTime unspecified(2024, 1, 15, 12, 0, 0);
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2024, 1, 15, 11, 0, 0));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToLocalTime(), local);  // already local
    EXPECT_EQ(utc.ToUniversalTime(), utc);  // already UTC
    EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 1, 15, 11, 0, 0));  // read as local
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));      // read as UTC
    EXPECT_EQ(local.ToUniversalTime().ToLocalTime(), local);
}

TEST_F(ClockTest, SavedRecordingTimesFromTheLocalClock) {
    Clock::SetZoneOffsetMinutes(60);
    Clock::SetFixed(DateTime(2024, 3, 7, 15, 5, 9, 500, DateTimeKind::Local));
    const DateTime now = Clock::Now();
    // The file name's seconds: local wall time against local 2000-01-01.
    EXPECT_DOUBLE_EQ(now - DateTime(2000, 1, 1), 763'139'109.5);
    // The header's instant: the same moment in UTC ticks.
    EXPECT_EQ(now.ToUniversalTime().Ticks(), DateTime(2024, 3, 7, 14, 5, 9, 500).Ticks());
}

// The real zone comes from the system (TZ here, with daylight saving).
TEST_F(ClockTest, SystemZoneAppliesDaylightSavingByDate) {
    const char* old = std::getenv("TZ");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();

    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 13);
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 14);
    EXPECT_EQ(DateTime(2024, 1, 15, 13, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 12);
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 12);
    const double skew = Clock::Now() - Clock::UtcNow();  // one or two hours, give or take the call
    EXPECT_TRUE(std::abs(skew - 3600) < 5 || std::abs(skew - 7200) < 5) << skew;

    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(ClockTest, RealClockIsNearTheSystemTime) {
    const DateTime utc = Clock::UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    const double unixSeconds = utc - DateTime(1970, 1, 1);
    EXPECT_NEAR(unixSeconds, static_cast<double>(std::time(nullptr)), 5.0);
}

}  // namespace
