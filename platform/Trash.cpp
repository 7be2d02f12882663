#include "platform/Trash.h"

#include "platform/UniqueFd.h"

#include <QDateTime>
#include <QFile>
#include <QStorageInfo>
#include <fcntl.h>
#include <optional>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMostTrashedNames = 10000;
// Leaves room for a number and ".trashinfo" within a name's 255 bytes.
constexpr qsizetype kLongestTrashedBase = 200;

// A folder of parent for this user alone, made when missing; never reached
// through a link, which could lead into someone else's folder.
UniqueFd openOrMakeFolder(int parentFd, const QByteArray& name) {
    if (::mkdirat(parentFd, name.constData(), 0700) != 0 && errno != EEXIST)
        return UniqueFd();
    return UniqueFd(
        ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

struct TrashFolders {
    UniqueFd files;
    UniqueFd info;
    QByteArray topDir; // the records name paths below it; empty: absolute paths
};

// The files and info folders of a trash whose root is ours.
std::optional<TrashFolders> trashIn(UniqueFd root, QByteArray topDir) {
    struct stat info;
    if (!root || ::fstat(root.get(), &info) != 0 || info.st_uid != ::getuid())
        return std::nullopt;
    TrashFolders trash{openOrMakeFolder(root.get(), "files"), openOrMakeFolder(root.get(), "info"),
                       std::move(topDir)};
    if (!trash.files || !trash.info)
        return std::nullopt;
    return trash;
}

// $XDG_DATA_HOME/Trash, the data home being ~/.local/share by default.
std::optional<TrashFolders> homeTrash() {
    QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (!dataHome.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/'))
            return std::nullopt;
        dataHome = home + "/.local/share";
    }
    for (qsizetype slash = dataHome.indexOf('/', 1); slash > 0;
         slash = dataHome.indexOf('/', slash + 1))
        ::mkdir(dataHome.left(slash).constData(), 0700);
    ::mkdir(dataHome.constData(), 0700);
    const UniqueFd data(::open(dataHome.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!data)
        return std::nullopt;
    return trashIn(openOrMakeFolder(data.get(), "Trash"), {});
}

// $topdir/.Trash/$uid, where the volume has a shared trash: a real folder
// with the sticky bit, so no one else can take our part of it.
std::optional<TrashFolders> sharedVolumeTrash(int topFd, const QByteArray& topDir) {
    struct stat shared;
    if (::fstatat(topFd, ".Trash", &shared, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(shared.st_mode) ||
        (shared.st_mode & S_ISVTX) == 0)
        return std::nullopt;
    const UniqueFd folder(
        ::openat(topFd, ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder)
        return std::nullopt;
    return trashIn(openOrMakeFolder(folder.get(), QByteArray::number(::getuid())), topDir);
}

// $topdir/.Trash-$uid.
std::optional<TrashFolders> ownVolumeTrash(int topFd, const QByteArray& topDir) {
    return trashIn(openOrMakeFolder(topFd, ".Trash-" + QByteArray::number(::getuid())), topDir);
}

// The mount point the directory is under, when it is on the file's device.
std::optional<QByteArray> topDirOf(const QByteArray& dirPath, dev_t device) {
    const QByteArray root = QFile::encodeName(QStorageInfo(QFile::decodeName(dirPath)).rootPath());
    const bool below = root == "/" || dirPath == root || dirPath.startsWith(root + '/');
    struct stat info;
    if (root.isEmpty() || !below || ::stat(root.constData(), &info) != 0 || info.st_dev != device)
        return std::nullopt;
    return root;
}

QByteArray trashedName(const QByteArray& name, int number) {
    const QByteArray base = name.left(kLongestTrashedBase);
    if (number == 1)
        return base;
    const qsizetype dot = base.lastIndexOf('.');
    const qsizetype cut = dot > 0 ? dot : base.size();
    return base.left(cut) + '.' + QByteArray::number(number) + base.mid(cut);
}

QByteArray trashInfo(const QByteArray& originalPath) {
    return "[Trash Info]\nPath=" + originalPath.toPercentEncoding("/") +
           "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n';
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Where a file system takes no no-replace flag: look, then rename.
int renameWithoutReplacing(int fromFd, const QByteArray& from, int toFd, const QByteArray& to) {
    if (::renameat2(fromFd, from.constData(), toFd, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    struct stat existing;
    if (::fstatat(toFd, to.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromFd, from.constData(), toFd, to.constData()) == 0 ? 0 : errno;
}

enum class Outcome { Moved, TrashRefused, Failed };

// The record goes first, under a name no other file of the trash has; then
// the file follows it under the same name. A file that cannot follow takes
// its record back.
Outcome moveInto(const TrashFolders& trash, int dirFd, const QByteArray& name,
                 const QByteArray& originalPath, int& error) {
    const QByteArray recordedPath =
        trash.topDir.isEmpty()
            ? originalPath
            : originalPath.mid(trash.topDir.size() + (trash.topDir == "/" ? 0 : 1));
    const QByteArray info = trashInfo(recordedPath);
    for (int number = 1; number <= kMostTrashedNames; ++number) {
        const QByteArray trashed = trashedName(name, number);
        const QByteArray record = trashed + ".trashinfo";
        UniqueFd out(::openat(trash.info.get(), record.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out && errno == EEXIST)
            continue;
        if (!out)
            return Outcome::TrashRefused;
        if (!writeAll(out.get(), info) || out.close() != 0) {
            ::unlinkat(trash.info.get(), record.constData(), 0);
            return Outcome::TrashRefused;
        }
        error = renameWithoutReplacing(dirFd, name, trash.files.get(), trashed);
        if (error == 0)
            return Outcome::Moved;
        ::unlinkat(trash.info.get(), record.constData(), 0);
        if (error == EEXIST)
            continue;
        return error == EXDEV ? Outcome::TrashRefused : Outcome::Failed;
    }
    return Outcome::TrashRefused;
}

} // namespace

Status moveFileToTrash(int dirFd, const QByteArray& dirPath, const QByteArray& name) {
    struct stat file;
    if (!dirPath.startsWith('/'))
        return Status::fromErrno(EINVAL);
    if (::fstatat(dirFd, name.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0)
        return Status::fromErrno(errno);
    const QByteArray originalPath = dirPath.endsWith('/') ? dirPath + name : dirPath + '/' + name;
    int failure = 0;
    const auto attempt = [&](const std::optional<TrashFolders>& trash) {
        struct stat files;
        if (!trash || ::fstat(trash->files.get(), &files) != 0 || files.st_dev != file.st_dev)
            return Outcome::TrashRefused;
        return moveInto(*trash, dirFd, name, originalPath, failure);
    };
    Outcome outcome = attempt(homeTrash());
    if (outcome == Outcome::TrashRefused) {
        if (const auto topDir = topDirOf(dirPath, file.st_dev)) {
            const UniqueFd top(::open(topDir->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (top) {
                outcome = attempt(sharedVolumeTrash(top.get(), *topDir));
                if (outcome == Outcome::TrashRefused)
                    outcome = attempt(ownVolumeTrash(top.get(), *topDir));
            }
        }
    }
    switch (outcome) {
    case Outcome::Moved:
        return {};
    case Outcome::Failed:
        return Status::fromErrno(failure);
    case Outcome::TrashRefused:
        break;
    }
    return PlatformError::other(kNoTrashError);
}
