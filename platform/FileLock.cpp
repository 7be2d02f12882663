#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::move(other.fd_);
        path_ = std::move(other.path_);
    }
    return *this;
}

Result<FileLock> FileLock::tryLock(const QByteArray& path) {
    for (;;) {
        UniqueFd fd(::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd)
            return PlatformError::fromErrno(errno);
        struct stat opened;
        if (::fstat(fd.get(), &opened) != 0)
            return PlatformError::fromErrno(errno);
        if (!S_ISREG(opened.st_mode))
            return PlatformError::other(EINVAL);
        while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EINTR)
                return PlatformError::fromErrno(errno);
        }
        // The holder before may have removed the file between our open and
        // our lock: then this lock guards nothing, and the file in its place is
        // the one to lock.
        struct stat now;
        if (::lstat(path.constData(), &now) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino)
            return FileLock(std::move(fd), path);
    }
}

void FileLock::release() {
    if (!fd_)
        return;
    // Removed while still held, so no one can lock the old file after this.
    (void)::unlink(path_.constData());
    fd_.close();
    path_.clear();
}
