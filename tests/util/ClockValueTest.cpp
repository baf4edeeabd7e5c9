/*
 * Checks the steps on which DateTime's other operations can build: reading the clock, normalising
 * fields and taking a difference in milliseconds. The tests write the fields directly, which
 * creates states that the constructors would roll over at once. The invalid flag is followed
 * throughout: reading the clock clears it, a failed normalisation sets it, and a later successful
 * one does not remove it.
 */
#include "util/DateTime.h"

#include "RomeTimeZone.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

class ClockValue : public RomeTimeZone { };

// A value with arbitrary fields, normalised in place.
static DateTime normalised(int y, int m, int d, int h, int mi, int s)
{
    DateTime value;
    value.year = y;
    value.month = m;
    value.day = d;
    value.hour = h;
    value.minute = mi;
    value.second = s;
    value.normalise();
    return value;
}

TEST_F(ClockValue, NowIsTheLocalBreakdownOfTheClock)
{
    DateTime value;
    // Set beforehand so that the check below proves that now() clears the flag.
    value.invalid = 1;
    // The clock may step during the call, so the value is checked against a reading before and one
    // after, not against a single second.
    std::time_t before = std::time(nullptr);
    value.now();
    std::time_t after = std::time(nullptr);
    EXPECT_FALSE(value.isInvalid());
    EXPECT_EQ(value.getMillisecond(), 0);
    ASSERT_GE(value.getEpochSeconds(), before);
    ASSERT_LE(value.getEpochSeconds(), after);

    std::time_t clock = static_cast<std::time_t>(value.getEpochSeconds());
    // The C library breaks down the same instant independently. Its years count from 1900 and its
    // months from 0, hence the offsets below.
    std::tm local {};
    localtime_r(&clock, &local);
    EXPECT_EQ(value.getYear(), local.tm_year + 1900);
    EXPECT_EQ(value.getMonth(), local.tm_mon + 1);
    EXPECT_EQ(value.getDay(), local.tm_mday);
    EXPECT_EQ(value.getWeekday(), local.tm_wday);
    EXPECT_EQ(value.getHour(), local.tm_hour);
    EXPECT_EQ(value.getMinute(), local.tm_min);
    EXPECT_EQ(value.getSecond(), local.tm_sec);
}

TEST_F(ClockValue, NormaliseRollsFieldsOver)
{
    struct Case {
        int y, m, d, h, mi, s;
        int year, month, day, hour, minute, second, weekday;
    };
    // Carries run through several fields: minute -1 of January 1, 2026 is 23:59 on December 31,
    // 2025, and second 61 after 23:59 on June 30 is 00:00:01 on July 1.
    const Case cases[] = {
        { 2026, 1, 32, 0, 0, 0, 2026, 2, 1, 0, 0, 0, 0 },
        { 2026, 4, 5, 24, 0, 0, 2026, 4, 6, 0, 0, 0, 1 },
        { 2026, 1, 1, 0, -1, 0, 2025, 12, 31, 23, 59, 0, 3 },
        { 2025, 2, 29, 12, 0, 0, 2025, 3, 1, 12, 0, 0, 6 },
        { 2026, 0, 1, 0, 0, 0, 2025, 12, 1, 0, 0, 0, 1 },
        { 2026, 6, 30, 23, 59, 61, 2026, 7, 1, 0, 0, 1, 3 },
        // 02:30 does not exist on March 29, 2026 in Rome: the clock jumps to 03:30.
        { 2026, 3, 29, 2, 30, 0, 2026, 3, 29, 3, 30, 0, 0 },
    };
    for (const Case& c : cases) {
        DateTime value = normalised(c.y, c.m, c.d, c.h, c.mi, c.s);
        // Names the row in failure messages, since the fields are checked one at a time.
        SCOPED_TRACE(value.toIsoDateText() + " " + value.toTimeText());
        EXPECT_FALSE(value.isInvalid());
        EXPECT_EQ(value.getYear(), c.year);
        EXPECT_EQ(value.getMonth(), c.month);
        EXPECT_EQ(value.getDay(), c.day);
        EXPECT_EQ(value.getHour(), c.hour);
        EXPECT_EQ(value.getMinute(), c.minute);
        EXPECT_EQ(value.getSecond(), c.second);
        EXPECT_EQ(value.getWeekday(), c.weekday);
        EXPECT_EQ(value.getMillisecond(), 0);
    }
    // February 1, 2026 00:00 in Rome (UTC+1) is January 31, 23:00 UTC.
    EXPECT_EQ(normalised(2026, 1, 32, 0, 0, 0).getEpochSeconds(), 1769900400);
}

TEST_F(ClockValue, FailedNormalisationKeepsTheFields)
{
    // A month count that carries the year past the largest int cannot be converted.
    DateTime value = normalised(2026, 1, 1, 0, 0, 0);
    int64_t epoch = value.getEpochSeconds();
    value.year = INT_MAX;
    // Month 24001 is January, 2000 years on. Counted from 1900, as in struct tm, the year would be
    // INT_MAX - 1900 + 2000, which is 100 past the largest int.
    value.month = 24001;
    value.normalise();
    EXPECT_TRUE(value.isInvalid());
    EXPECT_EQ(value.getYear(), INT_MAX);
    EXPECT_EQ(value.getMonth(), 24001);
    // A failure must leave the value whole: the fields as they were written, and the epoch seconds
    // of the last success.
    EXPECT_EQ(value.getEpochSeconds(), epoch);

    // A later success leaves the flag for the caller to clear.
    value.year = 2026;
    value.month = 1;
    value.normalise();
    EXPECT_TRUE(value.isInvalid());
    value.clearInvalid();
    EXPECT_FALSE(value.isInvalid());
}

TEST_F(ClockValue, MillisecondsSince)
{
    DateTime first;
    DateTime second = first;
    EXPECT_EQ(first.millisecondsSince(second), 0);

    struct Case {
        int64_t seconds;
        int64_t milliseconds;
    };
    for (Case c : { Case { 1, 1000 }, { -1, -1000 }, { 86400, 86400000 }, { 0, 0 } }) {
        DateTime later = first;
        // Changes the epoch seconds alone and leaves the calendar fields behind, so the result
        // shows that the difference does not come from those fields.
        later.epochSeconds += c.seconds;
        EXPECT_EQ(first.millisecondsSince(later), c.milliseconds) << c.seconds;
    }

    DateTime withMillis = first;
    withMillis.millisecond = 250;
    EXPECT_EQ(first.millisecondsSince(withMillis), 250);
    EXPECT_EQ(withMillis.millisecondsSince(first), -250);

    // Only the validity of the earlier value counts.
    DateTime broken = first;
    broken.invalid = 1;
    DateTime later = first;
    later.epochSeconds += 5;
    // An invalid object gives 0, whereas an invalid argument is still used with the time it holds:
    // 5 s earlier gives -5000.
    EXPECT_EQ(broken.millisecondsSince(later), 0);
    EXPECT_EQ(later.millisecondsSince(broken), -5000);
}
