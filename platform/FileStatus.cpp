/*
 * Gathers what the file system and the stored DOS attribute record say about a file, and combines
 * the two into attributes and a creation time. readFileStatus does the system calls and fills a
 * FileStatus; attributes() and creation() then work from that copy alone. The record is fetched by
 * path because getxattr takes no directory descriptor, which is why pathThrough builds a path from
 * one. Records are handled decoded, for reading and changing, or as raw bytes, so that an undo
 * puts back exactly what was there.
 */
#include "FileStatus.h"

#include "platform/FileAttributes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>

namespace {
FileStamp stampOf(const struct statx_timestamp& t) {
    return {t.tv_sec, std::int32_t(t.tv_nsec)};
}
} // namespace

std::uint32_t FileStatus::attributes(QByteArrayView baseName) const {
    const std::uint32_t storedBits = stored ? stored->attributes : 0;
    // The steps below only add bits, so a settable bit in the record stays set whatever the mode
    // or name says.
    std::uint32_t result = storedBits & (FileAttribute::Settable);
    if (isDirectory())
        result |= FileAttribute::Directory;
    // Read-only means nobody has a write bit, not that this process may not write: 0444 counts,
    // 0644 does not.
    if ((info.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        result |= FileAttribute::ReadOnly;
    // The name can be empty, as baseNameOf gives for "/".
    if (!baseName.isEmpty() && baseName[0] == '.')
        result |= FileAttribute::Hidden;
    return result;
}

FileStamp FileStatus::creation() const {
    if (stored && stored->creationTime)
        return FileStamp::fromNtTime(std::int64_t(*stored->creationTime));
    // The mask tells whether the volume supplied a birth time; unchecked, a missing one would pass
    // for a date.
    if (info.stx_mask & STATX_BTIME)
        return stampOf(info.stx_btime);
    return std::min({stampOf(info.stx_ctime), stampOf(info.stx_mtime), stampOf(info.stx_atime)});
}

bool hasReadOnlyAttribute(int dirFd, const QByteArray& path) {
    FileStatus status;
    return readFileStatus(dirFd, path.constData(), pathThrough(dirFd, path).constData(), status) ==
               0 &&
           (status.attributes(baseNameOf(path)) & FileAttribute::ReadOnly);
}

std::optional<DosAttrib> readDosAttrib(const char* path) {
    std::optional<DosAttrib> stored;
    (void)readReachableDosAttrib(path, stored);
    return stored;
}

int readReachableDosAttrib(const char* path, std::optional<DosAttrib>& out) {
    out.reset();
    char buffer[256];
    const ssize_t length = ::getxattr(path, kDosAttribName, buffer, sizeof buffer);
    if (length >= 0) {
        out = unpackDosAttrib(QByteArrayView(buffer, length));
        return 0;
    }
    const int error = errno;
    // Other failures, such as no record or one longer than the buffer, count as nothing stored.
    return error == ENOENT || error == EACCES || error == ENOTDIR ? error : 0;
}

int readDosAttribBytes(const char* path, std::optional<QByteArray>& out) {
    out.reset();
    for (;;) {
        const ssize_t size = ::getxattr(path, kDosAttribName, nullptr, 0);
        if (size < 0)
            return errno == ENODATA || errno == ENOTSUP ? 0 : errno;
        QByteArray bytes(size, Qt::Uninitialized);
        const ssize_t length = ::getxattr(path, kDosAttribName, bytes.data(), size_t(size));
        if (length >= 0) {
            // The record may have shrunk between the calls: 40 bytes announced and 30 read leaves
            // 30.
            bytes.truncate(length);
            out = std::move(bytes);
            return 0;
        }
        if (errno != ERANGE) // grown since the size was asked: ask again
            return errno == ENODATA ? 0 : errno;
    }
}

// Removing a record that is not there fails with ENODATA, so restoreLook compares first.
int restoreDosAttrib(const char* path, const std::optional<QByteArray>& bytes) {
    const int result =
        bytes ? ::setxattr(path, kDosAttribName, bytes->constData(), size_t(bytes->size()), 0)
              : ::removexattr(path, kDosAttribName);
    return result == 0 ? 0 : errno;
}

int writeDosAttrib(const char* path, const DosAttrib& info) {
    const QByteArray blob = packDosAttrib(info);
    return ::setxattr(path, kDosAttribName, blob.constData(), size_t(blob.size()), 0) == 0 ? 0
                                                                                           : errno;
}

namespace {
constexpr unsigned kStatusMask = STATX_BASIC_STATS | STATX_BTIME;

// Replaces out by the link's own status when path is a symbolic link.
bool readOwnLink(int dirFd, const char* path, FileStatus& out) {
    struct statx own;
    if (::statx(dirFd, path, AT_SYMLINK_NOFOLLOW, kStatusMask, &own) != 0 || !S_ISLNK(own.stx_mode))
        return false;
    out.info = own;
    // Reading the attribute by path would follow the link, so no record is kept for the link
    // itself.
    out.stored.reset();
    return true;
}
} // namespace

// A null xattrPath can leave an earlier out.stored in place, so pass a fresh FileStatus.
int readFileStatus(int dirFd, const char* path, const char* xattrPath, FileStatus& out) {
    if (::statx(dirFd, path, 0, kStatusMask, &out.info) == 0) {
        // A link shows its target's status where that is a regular file (or
        // a directory, which the listing leaves out), else its own.
        if ((S_ISREG(out.info.stx_mode) || S_ISDIR(out.info.stx_mode) ||
             !readOwnLink(dirFd, path, out)) &&
            xattrPath)
            out.stored = readDosAttrib(xattrPath);
        return 0;
    }
    // Saved first, since the statx in readOwnLink can overwrite errno.
    const int error = errno;
    // A dangling or looping link is still an entry of its own.
    if ((error == ENOENT || error == ELOOP) && readOwnLink(dirFd, path, out))
        return 0;
    return error;
}

QByteArray pathThroughPrefix(int dirFd) {
    if (dirFd == AT_FDCWD)
        return {};
    // The result works only while dirFd stays open: 7 gives "/proc/self/fd/7/".
    return "/proc/self/fd/" + QByteArray::number(dirFd) + '/';
}

QByteArray pathThrough(int dirFd, const QByteArray& name) {
    if (name.startsWith('/'))
        return name;
    return pathThroughPrefix(dirFd) + name;
}

QByteArray baseNameOf(const QByteArray& path) {
    QByteArray trimmed = path;
    // "docs/a/" is cut to "docs/a" and gives "a".
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    return slash < 0 ? trimmed : trimmed.mid(slash + 1);
}

std::uint64_t inodeGeneration(int fd) {
    // The kernel writes a 32-bit value here, so the variable must keep that width.
    unsigned int generation = 0;
    return ::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0 ? generation : 0;
}
