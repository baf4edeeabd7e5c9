/*
 * Keeps calendar fields and epochSeconds in step through two conversions: fillFromEpoch() turns
 * seconds into local fields, and normalise() turns fields into seconds with mktime and then
 * refills them. Changes to a date go through normalise(), while shifts by a length of time move
 * epochSeconds directly. Comparisons and differences rest on epochSeconds, so fields changed by
 * hand count only after normalise().
 */
#include "DateTime.h"

#include <ctime>

DateTime::DateTime()
{
    now();
}

DateTime::DateTime(int year, int month, int day)
    : DateTime(year, month, day, 0, 0, 0)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : year(year)
    , month(month)
    , day(day)
    , hour(hour)
    , minute(minute)
    , second(second)
{
    normalise();
}

// Also resets millisecond, so a caller that wants to keep it must set it afterwards, as
// addMilliseconds() does.
void DateTime::fillFromEpoch(int64_t seconds)
{
    std::time_t clock = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&clock, &local);
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    weekday = local.tm_wday;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
    millisecond = 0;
    epochSeconds = seconds;
}

void DateTime::now()
{
    fillFromEpoch(static_cast<int64_t>(std::time(nullptr)));
    invalid = 0;
}

void DateTime::normalise()
{
    std::tm broken {};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    broken.tm_isdst = -1; // let the system decide whether daylight saving applies
    std::time_t result = std::mktime(&broken);
    if (result == static_cast<std::time_t>(-1)) {
        invalid = 1;
        return;
    }
    // Refilling from the result brings rolled-over fields into range, so 31 April becomes 1 May,
    // and sets the weekday.
    fillFromEpoch(static_cast<int64_t>(result));
}

int64_t DateTime::millisecondsSince(const DateTime& later) const
{
    if (invalid)
        return 0;
    // From 10.900 s to 12.100 s this gives 2000 + 100 - 900 = 1200.
    return (later.epochSeconds - epochSeconds) * 1000 + later.millisecond - millisecond;
}

void DateTime::setFrom(const DateTime& other)
{
    *this = other;
    // Fields that already are the local breakdown of epochSeconds keep their
    // instant: mktime would have to guess the daylight-saving flag and could
    // move a time inside the repeated autumn hour by one hour.
    DateTime breakdown(other);
    breakdown.fillFromEpoch(other.epochSeconds);
    // Values stored by setRaw() carry epochSeconds 0, so unless they happen to match that instant
    // they differ from the breakdown and are normalised.
    if (breakdown.sameFields(other))
        fillFromEpoch(epochSeconds);
    else
        normalise();
}

bool DateTime::sameFields(const DateTime& other) const
{
    return year == other.year && month == other.month && day == other.day && hour == other.hour
        && minute == other.minute && second == other.second;
}

void DateTime::setDate(int newYear, int newMonth, int newDay)
{
    year = newYear;
    month = newMonth;
    day = newDay;
    hour = 0;
    minute = 0;
    second = 0;
    normalise();
}

void DateTime::setDateOf(const DateTime& other)
{
    setDate(other.year, other.month, other.day);
}

// millisecond and invalid keep their old values.
void DateTime::setRaw(
    int newYear, int newMonth, int newDay, int newHour, int newMinute, int newSecond)
{
    year = newYear;
    month = newMonth;
    day = newDay;
    hour = newHour;
    minute = newMinute;
    second = newSecond;
    weekday = 0;
    epochSeconds = 0;
}

// 29 February moved to a common year rolls over to 1 March.
DateTime DateTime::addYears(int n)
{
    year += n;
    normalise();
    return *this;
}

DateTime DateTime::addMonths(int n)
{
    // Both operators truncate towards zero, so one correction by 12 is enough for a month in
    // 1..12. November 2023 plus 14 gives month 13 and year 2024, corrected to January 2025; March
    // minus 5 gives -2, corrected to October of the year before.
    int newMonth = month + n % 12;
    int newYear = year + n / 12;
    if (newMonth > 12) {
        newMonth -= 12;
        ++newYear;
    } else if (newMonth <= 0) {
        newMonth += 12;
        --newYear;
    }
    int lastDay = DateTime(newYear, newMonth, 1).daysInMonth();
    year = newYear;
    month = newMonth;
    // Must come before normalise(), which would roll 31 February into March.
    if (day > lastDay)
        day = lastDay;
    normalise();
    return *this;
}

DateTime DateTime::moveSeconds(int64_t seconds)
{
    if (!invalid)
        fillFromEpoch(epochSeconds + seconds);
    return *this;
}

// A day here is exactly 86400 seconds, so the hour shown can shift by one across a daylight-saving
// change.
DateTime DateTime::addDays(int64_t n)
{
    return moveSeconds(n * 86400);
}

DateTime DateTime::addHours(int64_t n)
{
    return moveSeconds(n * 3600);
}

DateTime DateTime::addMinutes(int64_t n)
{
    return moveSeconds(n * 60);
}

DateTime DateTime::addSeconds(int64_t n)
{
    return moveSeconds(n);
}

DateTime DateTime::addMilliseconds(int64_t n)
{
    if (invalid)
        return *this;
    // Floor division keeps millisecond in 0..999 for negative totals, so the
    // calendar fields always show the second the instant lies in.
    int64_t total = n + millisecond;
    // For n = -1 at millisecond 0, total is -1 and seconds goes from 0 to -1, which leaves -1 +
    // 1000 = 999.
    int64_t seconds = total / 1000;
    if (total % 1000 < 0)
        --seconds;
    fillFromEpoch(epochSeconds + seconds);
    millisecond = static_cast<int>(total - seconds * 1000);
    return *this;
}

int64_t DateTime::secondsSince(const DateTime& later) const
{
    if (invalid)
        return 0;
    return later.epochSeconds - epochSeconds;
}

int64_t DateTime::daysBetween(const DateTime& later) const
{
    if (invalid)
        return 0;
    // Rebuilding both dates at midnight drops the time of day, so 23:59 to 00:01 the next day
    // counts as one day.
    DateTime from(year, month, day);
    DateTime to(later.year, later.month, later.day);
    // A 23-hour day gives 82800; adding 43200 makes 126000, and the division yields 1 rather than
    // 0.
    int64_t difference = to.epochSeconds - from.epochSeconds;
    // Two midnights are a whole number of days apart give or take the hour of
    // a daylight-saving change, so round to the nearest day.
    return (difference + (difference < 0 ? -43200 : 43200)) / 86400;
}

// Milliseconds are not looked at: two values within the same second are equal here and in the
// operators below.
int DateTime::compare(const DateTime& other) const
{
    if (invalid || epochSeconds == other.epochSeconds)
        return 0;
    return epochSeconds < other.epochSeconds ? -1 : 1;
}

bool DateTime::operator<(const DateTime& other) const
{
    return !invalid && epochSeconds < other.epochSeconds;
}

bool DateTime::operator>(const DateTime& other) const
{
    return !invalid && epochSeconds > other.epochSeconds;
}

// The exact opposite of operator>, as >= is of < and == is of !=, so each pair stays consistent
// for an invalid left side too. Only the left side's flag is tested.
bool DateTime::operator<=(const DateTime& other) const
{
    return invalid || epochSeconds <= other.epochSeconds;
}

bool DateTime::operator>=(const DateTime& other) const
{
    return invalid || epochSeconds >= other.epochSeconds;
}

bool DateTime::operator==(const DateTime& other) const
{
    return invalid || epochSeconds == other.epochSeconds;
}

bool DateTime::operator!=(const DateTime& other) const
{
    return !invalid && epochSeconds != other.epochSeconds;
}
