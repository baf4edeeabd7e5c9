#include "DateTime.h"

#include <ctime>

DateTime::DateTime()
{
    now();
}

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
    fillFromEpoch(static_cast<int64_t>(result));
}

int64_t DateTime::millisecondsSince(const DateTime& later) const
{
    if (invalid)
        return 0;
    return (later.epochSeconds - epochSeconds) * 1000 + later.millisecond - millisecond;
}
