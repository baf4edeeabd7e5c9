// Parsing and text forms of DateTime.
#include "DateTime.h"

#include "Strings.h"

#include <cstdlib>

// The number in text[at, at + length) as strtol reads it; 0 without digits.
static int numberAt(const std::string& text, size_t at, size_t length)
{
    // substr throws when at lies beyond the end, so callers check the length first. strtol stops
    // at the first character that is not a digit, so "5/" reads as 5.
    return static_cast<int>(std::strtol(text.substr(at, length).c_str(), nullptr, 10));
}

// The index counts from 0: months are passed as month - 1, weekdays as they are.
static const char* nameAt(const char* const* names, int count, int index)
{
    return index >= 0 && index < count ? names[index] : "";
}

static const char* const monthsItalian[] = { "GENNAIO", "FEBBRAIO", "MARZO", "APRILE", "MAGGIO",
    "GIUGNO", "LUGLIO", "AGOSTO", "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE" };
static const char* const monthsEnglish[] = { "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE",
    "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER" };
// ISO 8859-1: the accented i is the single byte 0xEC.
static const char* const weekdaysItalian[] = { "Domenica", "Luned\xEC", "Marted\xEC",
    "Mercoled\xEC", "Gioved\xEC", "Venerd\xEC", "Sabato" };
// "Tuesday " has one trailing blank on purpose.
static const char* const weekdaysEnglish[]
    = { "Sunday", "Monday", "Tuesday ", "Wednesday", "Thursday", "Friday", "Saturday" };

DateTime DateTime::parseDateAt(const std::string& text, size_t dayAt, size_t monthAt)
{
    // A text of another length gets year 0, which fails the range test below without any position
    // being read.
    int parsedYear = text.size() == 10 ? numberAt(text, 6, 4) : 0;
    if (parsedYear < 1978 || parsedYear > 2099) {
        invalid = 1;
        return *this;
    }
    // Cleared first because normalise() can set the flag but does not clear it.
    invalid = 0;
    // Day and month are not range-checked; they roll over, so "31/02/2023" becomes 3 March 2023.
    setDate(parsedYear, numberAt(text, monthAt, 2), numberAt(text, dayAt, 2));
    return *this;
}

DateTime DateTime::parseDate(const std::string& text)
{
    // In "25/12/2023" the day starts at 0 and the month at 3; the year starts at 6 in both orders.
    return parseDateAt(text, 0, 3);
}

DateTime DateTime::parseDateMonthFirst(const std::string& text)
{
    return parseDateAt(text, 3, 0);
}

DateTime DateTime::parseTime(const std::string& text)
{
    if (text.size() != 8) {
        invalid = 1;
        return *this;
    }
    // The separators are skipped unread. Hours past 23 roll into the next day, so "25:00:00" gives
    // 01:00:00 on the following date. A flag left by an earlier failure stays set.
    hour = numberAt(text, 0, 2);
    minute = numberAt(text, 3, 2);
    second = numberAt(text, 6, 2);
    normalise();
    return *this;
}

std::string DateTime::toDateText() const
{
    // The fields are printed as they stand, so after setRaw() the text shows what was stored, even
    // an impossible date.
    return formatInt(day, '0', 2) + "/" + formatInt(month, '0', 2) + "/" + formatInt(year, '0', 4);
}

std::string DateTime::toDateTextMonthFirst() const
{
    return formatInt(month, '0', 2) + "/" + formatInt(day, '0', 2) + "/" + formatInt(year, '0', 4);
}

std::string DateTime::toIsoDateText() const
{
    // With the year first, texts of four-digit years sort in date order.
    return formatInt(year, '0', 4) + "-" + formatInt(month, '0', 2) + "-" + formatInt(day, '0', 2);
}

std::string DateTime::toTimeText() const
{
    return formatInt(hour, '0', 2) + ":" + formatInt(minute, '0', 2) + ":"
        + formatInt(second, '0', 2);
}

std::string DateTime::monthNameItalian() const
{
    return nameAt(monthsItalian, 12, month - 1);
}

std::string DateTime::monthNameEnglish() const
{
    return nameAt(monthsEnglish, 12, month - 1);
}

std::string DateTime::weekdayNameItalian() const
{
    // The stored weekday is used without deriving it from the date, so after setRaw() it is 0 and
    // gives "Domenica" until the value is normalised.
    return nameAt(weekdaysItalian, 7, weekday);
}

std::string DateTime::weekdayNameEnglish() const
{
    return nameAt(weekdaysEnglish, 7, weekday);
}
