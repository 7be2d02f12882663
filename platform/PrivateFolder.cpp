/*
 * Opens a folder, then reads, renames, removes and lists the files in it. Most functions take the
 * descriptor openPrivateFolder returns, so names keep resolving in that same folder even if its
 * path is renamed meanwhile. Both readers open through openRegularForReading with O_NOFOLLOW, and
 * differ in that one refuses a file beyond its limit while the other stops there. Failures travel
 * as errno values in a Status or Result, except in dropping, listing and stamping.
 */
#include "platform/PrivateFolder.h"

#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// mkdir -p, private to the user.
Status makeFolders(const QByteArray& path) {
    // For "/a/b" this makes "/a", then "/a/b" on the last pass, where slash is -1. The search
    // starts at 1 because the part before a leading slash is empty and cannot be made.
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return Status::fromErrno(errno);
        if (slash < 0)
            return {};
    }
}
} // namespace

Result<int> openPrivateFolder(const QByteArray& path, bool make) {
    if (make) {
        if (const Status made = makeFolders(path); !made)
            return made.error();
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return PlatformError::fromErrno(errno);
    // The plain descriptor now belongs to the caller, who has to close it.
    return fd;
}

Result<QByteArray> readPrivateFile(int folderFd, const QByteArray& name, qint64 maxBytes) {
    UniqueFd fd;
    if (const int error = openRegularForReading(folderFd, name.constData(), O_NOFOLLOW, fd))
        return PlatformError::fromErrno(error);
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return PlatformError::fromErrno(errno);
    // Checked before the reserve, so a huge file claims no memory; a size of exactly maxBytes is
    // accepted.
    if (info.st_size > maxBytes)
        return PlatformError::other(EFBIG);
    QByteArray content;
    content.reserve(qsizetype(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0)
            return content;
        // An interrupted read matches none of the branches and simply goes round again.
        if (got < 0 && errno != EINTR)
            return PlatformError::fromErrno(errno);
        if (got > 0 && content.size() + got > maxBytes) // grew while read
            return PlatformError::other(EFBIG);
        if (got > 0)
            content.append(buffer, got);
    }
}

Result<QByteArray> readPrivateFileStart(int folderFd, const QByteArray& name, qint64 bytes) {
    UniqueFd fd;
    if (const int error = openRegularForReading(folderFd, name.constData(), O_NOFOLLOW, fd))
        return PlatformError::fromErrno(error);
    QByteArray content(qsizetype(bytes), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < content.size()) {
        const ssize_t read =
            ::read(fd.get(), content.data() + got, std::size_t(content.size() - got));
        if (read == 0)
            break;
        if (read < 0 && errno != EINTR)
            return PlatformError::fromErrno(errno);
        if (read > 0)
            got += read;
    }
    // A file of 10 bytes asked for 16 leaves got at 10; the cut drops the 6 bytes never filled in.
    content.truncate(got);
    return content;
}

Status removePrivateFile(const QByteArray& path) {
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return Status::fromErrno(errno);
    return {};
}

void dropPrivateFile(int folderFd, const char* name) {
    (void)::unlinkat(folderFd, name, 0);
}

Status renamePrivateFile(int folderFd, const QByteArray& from, const QByteArray& to) {
    if (::renameat2(folderFd, from.constData(), folderFd, to.constData(), RENAME_NOREPLACE) != 0)
        return Status::fromErrno(errno);
    return {};
}

Status movePrivateFileOver(int folderFd, const QByteArray& from, const QByteArray& to) {
    if (::renameat(folderFd, from.constData(), folderFd, to.constData()) != 0)
        return Status::fromErrno(errno);
    (void)::utimensat(folderFd, to.constData(), nullptr, AT_SYMLINK_NOFOLLOW);
    // Makes the changed folder entry last; a failure here is reported after the rename has already
    // happened.
    if (::fsync(folderFd) != 0)
        return Status::fromErrno(errno);
    return {};
}

void forEachName(int folderFd, const std::function<void(const char*)>& visit) {
    const int listed = ::dup(folderFd);
    DIR* entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        // fdopendir takes the copy over only when it succeeds, and closedir then closes it;
        // folderFd stays open for the caller.
        if (listed >= 0)
            ::close(listed);
        return;
    }
    // The copy shares its place in the folder with the original: from the top.
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries))
        visit(entry->d_name);
    ::closedir(entries);
}

std::optional<FileStamp> modifiedIn(int folderFd, const char* name) {
    struct stat info;
    if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileStamp{info.st_mtim.tv_sec, std::int32_t(info.st_mtim.tv_nsec)};
}
