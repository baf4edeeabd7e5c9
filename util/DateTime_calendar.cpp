// Month lengths, leap years, weekdays of a month, Easter and public holidays.
#include "DateTime.h"

int DateTime::daysInMonth() const
{
    int nextMonth = month == 12 ? 1 : month + 1;
    int nextYear = month == 12 ? year + 1 : year;
    // Noon of the first day of the next month, one day back, is inside the last
    // day of this month even when a daylight-saving change shortens or
    // lengthens that day; from midnight it could land on the day before.
    DateTime first(nextYear, nextMonth, 1, 12, 0, 0);
    if (first.isInvalid())
        return first.day;
    return first.moveSeconds(-86400).day;
}

bool DateTime::isLeapYear() const
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::string DateTime::weekdayDigits() const
{
    std::string digits;
    int count = daysInMonth();
    for (int d = 1; d <= count; ++d) {
        int dayOfWeek = ((weekday + d - day) % 7 + 7) % 7;
        digits += static_cast<char>('0' + dayOfWeek);
    }
    return digits;
}

// The century constants M and N of Gauss's Easter rule for the Gregorian
// calendar. The table holds the years 1500 to 2499; every other year takes
// the general computation from the century, which yields the same values
// inside the table and the right ones outside it.
static void easterConstants(int year, int& m, int& n)
{
    static const int table[10][2] = { { 22, 2 }, { 22, 2 }, { 23, 3 }, { 23, 4 }, { 24, 5 },
        { 24, 5 }, { 24, 6 }, { 25, 0 }, { 26, 1 }, { 25, 1 } };
    if (year >= 1500 && year <= 2499) {
        m = table[year / 100 - 15][0];
        n = table[year / 100 - 15][1];
        return;
    }
    int k = year / 100;
    int p = (13 + 8 * k) / 25;
    int q = k / 4;
    m = ((15 + k - p - q) % 30 + 30) % 30;
    n = ((4 + k - q) % 7 + 7) % 7;
}

void DateTime::setToEaster(int easterYear)
{
    int m = 0;
    int n = 0;
    easterConstants(easterYear, m, n);
    int a = easterYear % 19;
    int b = easterYear % 4;
    int c = easterYear % 7;
    int d = (19 * a + m) % 30;
    int e = (2 * b + 4 * c + 6 * d + n) % 7;
    if (d + e <= 9) {
        setDate(easterYear, 3, 22 + d + e);
        return;
    }
    int april = d + e - 9;
    if (april == 26)
        april = 19;
    else if (april == 25 && d == 28 && e == 6 && a > 10)
        april = 18;
    setDate(easterYear, 4, april);
}

bool DateTime::isItalianHoliday() const
{
    static const int fixed[][2] = { { 1, 1 }, { 1, 6 }, { 4, 25 }, { 5, 1 }, { 6, 2 }, { 8, 15 },
        { 11, 1 }, { 12, 8 }, { 12, 25 }, { 12, 26 } };
    for (const auto& holiday : fixed) {
        if (month == holiday[0] && day == holiday[1])
            return true;
    }
    DateTime easter(*this);
    easter.setToEaster(year);
    DateTime monday(easter.year, easter.month, easter.day + 1);
    return (month == easter.month && day == easter.day)
        || (month == monday.month && day == monday.day);
}
