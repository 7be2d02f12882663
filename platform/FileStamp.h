#pragma once
// A point in time as the file system keeps it: seconds and nanoseconds since
// 1970-01-01 UTC, with the conversions to the 100 ns units since 1601.
#include <compare>
#include <cstdint>

struct FileStamp {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;

    static constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;

    std::int64_t toNtTime() const {
        return (seconds + kSecondsFrom1601To1970) * 10'000'000 + nanoseconds / 100;
    }
    static FileStamp fromNtTime(std::int64_t ticks) {
        std::int64_t secs = ticks / 10'000'000;
        std::int64_t rest = ticks % 10'000'000;
        if (rest < 0) {
            rest += 10'000'000;
            --secs;
        }
        return {secs - kSecondsFrom1601To1970, std::int32_t(rest * 100)};
    }
    auto operator<=>(const FileStamp&) const = default;
};
