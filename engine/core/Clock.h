#pragma once
// Calendar date and time in the .NET form that saved files carry: 100 ns ticks
// since 0001-01-01 00:00:00 on the proleptic Gregorian calendar, with a kind that
// says whether the wall time is UTC, local or unspecified. The clock gives the
// current time; tests fix it and the local zone offset.
#include <compare>
#include <cstdint>

namespace eng {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };  // .NET's values

class DateTime {
public:
    static constexpr int64_t cTicksPerSecond = 10'000'000;  // one tick is 100 ns
    static constexpr int64_t cTicksPerDay = cTicksPerSecond * 86'400;
    static constexpr int64_t cMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Out-of-range components log an error and give 0001-01-01 00:00:00.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
    // Ticks outside 0..cMaxTicks log an error and are clamped.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    int64_t Ticks() const { return mTicks; }
    DateTimeKind Kind() const { return mKind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Rounded to the nearest tick; a result outside the calendar logs and is clamped.
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t ticks) const;

    // Local (or unspecified) wall time to UTC with the clock's zone; UTC stays as it is.
    DateTime ToUniversalTime() const;
    // UTC (or unspecified) wall time to local with the clock's zone; local stays as it is.
    DateTime ToLocalTime() const;

    // Comparisons look at the ticks only, whatever the kinds (as .NET does).
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.mTicks == b.mTicks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.mTicks <=> b.mTicks; }

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : mTicks(ticks), mKind(kind) {}

    int64_t mTicks = 0;  // 100 ns units since 0001-01-01 00:00:00
    DateTimeKind mKind = DateTimeKind::Unspecified;
};

// Seconds from `b` to `a` as a double: the difference of the two wall times in
// ticks divided by 10^7, kinds ignored.
double operator-(const DateTime& a, const DateTime& b);

class Clock {
public:
    static DateTime Now();     // local wall time, kind Local
    static DateTime UtcNow();  // kind Utc

    // Test hooks. A fixed local or unspecified time is read as local wall time.
    static void SetFixed(const DateTime& time);
    // Local time = UTC + minutes, for every date (no daylight saving).
    static void SetZoneOffsetMinutes(int minutes);
    // Back to the system clock and the system's time zone.
    static void Reset();
};

}  // namespace eng
