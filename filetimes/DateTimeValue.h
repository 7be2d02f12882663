#pragma once
// The date-time value: days since 1899-12-30 as a double, the fraction being
// the time of day (for days before that, the fraction still counts forward
// from midnight). Conversions to civil dates and to and from file stamps in
// local time.
#include "platform/FileStamp.h"

#include <cstdint>
#include <optional>

using DateTimeValue = double;

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const CivilDateTime&) const = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

DateTimeValue dateTimeValue(const CivilDateTime& civil);
// Rounded to the whole second.
CivilDateTime civilDateTime(DateTimeValue value);

// Local time by the system's rules (TZ). Keeps the last UTC offset for a
// quarter hour, so converting a million stamps costs little.
class LocalTimeConverter {
public:
    DateTimeValue toLocalValue(std::int64_t unixSeconds);

private:
    std::int64_t bucketStart_ = 0;
    std::int64_t offset_ = 0;
    bool valid_ = false;
};

DateTimeValue localValueFromStamp(FileStamp stamp);
// The stamp of a local civil time; empty when it cannot be formed.
std::optional<FileStamp> stampFromLocal(const CivilDateTime& local);

// 1601-01-01 00:00 UTC in local time, never before it: what an unreadable
// file's creation time shows.
DateTimeValue unreadableCreationValue();
