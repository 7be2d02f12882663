#include "RegularFile.h"

#include "platform/SharedFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int notRegular(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
}

// Nonblocking only for the open itself: a pipe that got in anyway cannot hold
// the open up, and a regular file reads as usual without the flag.
int finishOpen(UniqueFd& fd, const struct stat* expected, UniqueFd& out) {
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return notRegular(info);
    if (expected && (info.st_dev != expected->st_dev || info.st_ino != expected->st_ino))
        return EINVAL; // swapped between the look and the open
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    out = std::move(fd);
    return 0;
}

// Looks at the entry without opening it, so no device is ever opened.
int look(int dirFd, const char* name, int extraFlags, struct stat& info) {
    const UniqueFd path(::openat(dirFd, name, O_PATH | O_CLOEXEC | (extraFlags & O_NOFOLLOW)));
    if (!path || ::fstat(path.get(), &info) != 0)
        return errno;
    return S_ISREG(info.st_mode) ? 0 : notRegular(info);
}
} // namespace

int openRegularForReading(int dirFd, const char* name, int extraFlags, UniqueFd& out) {
    struct stat seen;
    if (const int error = look(dirFd, name, extraFlags, seen))
        return error;
    UniqueFd fd(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags));
    if (!fd)
        return errno;
    return finishOpen(fd, &seen, out);
}

int openRegularForWriting(int dirFd, const char* name, int extraFlags, mode_t mode, UniqueFd& out) {
    // The folder is held open, so its rules and the file are looked at in
    // one and the same folder.
    const std::string_view path(name);
    const std::size_t slash = path.rfind('/');
    UniqueFd folder;
    std::string base(path);
    if (slash != std::string_view::npos) {
        const std::string folderPath(path.substr(0, slash == 0 ? 1 : slash));
        folder = UniqueFd(::openat(dirFd, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder)
            return errno;
        base = path.substr(slash + 1);
        dirFd = folder.get();
    }
    struct stat folderInfo;
    if (::fstatat(dirFd, ".", &folderInfo, 0) != 0)
        return errno;
    struct stat seen;
    const int error = look(dirFd, base.c_str(), extraFlags, seen);
    if (error != 0 && error != ENOENT)
        return error;
    UniqueFd fd(::openat(dirFd, base.c_str(),
                         O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags,
                         mode));
    if (!fd)
        return errno;
    if (const int finished = finishOpen(fd, error == 0 ? &seen : nullptr, out))
        return finished;
    // Checked on what was opened, before a byte of it changes: a file that
    // another user put in a shared folder is not ours to fill.
    struct stat opened;
    int refused = ::fstat(out.get(), &opened) != 0 ? errno : 0;
    if (refused == 0 && !mayWriteFileIn(folderInfo, opened))
        refused = EACCES;
    if (refused != 0) {
        out.close();
        return refused;
    }
    // Emptied only now that it is known to be a regular file.
    if (::ftruncate(out.get(), 0) != 0) {
        const int truncateError = errno;
        out.close();
        return truncateError;
    }
    return 0;
}
