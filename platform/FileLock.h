#pragma once
// An exclusive lock on a file, held across processes by flock on an open
// descriptor, so it dies with the process that holds it. The lock file is
// removed when the lock is let go; whoever locked a file that was removed
// meanwhile tries again on the new one.
#include "platform/PlatformError.h"
#include "platform/UniqueFd.h"

#include <QByteArray>

class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&&) noexcept = default;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock() { release(); }

    // Takes the lock of path (created 0600 when missing) without waiting:
    // fails with EWOULDBLOCK where another holder has it.
    static Result<FileLock> tryLock(const QByteArray& path);

    bool held() const { return bool(fd_); }
    void release();

private:
    FileLock(UniqueFd fd, QByteArray path) : fd_(std::move(fd)), path_(std::move(path)) {}

    UniqueFd fd_;
    QByteArray path_;
};
