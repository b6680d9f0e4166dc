/*
 * Turns calendar fields into a count of ticks and back with integer arithmetic, and supplies the
 * current time in UTC or local form. A DateTime stores only ticks and a kind, so each getter works
 * its field out again from the ticks. Conversions between UTC and local time ask for a zone
 * offset, which comes from the system or from a fixed value. Fixed time and fixed offset sit in
 * one state shared by the whole process, so a test that sets either must reset it before other
 * code needs the real clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr int64_t cUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

// Days since 0001-01-01 of a proleptic Gregorian date (civil-from-days in reverse).
constexpr int64_t DaysFromCivil(int year, int month, int day) {
    // Years run from March here, which puts the leap day at the very end of a year; January and
    // February therefore count to the year before.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April
    // (m = 1), 61 for May (m = 2).
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, or 146097 days. For 0001-01-01 the era and its year are 0 and the day
    // of the year is 306, so the result is 0.
    return era * 146097 + dayOfEra - 306;  // the eras count from 0000-03-01
}
static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert(DaysFromCivil(1970, 1, 1) * DateTime::cTicksPerDay == cUnixEpochTicks);

struct Civil {
    int year, month, day;
};
// The inverse of DaysFromCivil. Day 0 becomes z = 306, year 0 of era 0 and mp = 10, which is
// January; the year then moves up by one to give 0001-01-01.
constexpr Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399, so that 29 February stays in year 399 instead of opening
    // year 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
int DaysInMonth(int year, int month) {
    static constexpr int cDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : cDays[month - 1];
}

// Plain division rounds towards zero, which would put instants just before 1970 in the wrong
// second: one tick before the epoch must give second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

int64_t ClampTicks(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::cMaxTicks ? DateTime::cMaxTicks : ticks);
}

// The two overrides are independent: a test may fix the zone while time keeps running, or fix the
// time and keep the system's zone.
struct ClockState {
    bool timeFixed = false;
    DateTime fixedTime;
    bool zoneFixed = false;
    int zoneMinutes = 0;
};
ClockState sClock;

// Seconds local time is ahead of UTC at a UTC instant.
int64_t ZoneOffsetSecondsAtUtc(int64_t utcTicks) {
    if (sClock.zoneFixed) return int64_t{sClock.zoneMinutes} * 60;
    const time_t t = static_cast<time_t>(FloorDiv(utcTicks - cUnixEpochTicks, DateTime::cTicksPerSecond));
    tzset();  // follow changes of TZ, as mktime does
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// Seconds local time is ahead of UTC at a local wall time (daylight saving decided by the zone's rules).
int64_t ZoneOffsetSecondsAtLocal(int64_t localTicks) {
    if (sClock.zoneFixed) return int64_t{sClock.zoneMinutes} * 60;
    const int64_t wallSeconds = FloorDiv(localTicks - cUnixEpochTicks, DateTime::cTicksPerSecond);
    const DateTime wall = DateTime::FromTicks(localTicks);
    std::tm fields{};
    fields.tm_year = wall.Year() - 1900;
    fields.tm_mon = wall.Month() - 1;
    fields.tm_mday = wall.Day();
    fields.tm_hour = wall.Hour();
    fields.tm_min = wall.Minute();
    fields.tm_sec = wall.Second();
    // A negative value makes mktime decide for itself whether daylight saving applies to this
    // date.
    fields.tm_isdst = -1;
    fields.tm_wday = -1;  // mktime sets it on success; -1 is also a valid time_t
    const time_t t = std::mktime(&fields);
    if (fields.tm_wday < 0) return 0;
    // wallSeconds reads the wall time as if it were UTC, while t is the true instant. At 12:00 in
    // a zone two hours ahead, mktime gives 10:00 UTC and the difference is 7200.
    return wallSeconds - static_cast<int64_t>(t);
}
}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : mKind(kind) {
    // The month is tested before DaysInMonth runs, because that function indexes its table with
    // month - 1. On a bad component mTicks stays 0 but the kind passed in is kept.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        log::Error("core", "DateTime component out of range");
        return;
    }
    const int64_t seconds = ((DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
    mTicks = seconds * DateTime::cTicksPerSecond + int64_t{millisecond} * 10'000;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > cMaxTicks) {
        log::Error("core", "DateTime ticks out of range");
        ticks = ClampTicks(ticks);
    }
    return DateTime(ticks, kind);
}

int DateTime::Year() const {
    return CivilFromDays(mTicks / DateTime::cTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(mTicks / DateTime::cTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(mTicks / DateTime::cTicksPerDay).day;
}
// Tick 0 is a midnight and mTicks is not negative, so the time fields need only a division and a
// remainder, without the calendar conversion.
int DateTime::Hour() const {
    return static_cast<int>(mTicks / (DateTime::cTicksPerSecond * 3600) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(mTicks / (DateTime::cTicksPerSecond * 60) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(mTicks / DateTime::cTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(mTicks / 10'000 % 1000);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both operands are bounded well inside int64, so the sum cannot overflow.
    if (ticks < -cMaxTicks || ticks > cMaxTicks || mTicks + ticks < 0 || mTicks + ticks > cMaxTicks) {
        log::Error("core", "DateTime addition out of range");
        // Chooses the end of the range from the sign alone, before any sum is formed, since a huge
        // operand could overflow it.
        if (ticks < -cMaxTicks || ticks > cMaxTicks) return DateTime(ticks < 0 ? 0 : cMaxTicks, mKind);
        return DateTime(ClampTicks(mTicks + ticks), mKind);
    }
    return DateTime(mTicks + ticks, mKind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(DateTime::cTicksPerSecond));
    // The range is checked while the value is still a double, because converting one that does not
    // fit int64 is undefined. NaN is not below 0, so it ends at cMaxTicks.
    if (!(std::fabs(ticks) <= static_cast<double>(cMaxTicks))) {  // also catches NaN
        log::Error("core", "DateTime addition out of range");
        return DateTime(ticks < 0 ? 0 : cMaxTicks, mKind);
    }
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::ToUniversalTime() const {
    if (mKind == DateTimeKind::Utc) return *this;
    // Clamped without a log: 0001-01-01 00:30 in a zone one hour ahead gives 0001-01-01 00:00 UTC.
    return DateTime(ClampTicks(mTicks - ZoneOffsetSecondsAtLocal(mTicks) * DateTime::cTicksPerSecond),
                    DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (mKind == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(mTicks + ZoneOffsetSecondsAtUtc(mTicks) * DateTime::cTicksPerSecond),
                    DateTimeKind::Local);
}

double operator-(const DateTime& a, const DateTime& b) {
    // Subtracts as integers first; present-day tick counts are above 2^53, where a double can no
    // longer hold each one exactly.
    return static_cast<double>(a.Ticks() - b.Ticks()) / static_cast<double>(DateTime::cTicksPerSecond);
}

DateTime Clock::UtcNow() {
    if (sClock.timeFixed) {
        const DateTime& t = sClock.fixedTime;
        if (t.Kind() == DateTimeKind::Utc) return t;
        return DateTime::FromTicks(t.Ticks(), DateTimeKind::Local).ToUniversalTime();
    }
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::cTicksPerSecond>>;
    const int64_t sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    return DateTime::FromTicks(cUnixEpochTicks + sinceEpoch, DateTimeKind::Utc);
}

DateTime Clock::Now() {
    // A fixed wall time is returned as it was given. Taking it through UTC and back could shift an
    // hour that daylight saving skips.
    if (sClock.timeFixed && sClock.fixedTime.Kind() != DateTimeKind::Utc) {
        return DateTime::FromTicks(sClock.fixedTime.Ticks(), DateTimeKind::Local);
    }
    return UtcNow().ToLocalTime();
}

// The fixed time does not advance; it stays the same until the next SetFixed or Reset.
void Clock::SetFixed(const DateTime& time) {
    sClock.timeFixed = true;
    sClock.fixedTime = time;
}

void Clock::SetZoneOffsetMinutes(int minutes) {
    sClock.zoneFixed = true;
    sClock.zoneMinutes = minutes;
}

void Clock::Reset() {
    sClock = ClockState{};
}

}  // namespace eng
