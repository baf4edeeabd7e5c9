// A calendar date and time of day in the local time zone, kept both as
// broken-down fields and as seconds since the epoch, with a millisecond field.
// After every successful normalisation the fields are the local breakdown of
// epochSeconds and millisecond is 0. The clock has whole-second resolution.
#pragma once

#include <cstdint>

class DateTime {
public:
    DateTime();

    // Sets the value to the present local time (millisecond 0).
    void now();
    // Recomputes every field from year..second through mktime; out-of-range
    // fields roll over. A failed conversion sets invalid and changes nothing.
    void normalise();
    // Milliseconds from this value to later; 0 when this value is invalid.
    int64_t millisecondsSince(const DateTime& later) const;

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
};
