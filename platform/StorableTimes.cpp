#include "StorableTimes.h"

#include "platform/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {
// A day before 0001-01-01 and the first second of the year 10000, UTC: no
// date text lies outside them.
constexpr std::int64_t kBeforeAnyDate = -62135596800 - 86400;
constexpr std::int64_t kAfterAnyDate = 253402300800;

// What the file keeps of a time set to seconds, or none.
std::optional<std::int64_t> keptOf(int fd, std::int64_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    struct stat kept;
    if (::futimens(fd, times) != 0 || ::fstat(fd, &kept) != 0)
        return std::nullopt;
    return std::int64_t(kept.st_mtim.tv_sec);
}
} // namespace

StorableTimes probeStorableTimes(int dirFd) {
    StorableTimes times;
    const UniqueFd file(::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file)
        return times;
    const auto first = keptOf(file.get(), kBeforeAnyDate);
    const auto last = keptOf(file.get(), kAfterAnyDate);
    if (first && last && *first <= *last)
        times.modified = TimeRange{*first, *last};
    return times;
}
