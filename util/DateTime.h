// A calendar date and time of day in the local time zone, kept both as
// broken-down fields and as seconds since the epoch, with a millisecond field.
// After every successful normalisation the fields are the local breakdown of
// epochSeconds and millisecond is 0. The clock has whole-second resolution.
//
// The calendar services build on that: construction from dates and texts,
// arithmetic, comparisons, text forms, Italian and English names, Easter Sunday
// and the Italian public holidays. A failed normalisation or parse sets the
// invalid flag; an invalid value keeps its fields, compares as "equal" from the
// left side and yields 0 for every difference.
#pragma once

#include <cstdint>
#include <string>

class DateTime {
public:
    // The present local time.
    DateTime();
    // That day at 00:00:00, normalised.
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second);
    // A plain copy of every field, the invalid flag and the millisecond
    // included, so a copy of a failed result still reports the failure.
    DateTime(const DateTime& other) = default;
    DateTime& operator=(const DateTime& other) = default;

    // Sets the value to the present local time (millisecond 0).
    void now();
    // Recomputes every field from year..second through mktime; out-of-range
    // fields roll over. A failed conversion sets invalid and changes nothing.
    // A success does not clear invalid.
    void normalise();
    // Milliseconds from this value to later; 0 when this value is invalid.
    int64_t millisecondsSince(const DateTime& later) const;

    // Other's fields, normalised; a value that already is normalised keeps
    // its instant.
    void setFrom(const DateTime& other);
    // Other's date at 00:00:00, normalised.
    void setDateOf(const DateTime& other);
    // Stores the fields as given, without normalising; weekday and
    // epochSeconds become 0.
    void setRaw(int year, int month, int day, int hour, int minute, int second);

    // "dd/mm/yyyy" and "mm/dd/yyyy" (only the digit positions count) with a
    // year from 1978 to 2099: the date at 00:00:00, normalised. Any other text
    // sets invalid and keeps the value. Each returns a copy of the result.
    DateTime parseDate(const std::string& text);
    DateTime parseDateMonthFirst(const std::string& text);
    // "hh:mm:ss": that time of day on this value's date, normalised; any
    // other length sets invalid.
    DateTime parseTime(const std::string& text);

    std::string toDateText() const; // dd/mm/yyyy
    std::string toDateTextMonthFirst() const; // mm/dd/yyyy
    std::string toIsoDateText() const; // yyyy-mm-dd
    std::string toTimeText() const; // hh:mm:ss

    // Upper-case month names and capitalised weekday names; the Italian names
    // are ISO 8859-1 bytes. A field out of range gives "".
    std::string monthNameItalian() const;
    std::string monthNameEnglish() const;
    std::string weekdayNameItalian() const;
    std::string weekdayNameEnglish() const;

    int daysInMonth() const;
    bool isLeapYear() const;
    // One decimal digit per day of this month: that day's weekday (0 Sunday).
    std::string weekdayDigits() const;

    // Calendar arithmetic. addYears and addMonths change the date fields and
    // normalise (addMonths keeps the day inside the new month); the others
    // move epochSeconds and leave an invalid value unchanged. Each returns a
    // copy of the result.
    DateTime addYears(int n);
    DateTime addMonths(int n);
    DateTime addDays(int64_t n);
    DateTime addHours(int64_t n);
    DateTime addMinutes(int64_t n);
    DateTime addSeconds(int64_t n);
    DateTime addMilliseconds(int64_t n);

    // Seconds from this value to later; 0 when this value is invalid.
    int64_t secondsSince(const DateTime& later) const;
    // Whole calendar days from this date to later's date; 0 when invalid.
    int64_t daysBetween(const DateTime& later) const;

    // -1, 0 or 1 by epochSeconds; 0 when this value is invalid.
    int compare(const DateTime& other) const;
    // By epochSeconds; an invalid left side makes <, > and != false and
    // <=, >= and == true.
    bool operator<(const DateTime& other) const;
    bool operator>(const DateTime& other) const;
    bool operator<=(const DateTime& other) const;
    bool operator>=(const DateTime& other) const;
    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const;

    // Easter Sunday of the year (Gregorian calendar) at 00:00:00.
    void setToEaster(int year);
    // A fixed Italian public holiday, Easter Sunday or Easter Monday.
    bool isItalianHoliday() const;

    int getYear() const { return year; }
    int getMonth() const { return month; }
    int getDay() const { return day; }
    int getHour() const { return hour; }
    int getMinute() const { return minute; }
    int getSecond() const { return second; }
    int getWeekday() const { return weekday; }
    int getMillisecond() const { return millisecond; }
    int64_t getEpochSeconds() const { return epochSeconds; }
    bool isInvalid() const { return invalid != 0; }
    void clearInvalid() { invalid = 0; }

    int year = 1970;
    int month = 1;
    int weekday = 4;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int64_t epochSeconds = 0;
    int invalid = 0;

private:
    // Fills the calendar fields from epochSeconds (local time), millisecond 0.
    void fillFromEpoch(int64_t seconds);
    // The same date and time of day (weekday, millisecond and flag aside).
    bool sameFields(const DateTime& other) const;
    // Sets the date at 00:00:00 and normalises.
    void setDate(int year, int month, int day);
    // Moves epochSeconds unless invalid and refills the fields.
    DateTime moveSeconds(int64_t seconds);
    // Reads a day, month and year at fixed positions of a 10-character text.
    DateTime parseDateAt(const std::string& text, size_t dayAt, size_t monthAt);
};
