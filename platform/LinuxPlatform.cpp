#include "LinuxPlatform.h"

#include "platform/AheadReader.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "platform/FileStatus.h"
#include "platform/NameOrder.h"
#include "platform/PrivateFolder.h"
#include "platform/RandomBits.h"
#include "platform/RegularFile.h"
#include "platform/Trash.h"
#include "platform/UniqueFd.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/sendfile.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

Result<FileStatus> statusOf(int dirFd, const QByteArray& path) {
    FileStatus status;
    if (const int error =
            readFileStatus(dirFd, path.constData(), pathThrough(dirFd, path).constData(), status))
        return PlatformError::fromErrno(error);
    return status;
}

// The file itself, never a link's target: an O_PATH descriptor whose
// /proc/self/fd path the calls without a descriptor (chmod, the xattr calls)
// take, so they reach exactly the inode that was checked.
struct PinnedFile {
    UniqueFd fd;
    struct stat info {};
    QByteArray path() const { return "/proc/self/fd/" + QByteArray::number(fd.get()); }
};

Result<PinnedFile> pinFile(int dirFd, const QByteArray& name) {
    PinnedFile file;
    file.fd = UniqueFd(::openat(dirFd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!file.fd)
        return PlatformError::fromErrno(errno);
    if (::fstat(file.fd.get(), &file.info) != 0)
        return PlatformError::fromErrno(errno);
    // A link may point out of the directory: nothing is written through it.
    if (S_ISLNK(file.info.st_mode))
        return PlatformError::other(ELOOP);
    return file;
}

bool lstatx(int dirFd, const QByteArray& path, struct statx& out) {
    return ::statx(dirFd, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_INO, &out) == 0;
}

// The kernel takes an extended attribute only on a file its caller may
// write, so a read-only file's owner lends it the owner's write bit for the
// change and takes it back. Only once the change was refused for want of it:
// a volume that takes no such attribute sees no mode change at all, and on a
// file server mounted through FUSE each mode change also rewrites the
// server's attributes, so a bit lent and given back would cost the file its
// hidden and system attributes.
template <typename Change> int lendingWrite(const QByteArray& path, mode_t mode, Change change) {
    const int error = change();
    if ((error != EACCES && error != EPERM) || (mode & S_IWUSR) != 0 ||
        ::chmod(path.constData(), mode | S_IWUSR) != 0)
        return error;
    const int lentError = change();
    ::chmod(path.constData(), mode);
    return lentError;
}

int writeDosAttribLendingWrite(const QByteArray& path, mode_t mode, const DosAttrib& info) {
    return lendingWrite(path, mode, [&] { return writeDosAttrib(path.constData(), info); });
}

// Without the no-replace flag: link and unlink never replace either.
Status renameByLink(int dirFd, const QByteArray& from, const QByteArray& to) {
    if (::linkat(dirFd, from.constData(), dirFd, to.constData(), 0) == 0) {
        if (::unlinkat(dirFd, from.constData(), 0) == 0)
            return {};
        const int error = errno;
        ::unlinkat(dirFd, to.constData(), 0);
        return Status::fromErrno(error);
    }
    if (errno == EEXIST || errno == ENOENT)
        return Status::fromErrno(errno);
    // No hard links here (FAT and the like): check, then rename.
    struct statx existing;
    if (lstatx(dirFd, to, existing))
        return Status::fromErrno(EEXIST);
    return ::renameat(dirFd, from.constData(), dirFd, to.constData()) == 0
               ? Status()
               : Status::fromErrno(errno);
}

Status renameNoReplace(int dirFd, const QByteArray& from, const QByteArray& to) {
    if (::renameat2(dirFd, from.constData(), dirFd, to.constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EINVAL)
        return renameByLink(dirFd, from, to);
    return Status::fromErrno(errno);
}

// Names in the same directory that are the same apart from letter case.
bool differOnlyInCase(const QString& from, const QString& to) {
    const qsizetype cut = from.lastIndexOf(u'/') + 1;
    return to.lastIndexOf(u'/') + 1 == cut &&
           QStringView(from).first(cut) == QStringView(to).first(cut) &&
           QStringView(from).sliced(cut).compare(QStringView(to).sliced(cut),
                                                 Qt::CaseInsensitive) == 0;
}

// A case-insensitive directory sees the new spelling as the file itself:
// step through a unique temporary name, and step back if the second half fails.
// The temporary name is short, beside the file: a name near the longest the
// volume takes leaves no room for one made longer.
Status renameCaseOnly(int dirFd, const QByteArray& from, const QByteArray& to) {
    const QByteArray folder = from.left(from.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Drawn at random: another user of a shared folder must not be able to
        // take the name first.
        const QByteArray temporary =
            folder + ".vellicor-" +
            QByteArray::number(systemRandomBits(), 16).rightJustified(16, '0');
        const Status first = renameNoReplace(dirFd, from, temporary);
        if (!first.ok() && first.kind() == ErrorKind::FileExists)
            continue;
        if (!first.ok())
            return first;
        const Status second = renameNoReplace(dirFd, temporary, to);
        if (!second.ok())
            (void)renameNoReplace(dirFd, temporary, from);
        return second;
    }
    return Status::fromErrno(EEXIST);
}

Status writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Status::fromErrno(errno);
        }
        data += written;
        size -= size_t(written);
    }
    return {};
}

// Reads fd to its end through buffer, handing over each piece until piece
// returns false.
Status readEach(int fd, char* buffer, std::size_t size,
                const std::function<bool(QByteArrayView)>& piece) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got == 0)
            return {};
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Status::fromErrno(errno);
        }
        if (!piece(QByteArrayView(buffer, got)))
            return {};
    }
}

Status copyContents(int in, int out) {
    for (;;) {
        const ssize_t sent = ::sendfile(out, in, nullptr, 1 << 30);
        if (sent > 0)
            continue;
        if (sent == 0)
            return {};
        if (errno == EINTR)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return Status::fromErrno(errno);
        break; // this pair of files cannot use sendfile: copy through a buffer
    }
    std::vector<char> buffer(1 << 16);
    Status written;
    const Status read = readEach(in, buffer.data(), buffer.size(), [&](QByteArrayView piece) {
        written = writeAll(out, piece.data(), size_t(piece.size()));
        return written.ok();
    });
    return read.ok() ? written : read;
}

// Finds the program of argv[0] the way a shell would, without one.
QByteArray resolveProgram(const QByteArray& program) {
    if (program.isEmpty())
        return {};
    if (program.contains('/'))
        return ::access(program.constData(), X_OK) == 0 ? program : QByteArray();
    const char* path = std::getenv("PATH");
    const QByteArray searchPath =
        path ? QByteArray(path) : QByteArray("/usr/local/bin:/usr/bin:/bin");
    for (const QByteArray& dir : searchPath.split(':')) {
        const QByteArray candidate = (dir.isEmpty() ? QByteArray(".") : dir) + '/' + program;
        struct stat st;
        if (::stat(candidate.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.constData(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Starts the program from a short-lived intermediate child, so it is not
// ours to reap and never becomes a zombie; the child reports spawn errors.
Status spawnDetached(const QByteArray& program, const QList<QByteArray>& arguments) {
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return Status::fromErrno(errno);
    if (child == 0) {
        ::setsid();
        pid_t grandchild;
        const int error =
            ::posix_spawn(&grandchild, program.constData(), nullptr, nullptr, argv.data(), environ);
        ::_exit(error);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return Status::fromErrno(errno);
    }
    if (!WIFEXITED(status))
        return PlatformError::other();
    return WEXITSTATUS(status) == 0 ? Status() : Status::fromErrno(WEXITSTATUS(status));
}

bool isDataVolume(const QStorageInfo& volume, const QString& homeRoot) {
    const QString root = volume.rootPath();
    if (root == QStringLiteral("/") || root == homeRoot)
        return true;
    if (root.startsWith(QStringLiteral("/media/")) ||
        root.startsWith(QStringLiteral("/run/media/")) || root.startsWith(QStringLiteral("/mnt/")))
        return true;
    const QByteArray device = volume.device();
    for (const char* system :
         {"/boot", "/proc", "/sys", "/dev", "/run", "/snap", "/var", "/tmp", "/usr", "/efi"}) {
        if (root.startsWith(QLatin1String(system)))
            return false;
    }
    return device.startsWith("/dev/") && !volume.isReadOnly();
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirStream = std::unique_ptr<DIR, DirCloser>;

Result<DirStream> openDirectoryStream(int dirFd, const char* path) {
    const int fd = ::openat(dirFd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return PlatformError::fromErrno(errno);
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return PlatformError::fromErrno(error);
    }
    return DirStream(dir);
}

bool isSpecialType(mode_t mode) {
    return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

// A pipe, socket or device node itself; status has followed a link, which
// is then looked at on its own, for a link is listed whatever it names.
bool isSpecialEntry(int dirFd, const char* name, const FileStatus& status) {
    if (!isSpecialType(status.info.stx_mode))
        return false;
    struct statx own;
    return ::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &own) == 0 &&
           isSpecialType(own.stx_mode);
}

// What a file dialog needs to know of an entry's type, from the type the
// directory gives; status calls only for a link or an unknown type.
struct FolderEntryType {
    bool reachable = true;
    bool directory = false;
    // As the listing reads them: a link's from its target where that is a
    // regular file or a directory, else none.
    bool storesAttributes = true;
};

FolderEntryType folderEntryType(int dirFd, const char* name, unsigned char type) {
    struct statx info;
    if (type == DT_UNKNOWN) {
        if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info) != 0)
            return {false};
        type = IFTODT(info.stx_mode);
    }
    if (type != DT_LNK)
        return {true, type == DT_DIR};
    if (::statx(dirFd, name, 0, STATX_TYPE, &info) != 0)
        // A dangling or looping link is still an entry of its own.
        return {errno == ENOENT || errno == ELOOP, false, false};
    return {true, S_ISDIR(info.stx_mode), S_ISDIR(info.stx_mode) || S_ISREG(info.stx_mode)};
}

// What the listing reads of one entry.
struct EntryFacts {
    QString name;      // decoded here too, to keep it off the caller's thread
    bool read = false; // false: nothing below but the name could be read
    bool special = false;
    bool regular = false;
    std::uint32_t attributes = 0;
    std::int64_t size = 0;
    FileStamp modified;
    FileStamp creation;
    std::optional<std::uint32_t> known; // the caller's number, where it has the facts
};

// One status call and one attribute read; safe on several threads at once.
EntryFacts readEntryFacts(int dirFd, const char* name, const QByteArray& xattrPrefix) {
    char xattrPath[PATH_MAX];
    const std::size_t nameLength = std::strlen(name);
    if (std::size_t(xattrPrefix.size()) + nameLength >= sizeof xattrPath)
        return {};
    std::memcpy(xattrPath, xattrPrefix.constData(), std::size_t(xattrPrefix.size()));
    std::memcpy(xattrPath + xattrPrefix.size(), name, nameLength + 1);
    FileStatus status;
    if (readFileStatus(dirFd, name, xattrPath, status) != 0)
        return {};
    return {{},
            true,
            isSpecialEntry(dirFd, name, status),
            status.isRegular(),
            status.attributes(QByteArrayView(name)),
            std::int64_t(status.info.stx_size),
            status.modified(),
            status.creation(),
            {}};
}

// A name reaches the directory's entries for the attribute calls, which take
// no directory descriptor: relative to the current directory when that is
// the listed one (as it is when the user picked it), else through /proc,
// which costs a longer walk per call.
QByteArray attributePrefixFor(int dirFd) {
    struct stat listed, current;
    if (::fstat(dirFd, &listed) == 0 && ::stat(".", &current) == 0 &&
        listed.st_dev == current.st_dev && listed.st_ino == current.st_ino)
        return {};
    return pathThroughPrefix(dirFd);
}

// Directories smaller than this are read on the caller's thread alone.
constexpr std::size_t kEntriesWorthThreads = 2048;

} // namespace

QString LinuxPlatform::currentDirectory() const {
    return DirHandle().path();
}

Status LinuxPlatform::changeDirectory(const QString& path) {
    return ::chdir(encodeFileName(path).constData()) == 0 ? Status() : Status::fromErrno(errno);
}

QStringList LinuxPlatform::volumes() const {
    const QString homeRoot = QStorageInfo(QDir::homePath()).rootPath();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && isDataVolume(volume, homeRoot) &&
            !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    roots.sort();
    return roots;
}

namespace {
// A path longer than the system takes in one call (PATH_MAX), opened one
// folder at a time, each relative to the one before.
UniqueFd openFolderByFolder(const QByteArray& path) {
    UniqueFd at(::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray& part : path.split('/')) {
        if (!at || part.isEmpty())
            continue;
        at = UniqueFd(::openat(at.get(), part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!at)
        return at;
    return UniqueFd(::openat(at.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}
} // namespace

Result<DirHandle> LinuxPlatform::openDirectory(const QString& path) const {
    const QByteArray bytes = encodeFileName(path);
    UniqueFd fd(::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd && errno == ENAMETOOLONG)
        fd = openFolderByFolder(bytes);
    if (!fd)
        return PlatformError::fromErrno(errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return PlatformError::fromErrno(errno);
    return DirHandle(std::move(fd), path, st.st_dev, st.st_ino);
}

Status LinuxPlatform::enumerate(const DirHandle& directory,
                                const std::function<bool(const DirEntry&)>& visit,
                                const KnownEntries& known) const {
    // A descriptor of its own for reading, so the handle's stays untouched.
    auto opened = openDirectoryStream(directory.fd(), ".");
    if (!opened)
        return opened.status();
    DIR* dir = opened->get();
    const int fd = ::dirfd(dir);
    const DirectoryNames names = readNamesInOrder(dir);
    const QByteArray xattrPrefix = attributePrefixFor(fd);
    // readdir stays one stream; the status calls of the names it gave run
    // on workers, and the caller takes the entries in name order.
    const std::size_t count = names.offsets.size();
    AheadReader<EntryFacts> facts(count, count < kEntriesWorthThreads ? 0 : listingThreads(),
                                  [&](std::size_t i, EntryFacts& out) {
                                      const char* name = names.name(i);
                                      if (auto number = known ? known(name) : std::nullopt) {
                                          out = {};
                                          out.known = number;
                                      } else {
                                          out = readEntryFacts(fd, name, xattrPrefix);
                                      }
                                      out.name = decodeFileName(name);
                                  });
    DirEntry entry;
    for (std::size_t i = 0; i < count; ++i) {
        const EntryFacts& read = facts.next();
        entry.name = read.name;
        entry.special = read.special;
        entry.regular = read.regular;
        entry.known = read.known;
        if (read.read) {
            entry.attributes = read.attributes;
            entry.size = read.size;
            entry.modified = read.modified;
            entry.creation = read.creation;
        } else {
            entry.attributes.reset();
            entry.size.reset();
            entry.modified.reset();
            entry.creation.reset();
        }
        if (!visit(entry))
            break;
    }
    return names.error == 0 ? Status() : Status::fromErrno(names.error);
}

Result<QStringList> LinuxPlatform::subdirectories(const QString& directory) const {
    auto opened = openDirectoryStream(AT_FDCWD, encodeFileName(directory).constData());
    if (!opened)
        return opened.error();
    DIR* dir = opened->get();
    QStringList names;
    const int error = readEachEntry(dir, [&](const dirent& item) {
        if (folderEntryType(::dirfd(dir), item.d_name, item.d_type).directory)
            names.append(decodeFileName(item.d_name));
    });
    if (error != 0)
        return PlatformError::fromErrno(error);
    return names;
}

Result<std::vector<FolderEntry>> LinuxPlatform::folderEntries(
    const QString& directory,
    const std::function<bool(const QString& name, bool directory)>& wanted) const {
    auto opened = openDirectoryStream(AT_FDCWD, encodeFileName(directory).constData());
    if (!opened)
        return opened.error();
    DIR* dir = opened->get();
    const int fd = ::dirfd(dir);
    const QByteArray xattrPrefix = attributePrefixFor(fd);
    std::vector<FolderEntry> entries;
    const int error = readEachEntry(dir, [&](const dirent& item) {
        const char* name = item.d_name;
        const FolderEntryType type = folderEntryType(fd, name, item.d_type);
        if (!type.reachable)
            return;
        FolderEntry entry{decodeFileName(name), type.directory, name[0] == '.', false};
        if (!wanted(entry.name, entry.directory))
            return;
        if (type.storesAttributes) {
            std::optional<DosAttrib> stored;
            if (readReachableDosAttrib((xattrPrefix + name).constData(), stored) != 0)
                return;
            const std::uint32_t bits = stored ? stored->attributes : 0;
            entry.hidden = entry.hidden || (bits & FileAttribute::Hidden);
            entry.system = bits & FileAttribute::System;
        }
        entries.push_back(std::move(entry));
    });
    if (error != 0)
        return PlatformError::fromErrno(error);
    return entries;
}

Result<std::uint32_t> LinuxPlatform::attributes(const DirHandle& dir, QByteArrayView name) const {
    const QByteArray path = name.toByteArray();
    const auto status = statusOf(dir.fd(), path);
    if (!status)
        return status.error();
    return status->attributes(baseNameOf(path));
}

Status LinuxPlatform::setAttributes(const DirHandle& dir, QByteArrayView name,
                                    std::uint32_t attributes) {
    const auto file = pinFile(dir.fd(), name.toByteArray());
    if (!file)
        return file.status();
    const QByteArray path = file->path();
    const auto status = statusOf(AT_FDCWD, path);
    if (!status)
        return status.status();
    attributes &= FileAttribute::Settable;
    const mode_t mode = status->info.stx_mode & 07777;
    const bool readOnly = attributes & FileAttribute::ReadOnly;
    const bool onlyReadOnly = (attributes & ~FileAttribute::ReadOnly) == 0;
    mode_t newMode = mode;
    if (readOnly)
        newMode &= ~kWriteBits;
    else if ((mode & kWriteBits) == 0)
        newMode |= S_IWUSR;

    DosAttrib stored = status->stored.value_or(DosAttrib{});
    stored.attributes = attributes | (status->isDirectory() ? FileAttribute::Directory : 0);
    // A record without a creation time (a first one, or the text alone that
    // Wine writes) gets the one the file shows now, so the file server shows
    // the same date as we do instead of a fallback of its own.
    if (const std::int64_t created = status->creation().toNtTime();
        stored.creationTime.value_or(0) == 0 && created > 0)
        stored.creationTime = std::uint64_t(created);

    // The record goes first, while the file can still take it, and the mode
    // changes only once it is in: a failure leaves mode and record as they were.
    std::optional<QByteArray> oldRecord;
    const bool oldRecordRead = readDosAttribBytes(path.constData(), oldRecord) == 0;
    if (const int error = writeDosAttribLendingWrite(path, mode, stored)) {
        const bool unsupported = error == ENOTSUP || error == EOPNOTSUPP;
        // Without a record the mode alone holds read-only and normal.
        if (!(unsupported && onlyReadOnly))
            return Status::fromErrno(error);
    }
    if (newMode != mode && ::chmod(path.constData(), newMode) != 0) {
        const int error = errno;
        if (oldRecordRead)
            (void)lendingWrite(path, mode,
                               [&] { return restoreDosAttrib(path.constData(), oldRecord); });
        return Status::fromErrno(error);
    }
    return {};
}

bool LinuxPlatform::isNormalFile(const DirHandle& dir, QByteArrayView name) const {
    const QByteArray path = name.toByteArray();
    const auto status = statusOf(dir.fd(), path);
    return status && status->isRegular() &&
           (status->attributes(baseNameOf(path)) &
            (FileAttribute::Hidden | FileAttribute::System)) == 0;
}

Result<std::int64_t> LinuxPlatform::fileLength(const DirHandle& dir, const QString& name) const {
    // The length the listing shows: a link's own where its target is no
    // regular file (a dangling link, a link to a pipe).
    FileStatus status;
    if (const int error =
            readFileStatus(dir.fd(), encodeFileName(name).constData(), nullptr, status))
        return PlatformError::fromErrno(error);
    return std::int64_t(status.info.stx_size);
}

Result<FileTimes> LinuxPlatform::fileTimes(const DirHandle& dir, QByteArrayView name) const {
    const auto status = statusOf(dir.fd(), name.toByteArray());
    if (!status)
        return status.error();
    return FileTimes{status->creation(), status->modified()};
}

Result<DirectoryIdentity> LinuxPlatform::directoryIdentity(const DirHandle& dir) const {
    return identityOf(dir.fd());
}

Result<FileIdentity> LinuxPlatform::fileIdentity(const DirHandle& dir, QByteArrayView name) const {
    return fileAt(dir.fd(), name);
}

Result<FileAsListed> LinuxPlatform::fileAsListed(const DirHandle& dir, QByteArrayView name,
                                                 FileStamp listed) const {
    return ::fileAsListed(dir.fd(), name, listed);
}

// The system keeps a time its volume cannot hold as the nearest one it can,
// without a word, so the time is read back: one kept as another date goes
// back to the file's old time and is refused. Closer than two seconds is the
// volume's own grain (FAT keeps even seconds). A file server mounted through
// FUSE ignores a modified time set alone; there the access time goes with
// it, as it was.
Status LinuxPlatform::setModifiedTime(const DirHandle& dir, QByteArrayView name, FileStamp when) {
    const QByteArray path = name.toByteArray();
    const auto timesOf = [&](struct statx& info) {
        return ::statx(dir.fd(), path.constData(), AT_SYMLINK_NOFOLLOW, STATX_MTIME | STATX_ATIME,
                       &info) == 0;
    };
    const auto setTimes = [&](struct timespec accessed, std::int64_t seconds, long nanoseconds) {
        const struct timespec times[2] = {accessed, {seconds, nanoseconds}};
        return ::utimensat(dir.fd(), path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    };
    const auto differs = [](const struct statx& info, std::int64_t seconds) {
        return std::abs(info.stx_mtime.tv_sec - seconds) > 1;
    };
    struct statx before, after;
    if (!timesOf(before) || !setTimes({0, UTIME_OMIT}, when.seconds, when.nanoseconds))
        return Status::fromErrno(errno);
    const struct timespec accessed = {before.stx_atime.tv_sec, long(before.stx_atime.tv_nsec)};
    bool read = timesOf(after);
    if (read && differs(after, when.seconds) && !differs(after, before.stx_mtime.tv_sec) &&
        setTimes(accessed, when.seconds, when.nanoseconds))
        read = timesOf(after);
    if (read && differs(after, when.seconds)) {
        (void)setTimes(accessed, before.stx_mtime.tv_sec, long(before.stx_mtime.tv_nsec));
        return Status::fromErrno(EOVERFLOW);
    }
    return {};
}

Status LinuxPlatform::setCreationTime(const DirHandle& dir, QByteArrayView name, FileStamp when) {
    if (!StorableTimes::kRecordCreation.holds(when.seconds))
        return Status::fromErrno(EOVERFLOW);
    const QByteArray rawName = name.toByteArray();
    const auto file = pinFile(dir.fd(), rawName);
    if (!file)
        return file.status();
    const QByteArray path = file->path();
    const auto status = statusOf(AT_FDCWD, path);
    if (!status)
        return status.status();
    DosAttrib stored = status->stored.value_or(DosAttrib{});
    if (!status->stored)
        stored.attributes = status->attributes(baseNameOf(rawName)) & ~FileAttribute::Hidden;
    stored.creationTime = std::uint64_t(when.toNtTime());
    const int error = writeDosAttribLendingWrite(path, status->info.stx_mode & 07777, stored);
    return error == 0 ? Status() : Status::fromErrno(error);
}

StorableTimes LinuxPlatform::storableTimes(const DirHandle& dir) const {
    return probeStorableTimes(dir.fd());
}

Result<FileLook> LinuxPlatform::fileLook(const DirHandle& dir, QByteArrayView name) const {
    const auto file = pinFile(dir.fd(), name.toByteArray());
    if (!file)
        return file.error();
    if (!S_ISREG(file->info.st_mode))
        return PlatformError::other(EINVAL);
    FileLook look;
    look.mode = file->info.st_mode & 07777;
    look.modified = {file->info.st_mtim.tv_sec, std::int32_t(file->info.st_mtim.tv_nsec)};
    if (const int error = readDosAttribBytes(file->path().constData(), look.dosAttrib))
        return PlatformError::fromErrno(error);
    return look;
}

Status LinuxPlatform::restoreLook(const DirHandle& dir, QByteArrayView name, const FileLook& look) {
    const QByteArray rawName = name.toByteArray();
    const auto file = pinFile(dir.fd(), rawName);
    if (!file)
        return file.status();
    const QByteArray path = file->path();
    const mode_t mode = file->info.st_mode & 07777;
    std::optional<QByteArray> record;
    if (const int error = readDosAttribBytes(path.constData(), record))
        return Status::fromErrno(error);
    if (record != look.dosAttrib) {
        if (const int error = lendingWrite(
                path, mode, [&] { return restoreDosAttrib(path.constData(), look.dosAttrib); }))
            return Status::fromErrno(error);
    }
    if (mode != look.mode && ::chmod(path.constData(), mode_t(look.mode)) != 0)
        return Status::fromErrno(errno);
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {look.modified.seconds, look.modified.nanoseconds}};
    return ::utimensat(dir.fd(), rawName.constData(), times, AT_SYMLINK_NOFOLLOW) == 0
               ? Status()
               : Status::fromErrno(errno);
}

Status LinuxPlatform::rename(const DirHandle& dir, QByteArrayView from, QByteArrayView to) {
    const QByteArray source = from.toByteArray();
    const QByteArray target = to.toByteArray();
    const Status status = renameNoReplace(dir.fd(), source, target);
    if (status.ok() || status.kind() != ErrorKind::FileExists || source == target)
        return status;
    // Not only where both spellings lead to one inode: FAT through FUSE gives
    // them different numbers. Where they are two files, the second step of
    // the case-only rename finds the other one and steps back.
    if (differOnlyInCase(decodeFileName(from), decodeFileName(to)))
        return renameCaseOnly(dir.fd(), source, target);
    return status;
}

Status LinuxPlatform::copyFile(const DirHandle& dir, const QString& from, const QString& to) {
    const QByteArray source = encodeFileName(from);
    const QByteArray target = encodeFileName(to);
    UniqueFd in;
    if (const int error = openRegularForReading(dir.fd(), source.constData(), 0, in))
        return Status::fromErrno(error);
    struct stat sourceInfo, targetInfo;
    if (::fstat(in.get(), &sourceInfo) != 0)
        return Status::fromErrno(errno);
    // Truncating the target would destroy a file copied onto itself.
    if (::fstatat(dir.fd(), target.constData(), &targetInfo, 0) == 0 &&
        targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
        return Status::fromErrno(EINVAL);
    if (hasReadOnlyAttribute(dir.fd(), target))
        return Status::fromErrno(EACCES);
    // A link in the target's place could lead anywhere: it is not written through.
    UniqueFd out;
    if (const int error = openRegularForWriting(dir.fd(), target.constData(), O_NOFOLLOW,
                                                sourceInfo.st_mode & 0777, out))
        return Status::fromErrno(error);
    if (const Status status = copyContents(in.get(), out.get()); !status)
        return status;
    if (::fchmod(out.get(), sourceInfo.st_mode & 07777) != 0)
        return Status::fromErrno(errno);
    return out.close() == 0 ? Status() : Status::fromErrno(errno);
}

Status LinuxPlatform::removeFile(const DirHandle& dir, const QString& name) {
    const QByteArray path = encodeFileName(name);
    if (hasReadOnlyAttribute(dir.fd(), path))
        return Status::fromErrno(EACCES);
    return ::unlinkat(dir.fd(), path.constData(), 0) == 0 ? Status() : Status::fromErrno(errno);
}

Status LinuxPlatform::moveToTrash(const DirHandle& dir, const QString& name) {
    const QByteArray path = encodeFileName(name);
    if (hasReadOnlyAttribute(dir.fd(), path))
        return Status::fromErrno(EACCES);
    // The record names the file by its folder's path: a folder moved since
    // the listing would send it back elsewhere.
    if (!dir.pathStillLeadsHere())
        return Status::fromErrno(ESTALE);
    return moveFileToTrash(dir.fd(), encodeFileName(dir.path()), path);
}

bool LinuxPlatform::isRegularFile(const DirHandle& dir, const QString& name) const {
    struct stat st;
    return ::fstatat(dir.fd(), encodeFileName(name).constData(), &st, 0) == 0 &&
           S_ISREG(st.st_mode);
}

Result<QByteArray> LinuxPlatform::readWholeFile(const DirHandle& dir, const QString& name,
                                                qint64 maxBytes) const {
    UniqueFd fd;
    if (const int error = openRegularForReading(dir.fd(), encodeFileName(name).constData(), 0, fd))
        return PlatformError::fromErrno(error);
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return PlatformError::fromErrno(errno);
    if (info.st_size > maxBytes)
        return PlatformError::fromErrno(EFBIG);
    QByteArray content;
    char buffer[1 << 16];
    bool tooLong = false;
    const Status read = readEach(fd.get(), buffer, sizeof buffer, [&](QByteArrayView piece) {
        // A file that grows while it is read stops at the limit too.
        tooLong = content.size() + piece.size() > maxBytes;
        if (!tooLong)
            content.append(piece);
        return !tooLong;
    });
    if (!read)
        return read.error();
    if (tooLong)
        return PlatformError::fromErrno(EFBIG);
    return content;
}

Status LinuxPlatform::readInPieces(const DirHandle& dir, const QString& name, std::size_t pieceSize,
                                   const std::function<bool(QByteArrayView)>& piece) const {
    UniqueFd fd;
    if (const int error = openRegularForReading(dir.fd(), encodeFileName(name).constData(), 0, fd))
        return Status::fromErrno(error);
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // Left uninitialised: clearing a large buffer per file would cost more
    // than reading a small file.
    const std::size_t size = std::max<std::size_t>(pieceSize, 1);
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    return readEach(fd.get(), buffer.get(), size, piece);
}

Result<std::unique_ptr<FileReplacement>> LinuxPlatform::replaceFile(const QString& path) {
    // The name's own bytes: a name taken from a listing need not be UTF-8.
    return startSaveReplacement(encodeFileName(path));
}

Result<std::unique_ptr<FileReplacement>>
LinuxPlatform::replacePrivateFile(const QByteArray& folder, const QByteArray& name,
                                  const std::function<QByteArray()>& temporaryName) {
    const auto opened = openPrivateFolder(folder, true);
    if (!opened)
        return opened.error();
    return startReplacement(UniqueFd(*opened), name, 0600, temporaryName);
}

Result<QByteArray> LinuxPlatform::readPrivateFile(int folderFd, const QByteArray& name,
                                                  qint64 maxBytes) const {
    return ::readPrivateFile(folderFd, name, maxBytes);
}

Status LinuxPlatform::startProgram(const QStringList& argv) {
    if (argv.isEmpty())
        return Status::fromErrno(ENOENT);
    QList<QByteArray> arguments;
    for (const QString& argument : argv)
        arguments.append(encodeFileName(argument));
    const QByteArray program = resolveProgram(arguments.first());
    if (program.isEmpty())
        return Status::fromErrno(ENOENT);
    return spawnDetached(program, arguments);
}

Status LinuxPlatform::openWithShell(const QUrl& target) {
    return startProgram({QStringLiteral("xdg-open"), target.toString(QUrl::FullyEncoded)});
}

bool LinuxPlatform::isProgram(const DirHandle& dir, const QString& name) const {
    if (name.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive))
        return true;
    // FAT, NTFS and exFAT mounts give every file execute bits, so the bits
    // alone do not make a program: it must also start as one.
    UniqueFd fd;
    struct stat st;
    if (openRegularForReading(dir.fd(), encodeFileName(name).constData(), 0, fd) != 0 ||
        ::fstat(fd.get(), &st) != 0 || !(st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return false;
    char head[4] = {};
    const ssize_t got = ::read(fd.get(), head, sizeof head);
    const QByteArrayView start(head, std::max<ssize_t>(got, 0));
    return start.startsWith("\x7f"
                            "ELF") ||
           start.startsWith("#!");
}

Platform& systemPlatform() {
    static LinuxPlatform platform;
    return platform;
}
