/*
 * Pins down the calendar arithmetic of DateTime in Rome's time zone, mostly with tables of inputs
 * and expected texts. Two rules run through the tests: fields outside their range roll over into
 * the next larger field, and input that is refused leaves the date as it was but marks the value
 * invalid. The parsing and adding methods change the value itself and also return the result, so
 * several tests check both. Dates near daylight-saving changes show which operations count elapsed
 * seconds and which count calendar days. A short check of Stopwatch closes the set.
 */
#include "util/DateTime.h"
#include "util/Stopwatch.h"

#include "RomeTimeZone.h"

#include <gtest/gtest.h>

// Adds nothing to the fixture; it gives these tests their own suite name.
class Calendar : public RomeTimeZone { };

// Covers six fields in one comparison. Weekday, millisecond and the invalid flag are not in the
// text and need checks of their own.
static std::string iso(const DateTime& value)
{
    return value.toIsoDateText() + " " + value.toTimeText();
}

TEST_F(Calendar, ConstructorsNormalise)
{
    struct Case {
        int y, m, d, h, mi, s;
        const char* expected;
        int weekday;
    };
    // February 2026 has 28 days, so day 30 is March 2. Day 0 is the last day of the month before,
    // and month 13 is January of the next year. Weekdays count from 0 for Sunday.
    const Case cases[] = {
        { 2026, 2, 30, 0, 0, 0, "2026-03-02 00:00:00", 1 },
        { 2026, 1, 32, 0, 0, 0, "2026-02-01 00:00:00", 0 },
        { 2026, 4, 5, 24, 0, 0, "2026-04-06 00:00:00", 1 },
        { 2025, 12, 31, 23, 59, 60, "2026-01-01 00:00:00", 4 },
        { 2026, 13, 1, 0, 0, 0, "2027-01-01 00:00:00", 5 },
        { 2026, 3, 0, 0, 0, 0, "2026-02-28 00:00:00", 6 },
    };
    for (const Case& c : cases) {
        DateTime value(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_FALSE(value.isInvalid());
        EXPECT_EQ(iso(value), c.expected);
        EXPECT_EQ(value.getWeekday(), c.weekday) << c.expected;
        EXPECT_EQ(value.getMillisecond(), 0);
    }
    EXPECT_EQ(iso(DateTime(2026, 2, 30)), "2026-03-02 00:00:00");
}

TEST_F(Calendar, SettersAndCopies)
{
    DateTime raw;
    // setRaw stores the fields as given, without rolling them over, and leaves weekday and epoch
    // seconds at 0.
    raw.setRaw(2026, 1, 32, 25, 0, 0);
    EXPECT_EQ(raw.getDay(), 32);
    EXPECT_EQ(raw.getHour(), 25);
    EXPECT_EQ(raw.getWeekday(), 0);
    EXPECT_EQ(raw.getEpochSeconds(), 0);

    DateTime normalised(2000, 1, 1);
    // setFrom normalises what it copies: January 32 is February 1, and hour 25 carries on to
    // February 2 at 01:00.
    normalised.setFrom(raw);
    EXPECT_EQ(iso(normalised), "2026-02-02 01:00:00");

    // 02:30 comes twice on October 25, 2026; each copy stays the same instant.
    DateTime first(2026, 10, 25, 1, 0, 0);
    // 5400 s after 01:00 is the first 02:30, still in summer time. Another 3600 s give the second
    // 02:30, after the clock has gone back.
    first.addSeconds(5400);
    DateTime second = first;
    second.addSeconds(3600);
    for (const DateTime& original : { first, second }) {
        DateTime copy(2000, 1, 1);
        copy.setFrom(original);
        EXPECT_EQ(copy.toTimeText(), "02:30:00");
        // The fields of both values are identical, so a copy rebuilt from the fields alone could
        // land an hour off. Comparing epoch seconds reveals that.
        EXPECT_EQ(copy.getEpochSeconds(), original.getEpochSeconds());
    }

    DateTime date(1999, 9, 9);
    // Takes over the date and drops the time of day.
    date.setDateOf(DateTime(2026, 7, 14, 18, 30, 5));
    EXPECT_EQ(iso(date), "2026-07-14 00:00:00");

    // A copy keeps the millisecond and the failure of the value it copies.
    DateTime precise(2026, 5, 1, 12, 0, 0);
    DateTime copy = precise.addMilliseconds(250);
    EXPECT_EQ(copy.getMillisecond(), 250);
    // Refused because day and month lack their leading zeros. The returned value must carry the
    // failure too.
    DateTime failed = precise.parseDate("1/1/2026");
    EXPECT_TRUE(failed.isInvalid());
}

TEST_F(Calendar, Parsing)
{
    struct Case {
        const char* text;
        bool monthFirst;
        const char* expected;
    };
    // In the row without digits, month 0 of 2026 is December 2025, and day 0 of that month is
    // November 30, 2025.
    const Case cases[] = {
        { "15/08/2026", false, "2026-08-15 00:00:00" },
        { "08/15/2026", true, "2026-08-15 00:00:00" },
        { "15-08-2026", false, "2026-08-15 00:00:00" },
        { "31/13/2025", false, "2026-01-31 00:00:00" }, // month 13 rolls into the next year
        { "ab/cd/2026", false, "2025-11-30 00:00:00" }, // no digits read as day 0 of month 0
        { "01/01/1978", false, "1978-01-01 00:00:00" },
        { "31/12/2099", false, "2099-12-31 00:00:00" },
    };
    for (const Case& c : cases) {
        // Starts with a time other than midnight, so the expected 00:00:00 shows that parsing a
        // date resets the time.
        DateTime value(2020, 6, 6, 6, 6, 6);
        DateTime result
            = c.monthFirst ? value.parseDateMonthFirst(c.text) : value.parseDate(c.text);
        EXPECT_FALSE(value.isInvalid()) << c.text;
        EXPECT_EQ(iso(value), c.expected) << c.text;
        EXPECT_EQ(iso(result), c.expected) << c.text;
    }
}

TEST_F(Calendar, RefusedDatesKeepTheValue)
{
    // The refused texts are too short, too long or empty, or have a year outside 1978 to 2099. The
    // two limits themselves are accepted in the Parsing test.
    for (const char* text :
        { "1/08/2026", "15/08/2026 ", "01/01/1977", "01/01/2100", "", "01/01/0000" }) {
        DateTime value(2026, 4, 5, 10, 20, 30);
        DateTime result = value.parseDate(text);
        EXPECT_TRUE(value.isInvalid()) << text;
        EXPECT_TRUE(result.isInvalid()) << text;
        EXPECT_EQ(iso(value), "2026-04-05 10:20:30") << text;
    }
    DateTime value(2026, 4, 5);
    value.parseDate("5/4/2026");
    // A successful parse clears the mark left by the refused one before it, so the caller need not
    // clear it in between.
    value.parseDate("06/04/2026");
    EXPECT_FALSE(value.isInvalid());
    EXPECT_EQ(value.toDateText(), "06/04/2026");
}

TEST_F(Calendar, ParsingTimes)
{
    DateTime value(2026, 4, 5, 1, 2, 3);
    value.parseTime("23:59:58");
    EXPECT_EQ(iso(value), "2026-04-05 23:59:58");
    // Hour 24 is accepted and rolls over to midnight of the next day, so parsing a time can change
    // the date.
    value.parseTime("24:00:00");
    EXPECT_EQ(iso(value), "2026-04-06 00:00:00");
    // Refused for lack of leading zeros, unlike 24:00:00, whose form is right. The value from the
    // previous parse stays.
    value.parseTime("1:2:3");
    EXPECT_TRUE(value.isInvalid());
    EXPECT_EQ(iso(value), "2026-04-06 00:00:00");
}

TEST_F(Calendar, TextForms)
{
    DateTime value(2026, 3, 5, 7, 8, 9);
    EXPECT_EQ(value.toDateText(), "05/03/2026");
    EXPECT_EQ(value.toDateTextMonthFirst(), "03/05/2026");
    EXPECT_EQ(value.toIsoDateText(), "2026-03-05");
    EXPECT_EQ(value.toTimeText(), "07:08:09");
}

TEST_F(Calendar, NamesHaveTheirExactBytes)
{
    // March 1, 2026 is a Sunday; the week that follows runs through all names.
    const char* italian[] = { "Domenica", "Luned\xEC", "Marted\xEC", "Mercoled\xEC", "Gioved\xEC",
        "Venerd\xEC", "Sabato" };
    const char* english[]
        = { "Sunday", "Monday", "Tuesday ", "Wednesday", "Thursday", "Friday", "Saturday" };
    for (int i = 0; i < 7; ++i) {
        DateTime value(2026, 3, 1 + i);
        EXPECT_EQ(value.weekdayNameItalian(), italian[i]);
        EXPECT_EQ(value.weekdayNameEnglish(), english[i]);
    }
    EXPECT_EQ(DateTime(2026, 3, 2).weekdayNameItalian(), std::string("Luned") + char(0xEC));
    // Five letters plus one byte for the accented i; in UTF-8 that letter takes two bytes and the
    // size would be 7.
    EXPECT_EQ(DateTime(2026, 3, 2).weekdayNameItalian().size(), 6u);

    const char* mesi[] = { "GENNAIO", "FEBBRAIO", "MARZO", "APRILE", "MAGGIO", "GIUGNO", "LUGLIO",
        "AGOSTO", "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE" };
    const char* months[] = { "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
        "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER" };
    for (int m = 1; m <= 12; ++m) {
        DateTime value(2026, m, 1);
        EXPECT_EQ(value.monthNameItalian(), mesi[m - 1]);
        EXPECT_EQ(value.monthNameEnglish(), months[m - 1]);
    }

    DateTime raw;
    raw.setRaw(2026, 13, 1, 0, 0, 0);
    // Set directly, since setRaw leaves the weekday at 0. Month 13 and weekday 7 both lie just
    // past the last name, and the lookups must answer with an empty text.
    raw.weekday = 7;
    EXPECT_EQ(raw.monthNameEnglish(), "");
    EXPECT_EQ(raw.weekdayNameItalian(), "");
}

TEST_F(Calendar, MonthLengthsAndLeapYears)
{
    struct Case {
        int year, month, days;
    };
    // March 2024 and October 2027 end with a daylight-saving change in Rome.
    const Case cases[] = { { 2024, 2, 29 }, { 2100, 2, 28 }, { 2000, 2, 29 }, { 2026, 2, 28 },
        { 2026, 12, 31 }, { 2026, 4, 30 }, { 2024, 3, 31 }, { 2027, 10, 31 }, { 2026, 3, 31 } };
    // March 31, 2024 lasts 23 hours and October 31, 2027 lasts 25, so a length computed from
    // elapsed seconds without allowing for that could be a day off.
    for (const Case& c : cases)
        EXPECT_EQ(DateTime(c.year, c.month, 15).daysInMonth(), c.days) << c.year << "-" << c.month;

    struct Leap {
        int year;
        bool leap;
    };
    // A century year is a leap year if 400 divides it: 2000 and 2400 are, 1900 and 2100 are not.
    for (Leap c : { Leap { 2000, true }, { 1900, false }, { 2024, true }, { 2023, false },
             { 2100, false }, { 2400, true } })
        EXPECT_EQ(DateTime(c.year, 6, 1).isLeapYear(), c.leap) << c.year;
}

TEST_F(Calendar, WeekdayDigits)
{
    // February 2026 begins on a Sunday; counting from the 15th runs backward too.
    EXPECT_EQ(DateTime(2026, 2, 15).weekdayDigits(), "0123456012345601234560123456");
    // There is one digit for each day of the month, beginning with the 1st whatever day the value
    // holds. April 1, 2026 is a Wednesday, hence the leading 3, and the text has 30 digits.
    EXPECT_EQ(DateTime(2026, 4, 30).weekdayDigits(), "345601234560123456012345601234");
    EXPECT_EQ(DateTime(2024, 3, 1).weekdayDigits().size(), 31u);
}

TEST_F(Calendar, AddingYearsAndMonths)
{
    struct Case {
        int y, m, d, n;
        const char* expected;
    };
    // A day that the target month lacks is cut to that month's last day: March 31, 2026 plus 13
    // months falls in April 2027 and gives the 30th. Negative counts cross years as well: 27
    // months back from May 2026 is February 2024.
    const Case months[] = {
        { 2024, 1, 31, 1, "2024-02-29" },
        { 2025, 1, 31, 1, "2025-02-28" },
        { 2026, 3, 15, -4, "2025-11-15" },
        { 2026, 12, 10, 1, "2027-01-10" },
        { 2026, 1, 10, -1, "2025-12-10" },
        { 2026, 3, 31, 12, "2027-03-31" },
        { 2026, 3, 31, -12, "2025-03-31" },
        { 2026, 3, 31, 13, "2027-04-30" },
        { 2026, 3, 1, -15, "2024-12-01" },
        { 2026, 5, 31, -27, "2024-02-29" },
    };
    for (const Case& c : months) {
        DateTime value(c.y, c.m, c.d, 9, 30, 0);
        DateTime result = value.addMonths(c.n);
        EXPECT_EQ(value.toIsoDateText(), c.expected)
            << c.y << "-" << c.m << "-" << c.d << " + " << c.n;
        EXPECT_EQ(value.toTimeText(), "09:30:00");
        EXPECT_EQ(result.toIsoDateText(), c.expected);
    }
    DateTime leap(2024, 2, 29);
    // Years roll over where months cut off: February 29 does not exist in 2025, so the result is
    // March 1, not February 28.
    EXPECT_EQ(leap.addYears(1).toIsoDateText(), "2025-03-01");
    // Continues from March 1, 2025, because the previous call changed the value. February 29 does
    // not come back.
    EXPECT_EQ(leap.addYears(-2).toIsoDateText(), "2023-03-01");
}

TEST_F(Calendar, AddingTimeSpans)
{
    DateTime value(2026, 12, 31, 23, 59, 59);
    EXPECT_EQ(iso(value.addSeconds(1)), "2027-01-01 00:00:00");
    // These calls build on one another. Here 61 minutes are taken from 2027-01-01 00:00:00, the
    // result of the line before.
    EXPECT_EQ(iso(value.addMinutes(-61)), "2026-12-31 22:59:00");
    EXPECT_EQ(iso(value.addHours(2)), "2027-01-01 00:59:00");
    EXPECT_EQ(iso(value.addDays(-366)), "2025-12-31 00:59:00");

    // Days are 86400 seconds: across the spring change the clock shows an hour more.
    DateTime spring(2026, 3, 28, 12, 0, 0);
    // Two days are 172800 s. The clock skips an hour on March 29, so noon becomes 13:00.
    EXPECT_EQ(iso(spring.addDays(2)), "2026-03-30 13:00:00");

    DateTime broken(2026, 1, 1);
    broken.parseDate("bad");
    // On an invalid value the adding methods do nothing, so the epoch seconds must stay as they
    // are.
    int64_t before = broken.getEpochSeconds();
    broken.addDays(3);
    broken.addMilliseconds(5000);
    EXPECT_EQ(broken.getEpochSeconds(), before);
}

TEST_F(Calendar, AddingMilliseconds)
{
    struct Case {
        int64_t n;
        const char* expected;
        int millisecond;
    };
    // The millisecond stays within 0 to 999 also for negative amounts, by borrowing a whole
    // second: -1001 is two seconds back plus 999 ms.
    const Case cases[] = {
        { 999, "2026-01-01 00:00:00", 999 },
        { 1001, "2026-01-01 00:00:01", 1 },
        { -1, "2025-12-31 23:59:59", 999 },
        { -1000, "2025-12-31 23:59:59", 0 },
        { -1001, "2025-12-31 23:59:58", 999 },
    };
    for (const Case& c : cases) {
        DateTime start(2026, 1, 1);
        DateTime value = start;
        value.addMilliseconds(c.n);
        EXPECT_EQ(iso(value), c.expected) << c.n;
        EXPECT_EQ(value.getMillisecond(), c.millisecond) << c.n;
        // Called on the earlier value with the later one as argument, this gives back exactly the
        // amount added, sign included.
        EXPECT_EQ(start.millisecondsSince(value), c.n);
    }
    DateTime value(2026, 1, 1);
    value.addMilliseconds(600);
    // 600 + 600 = 1200 ms, which carries one second and leaves 200, so the stored millisecond
    // takes part in the sum.
    value.addMilliseconds(600);
    EXPECT_EQ(iso(value), "2026-01-01 00:00:01");
    EXPECT_EQ(value.getMillisecond(), 200);
}

TEST_F(Calendar, Differences)
{
    DateTime from(2026, 3, 1, 23, 0, 0);
    // The result is the argument minus the object: from 23:00:00 to 23:01:40 is 100 s, and an
    // argument that lies earlier gives a negative number.
    EXPECT_EQ(from.secondsSince(DateTime(2026, 3, 1, 23, 1, 40)), 100);
    EXPECT_EQ(from.secondsSince(DateTime(2026, 3, 1, 22, 0, 0)), -3600);

    struct Case {
        int y, m, d, h;
        int64_t days;
    };
    // The spans over March 29 and October 25, 2026 contain a daylight-saving change.
    const Case cases[] = { { 2026, 3, 2, 0, 1 }, { 2026, 4, 1, 0, 31 }, { 2026, 11, 1, 12, 245 },
        { 2026, 3, 1, 0, 0 }, { 2026, 2, 28, 23, -1 }, { 2025, 3, 1, 0, -365 },
        { 2027, 3, 1, 0, 365 } };
    // Counts changes of date, not spans of 24 hours: from March 1, 23:00 to March 2, 00:00 is one
    // day, though just an hour passes.
    for (const Case& c : cases)
        EXPECT_EQ(from.daysBetween(DateTime(c.y, c.m, c.d, c.h, 0, 0)), c.days)
            << c.y << "-" << c.m << "-" << c.d;

    DateTime broken(2026, 3, 1);
    // The failed parse makes the object invalid, and the differences taken from it are then 0
    // instead of a number that looks real.
    broken.parseTime("bad");
    EXPECT_EQ(broken.secondsSince(DateTime(2027, 1, 1)), 0);
    EXPECT_EQ(broken.daysBetween(DateTime(2027, 1, 1)), 0);
    EXPECT_EQ(broken.millisecondsSince(DateTime(2027, 1, 1)), 0);
}

TEST_F(Calendar, ComparisonsAndInvalidLeftSide)
{
    DateTime early(2026, 4, 5);
    DateTime late(2026, 4, 6);
    DateTime broken(2026, 4, 7);
    broken.parseDate("x");

    struct Case {
        // References, so the rows use the three values above, including the invalid mark on
        // broken.
        const DateTime& left;
        const DateTime& right;
        int compare;
        bool lt, gt, le, ge, eq, ne;
    };
    // An invalid left side compares as equal to whatever stands on the right. An invalid right
    // side is compared by the date it kept: April 6 is before April 7, hence -1.
    const Case cases[] = {
        { early, late, -1, true, false, true, false, false, true },
        { late, early, 1, false, true, false, true, false, true },
        { early, early, 0, false, false, true, true, true, false },
        { broken, early, 0, false, false, true, true, true, false },
        { broken, late, 0, false, false, true, true, true, false },
        { late, broken, -1, true, false, true, false, false, true }, // only the left side counts
    };
    for (const Case& c : cases) {
        // Adds the row's index to failure messages, since the rows have no text of their own.
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.left.compare(c.right), c.compare);
        EXPECT_EQ(c.left < c.right, c.lt);
        EXPECT_EQ(c.left > c.right, c.gt);
        EXPECT_EQ(c.left <= c.right, c.le);
        EXPECT_EQ(c.left >= c.right, c.ge);
        EXPECT_EQ(c.left == c.right, c.eq);
        EXPECT_EQ(c.left != c.right, c.ne);
    }
}

// Easter by the anonymous Gregorian computation (Meeus), independent of the
// century table, for cross-checking.
static void referenceEaster(int year, int& month, int& day)
{
    // For 2026: a = 12, b = 20, c = 26, d = 5, e = 0, f = 1, g = 6, h = 12, i = 6, k = 2, l = 2
    // and m = 0. Then h + l - 7 * m + 114 = 128, and 128 / 31 = 4 with remainder 4 gives month 4,
    // day 5: April 5.
    int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    month = (h + l - 7 * m + 114) / 31;
    day = (h + l - 7 * m + 114) % 31 + 1;
}

TEST_F(Calendar, Easter)
{
    struct Case {
        int year;
        const char* date;
    };
    // 1981 and 1954 are the two exceptions of the rule (April 26 and April 25).
    const Case cases[] = { { 2000, "2000-04-23" }, { 2024, "2024-03-31" }, { 2025, "2025-04-20" },
        { 2026, "2026-04-05" }, { 1981, "1981-04-19" }, { 1954, "1954-04-18" },
        { 2019, "2019-04-21" }, { 1583, "1583-04-10" } };
    for (const Case& c : cases) {
        // Starts at 15:00, so the midnight expected below shows that setToEaster resets the time
        // of day.
        DateTime value(2020, 1, 1, 15, 0, 0);
        value.setToEaster(c.year);
        EXPECT_EQ(value.toIsoDateText(), c.date);
        EXPECT_EQ(value.toTimeText(), "00:00:00");
        EXPECT_EQ(value.getWeekday(), 0) << c.year;
    }

    // Inside the table and outside it every year agrees with the reference.
    for (int year = 1583; year <= 4099; ++year) {
        int month = 0, day = 0;
        referenceEaster(year, month, day);
        DateTime value;
        value.setToEaster(year);
        // Packs month and day into one number, 405 for April 5, so one check covers both. ASSERT
        // ends the test at the first wrong year instead of reporting thousands.
        ASSERT_EQ(value.getMonth() * 100 + value.getDay(), month * 100 + day) << year;
    }
}

TEST_F(Calendar, ItalianHolidays)
{
    struct Case {
        int y, m, d;
        bool holiday;
    };
    // Besides the fixed dates, Easter Sunday and the Monday after it move with the year. In 2024
    // they fall in different months, March 31 and April 1. April 6 is a holiday in 2026 as Easter
    // Monday but an ordinary day in 2025.
    const Case cases[] = {
        { 2026, 4, 4, false },
        { 2026, 4, 5, true },
        { 2026, 4, 6, true },
        { 2026, 4, 7, false },
        { 2026, 1, 1, true },
        { 2026, 1, 6, true },
        { 2026, 1, 7, false },
        { 2026, 4, 25, true },
        { 2026, 5, 1, true },
        { 2026, 6, 2, true },
        { 2026, 8, 15, true },
        { 2026, 11, 1, true },
        { 2026, 12, 8, true },
        { 2026, 12, 25, true },
        { 2026, 12, 26, true },
        { 2026, 12, 27, false },
        { 2024, 3, 31, true },
        { 2024, 4, 1, true },
        { 2024, 4, 2, false }, // Easter Monday in April
        { 2025, 4, 21, true },
        { 2025, 4, 6, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime(c.y, c.m, c.d).isItalianHoliday(), c.holiday)
            << c.y << "-" << c.m << "-" << c.d;
    // The last second of the day still counts, so the time must not enter the decision.
    EXPECT_TRUE(DateTime(2026, 4, 6, 23, 59, 59).isItalianHoliday());
}

TEST(Stopwatch, MeasuresWholeSeconds)
{
    Stopwatch watch;
    EXPECT_EQ(watch.startTime, 0);
    watch.start();
    EXPECT_GT(watch.startTime, 0);
    EXPECT_EQ(watch.stopTime, 0);
    int64_t elapsed = watch.stop();
    EXPECT_GE(elapsed, 0);
    // Whole seconds are counted, so even this immediate stop may see the clock step to the next
    // second and yield 1.
    EXPECT_LE(elapsed, 1);
    EXPECT_EQ(watch.elapsed, watch.stopTime - watch.startTime);

    // Written directly to avoid a real wait. The 12307 s split into 3 hours with 1507 s left,
    // which are 25 minutes and 7 seconds.
    watch.elapsed = 3 * 3600 + 25 * 60 + 7;
    EXPECT_EQ(watch.hours(), 3);
    EXPECT_EQ(watch.minutes(), 25);
    EXPECT_EQ(watch.seconds(), 7);
    watch.reset();
    EXPECT_EQ(watch.startTime + watch.stopTime + watch.elapsed, 0);
}
