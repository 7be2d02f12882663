#include "filetimes/DateTimeValue.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

TEST(DateTimeValue, CountsDaysFromTheEndOf1899) {
    EXPECT_DOUBLE_EQ(dateTimeValue({1899, 12, 30, 0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(dateTimeValue({1900, 1, 1, 12, 0, 0}), 2.5);
    EXPECT_DOUBLE_EQ(dateTimeValue({2000, 1, 1, 6, 0, 0}), 36526.25);
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_DOUBLE_EQ(dateTimeValue({1899, 12, 29, 6, 0, 0}), -1.25);
    EXPECT_DOUBLE_EQ(dateTimeValue({1601, 1, 1, 0, 0, 0}), -109205.0);
}

TEST(DateTimeValue, CivilRoundTripToTheSecond) {
    for (const CivilDateTime c :
         {CivilDateTime{1601, 1, 1, 0, 0, 0}, CivilDateTime{1899, 12, 29, 23, 59, 59},
          CivilDateTime{1970, 1, 1, 0, 0, 1}, CivilDateTime{2000, 2, 29, 13, 14, 15},
          CivilDateTime{2026, 12, 31, 23, 59, 59}, CivilDateTime{9999, 12, 31, 0, 0, 0}})
        EXPECT_EQ(civilDateTime(dateTimeValue(c)), c);
}

TEST(DateTimeValue, LocalConversionMatchesTheSystemRules) {
    LocalTimeConverter converter;
    // A year of stamps, every 7 hours 13 minutes: crosses both clock changes.
    for (std::int64_t t = 1767225600; t < 1767225600 + 366 * 86400; t += 7 * 3600 + 13 * 60) {
        const std::time_t tt = t;
        std::tm local{};
        ::localtime_r(&tt, &local);
        const CivilDateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour,        local.tm_min,     local.tm_sec};
        ASSERT_EQ(civilDateTime(converter.toLocalValue(t)), expected) << t;
        ASSERT_EQ(stampFromLocal(expected)->seconds, t) << t;
    }
}

TEST(DateTimeValue, UnreadableCreationIsTheStartOf1601NeverEarlier) {
    const CivilDateTime c = civilDateTime(unreadableCreationValue());
    EXPECT_EQ(c.year, 1601);
    EXPECT_EQ(c.month, 1);
    EXPECT_EQ(c.day, 1);
    const std::time_t start1601 = -FileStamp::kSecondsFrom1601To1970;
    std::tm local{};
    ::localtime_r(&start1601, &local);
    // East of UTC the local offset shows; west of it the time stays at 00:00.
    const long offset = local.tm_gmtoff > 0 ? local.tm_gmtoff : 0;
    EXPECT_EQ(c.hour * 3600 + c.minute * 60 + c.second, offset);
}

} // namespace
