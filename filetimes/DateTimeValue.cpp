/*
 * Converts between civil dates, Unix seconds and day-count doubles. The arithmetic meets in whole
 * days since 1970 plus a second of the day, and kEpochDays shifts those days to the value's own
 * zero. Local time is made by adding the UTC offset to the Unix seconds before they are split into
 * days; the way back to a stamp goes through mktime().
 */
#include "DateTimeValue.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kBucketSeconds = 900;
// 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t kEpochDays = -25569;

// Rounds down where C++ division rounds toward zero. Second -1 thus falls on day -1 at second
// 86399, not on day 0 with a negative time.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

DateTimeValue valueFromLocalSeconds(std::int64_t localSeconds) {
    const std::int64_t days = floorDiv(localSeconds, kSecondsPerDay);
    const std::int64_t secondOfDay = localSeconds - days * kSecondsPerDay;
    const std::int64_t valueDays = days - kEpochDays;
    const double fraction = double(secondOfDay) / kSecondsPerDay;
    // Below zero the fraction is subtracted: 18:00 on day -2 is -2.75. Within such a day a later
    // time is therefore the smaller number.
    return valueDays >= 0 ? double(valueDays) + fraction : double(valueDays) - fraction;
}

std::int64_t utcOffsetAt(std::int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}
} // namespace

// Years are counted from March, so a leap day comes last and the month lengths before it follow
// one formula. 1970-01-01 counts as month 10 of 1969: era 4, day 135080 of the era, and 584388 +
// 135080 - 719468 = 0.
std::int64_t daysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    const int y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t doe = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, gives 145999
    // / 365 = 399, where a plain division would give year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

DateTimeValue dateTimeValue(const CivilDateTime& c) {
    const std::int64_t days = daysFromCivil(c.year, c.month, c.day);
    return valueFromLocalSeconds(days * kSecondsPerDay + c.hour * 3600 + c.minute * 60 + c.second);
}

CivilDateTime civilDateTime(DateTimeValue value) {
    const double whole = std::trunc(value);
    // The sign is dropped because the fraction counts forward on both sides of zero: -2.75 gives
    // 64800 seconds, 18:00.
    std::int64_t seconds = std::llround(std::fabs(value - whole) * kSecondsPerDay);
    std::int64_t days = std::int64_t(whole) + kEpochDays;
    if (seconds >= kSecondsPerDay) { // rounding carried into the next day
        seconds -= kSecondsPerDay;
        days += value >= 0 ? 1 : -1;
    }
    CivilDateTime c;
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = int(seconds / 3600);
    c.minute = int(seconds / 60 % 60);
    c.second = int(seconds % 60);
    return c;
}

DateTimeValue LocalTimeConverter::toLocalValue(std::int64_t unixSeconds) {
    const std::int64_t bucket = floorDiv(unixSeconds, kBucketSeconds) * kBucketSeconds;
    // valid_ is needed because 0 is also the start of a real bucket, the first of 1970.
    if (!valid_ || bucket != bucketStart_) {
        const std::int64_t first = utcOffsetAt(bucket);
        const std::int64_t last = utcOffsetAt(bucket + kBucketSeconds - 1);
        // Neither offset fits the whole bucket, so the stamp is looked up by itself and the
        // remembered bucket stays as it was.
        if (first != last) // a change of offset inside this quarter hour
            return valueFromLocalSeconds(unixSeconds + utcOffsetAt(unixSeconds));
        bucketStart_ = bucket;
        offset_ = first;
        valid_ = true;
    }
    return valueFromLocalSeconds(unixSeconds + offset_);
}

DateTimeValue localValueFromStamp(FileStamp stamp) {
    return valueFromLocalSeconds(stamp.seconds + utcOffsetAt(stamp.seconds));
}

std::optional<FileStamp> stampFromLocal(const CivilDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // Leaves it to mktime() to decide whether summer time applies.
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t t = std::mktime(&tm);
    // -1 is also the valid second before 1970 UTC; errno, cleared above, tells it from a failure.
    if (t == std::time_t(-1) && errno != 0)
        return std::nullopt;
    return FileStamp{std::int64_t(t), 0};
}

DateTimeValue unreadableCreationValue() {
    const std::int64_t epoch1601 = -FileStamp::kSecondsFrom1601To1970;
    const std::int64_t offset = utcOffsetAt(epoch1601);
    // A negative offset would show a time on 1600-12-31, so it is left out.
    return valueFromLocalSeconds(epoch1601 + (offset > 0 ? offset : 0));
}
