#pragma once
// Which file times a volume keeps as they are given. Outside its range the
// system quietly stores the nearest time it holds (ext4 with 256-byte inodes
// keeps 1901-12-13 to 2446-05-10), so a date there is refused instead.
#include <cstdint>
#include <optional>

// Whole seconds since 1970-01-01 UTC, both ends held.
struct TimeRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    bool holds(std::int64_t seconds) const { return seconds >= first && seconds <= last; }
    bool operator==(const TimeRange&) const = default;
};

struct StorableTimes {
    // The creation time lives in the file's record as 100 ns units since
    // 1601, where 0 means none: from 1601-01-01 00:00:01 UTC on.
    TimeRange creation = kRecordCreation;
    // The modified time the volume's own way; empty where the range could
    // not be found (a volume that takes no unnamed file, or none we may
    // write), and then each time is read back once set.
    std::optional<TimeRange> modified;

    static constexpr TimeRange kRecordCreation{-11644473600 + 1,
                                               INT64_MAX / 10'000'000 - 11644473600};
};

// The range the volume of the open directory dirFd (or AT_FDCWD) holds,
// found with an unnamed file there: set to a time far before and far after
// any date text, it keeps the nearest times the volume holds. Nothing shows
// in the directory, and the file is gone when its descriptor closes.
StorableTimes probeStorableTimes(int dirFd);
