/*
 * Asks statx which directory or file stands behind a descriptor or name, and the volume's kind how
 * far the answer can be relied on. fileAt and fileAsListed share one lookup; the second compares
 * the file's change time with a stamp, such as changeClockNow gives, taken before the listing
 * began. A failed statx comes back as its errno.
 */
#include "platform/FileIdentity.h"

#include "platform/FileStatus.h"
#include "platform/VolumeKind.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>

namespace {
std::uint64_t nanosecondsOf(const statx_timestamp& time) {
    return std::uint64_t(time.tv_sec) * 1'000'000'000u + time.tv_nsec;
}
} // namespace

Result<DirectoryIdentity> identityOf(int directoryFd) {
    struct statx info;
    // The empty name with AT_EMPTY_PATH asks about the descriptor itself, so a rename cannot slip
    // another directory in.
    if (::statx(directoryFd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0)
        return PlatformError::fromErrno(errno);
    return DirectoryIdentity{std::uint64_t(::makedev(info.stx_dev_major, info.stx_dev_minor)),
                             info.stx_ino,
                             (info.stx_mask & STATX_BTIME) ? nanosecondsOf(info.stx_btime) : 0,
                             inodeGeneration(directoryFd)};
}

namespace {
// Whether the directory's volume is known and none of the kinds given.
bool isNoneOf(int directoryFd, std::initializer_list<long> kinds) {
    const std::optional<long> kind = volumeKind(directoryFd);
    // An unknown kind gives false, so callers get the cautious answer.
    return kind && std::find(kinds.begin(), kinds.end(), *kind) == kinds.end();
}
} // namespace

bool keepsFileNumbers(int directoryFd) {
    using namespace VolumeKind;
    return isNoneOf(directoryFd, {Fat, Exfat, Fuse});
}

bool looksUpLocally(int directoryFd) {
    using namespace VolumeKind;
    return isNoneOf(directoryFd, {Nfs, Smb, Cifs, Smb2, Fuse, NinePee, Ceph});
}

namespace {
Result<FileAsListed> lookAt(int directoryFd, QByteArrayView name, unsigned mask, FileStamp listed) {
    // The view need not end in a NUL, which statx relies on.
    const QByteArray path = name.toByteArray();
    struct statx info;
    if (::statx(directoryFd, path.constData(), AT_SYMLINK_NOFOLLOW,
                mask | STATX_INO | STATX_BTIME | STATX_SIZE | STATX_MTIME, &info) != 0)
        return PlatformError::fromErrno(errno);
    const bool born = info.stx_mask & STATX_BTIME;
    FileAsListed seen{{info.stx_ino,
                       born ? nanosecondsOf(info.stx_btime) : 0,
                       info.stx_size,
                       {info.stx_mtime.tv_sec, std::int32_t(info.stx_mtime.tv_nsec)}},
                      false};
    const FileStamp changed{info.stx_ctime.tv_sec, std::int32_t(info.stx_ctime.tv_nsec)};
    // Strictly earlier, because the clock is coarse: a change made just after the listing began
    // can carry the same stamp, so equal stamps count as changed.
    seen.unchanged = born && (info.stx_mask & STATX_CTIME) && (info.stx_mask & STATX_TYPE) &&
                     S_ISREG(info.stx_mode) && changed < listed;
    return seen;
}
} // namespace

Result<FileIdentity> fileAt(int directoryFd, QByteArrayView name) {
    const auto seen = lookAt(directoryFd, name, 0, {});
    if (!seen)
        return seen.error();
    return seen->file;
}

Result<FileAsListed> fileAsListed(int directoryFd, QByteArrayView name, FileStamp listed) {
    return lookAt(directoryFd, name, STATX_TYPE | STATX_CTIME, listed);
}

FileStamp changeClockNow() {
    // A finer clock could run ahead of the kernel's stamps, and a later change would then look
    // older than the listing.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return {now.tv_sec, std::int32_t(now.tv_nsec)};
}
