#include "ReplacingFile.h"

#include "FileError.h"
#include "platform/FileName.h"
#include "platform/FileStatus.h"
#include "platform/SharedFolder.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Large enough that a million-row listing costs few system calls.
constexpr qsizetype kBufferSize = 64 * 1024;

struct SplitPath {
    QByteArray directory;
    QByteArray name;
};

SplitPath split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {".", path};
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

QByteArray temporaryName() {
    return ".vellicor-save-" + QByteArray::number(QRandomGenerator::global()->generate(), 16) +
           ".tmp";
}
} // namespace

ReplacingFile::ReplacingFile() = default;

ReplacingFile::~ReplacingFile() {
    abandon();
}

qint16 ReplacingFile::create(const QString& target) {
    if (isOpen())
        return FileError::FileAlreadyOpen;
    // The name's own bytes: a name taken from a listing need not be UTF-8.
    QByteArray path = encodeFileName(target);
    // A save through a link keeps the link and replaces the file it names,
    // unless another user planted the link where others may write.
    if (const int error = followOwnLinks(path))
        return FileError::fromErrno(error);
    const SplitPath parts = split(path);
    if (parts.name.isEmpty())
        return FileError::fromErrno(ENOENT);
    UniqueFd directory(::open(parts.directory.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!directory)
        return FileError::fromErrno(errno);

    struct stat folder;
    if (::fstat(directory.get(), &folder) != 0)
        return FileError::fromErrno(errno);

    mode_t mode = 0666;
    struct stat old;
    if (::fstatat(directory.get(), parts.name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        // Never a pipe or a device: writing one could block or reach hardware.
        if (!S_ISREG(old.st_mode))
            return FileError::PathFileAccessError;
        // Another user's file in a shared folder is theirs to keep: replacing
        // it would also hand its permission bits, which they chose, to ours.
        if (!mayWriteFileIn(folder, old))
            return FileError::PermissionDenied;
        // The rename would replace a file that we could not have written.
        if (::faccessat(directory.get(), parts.name.constData(), W_OK, AT_EACCESS) != 0)
            return FileError::fromErrno(errno);
        // Nor is a read-only file saved over where the system would allow it
        // (root), as Delete and Filecopy leave one alone.
        if (hasReadOnlyAttribute(directory.get(), parts.name))
            return FileError::PermissionDenied;
        mode = old.st_mode & 0777;
    } else if (errno != ENOENT) {
        return FileError::fromErrno(errno);
    }

    UniqueFd file;
    QByteArray name;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        name = temporaryName();
        file = UniqueFd(::openat(directory.get(), name.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file && errno != EEXIST)
            break;
    }
    if (!file)
        return FileError::fromErrno(errno);
    // The creation mode passed the umask; an older file's bits stand as they were.
    if (mode != 0666)
        (void)::fchmod(file.get(), mode);

    directory_ = std::move(directory);
    file_ = std::move(file);
    targetName_ = parts.name;
    temporaryName_ = name;
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    error_ = 0;
    QIODevice::open(QIODevice::WriteOnly);
    return FileError::None;
}

qint64 ReplacingFile::writeData(const char* data, qint64 size) {
    if (error_ != 0 || !file_)
        return -1;
    buffer_.append(data, size);
    if (buffer_.size() >= kBufferSize && !writeBuffer())
        return -1;
    return size;
}

bool ReplacingFile::writeBuffer() {
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0) {
        const ssize_t written = ::write(file_.get(), data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        data += written;
        left -= written;
    }
    buffer_.clear();
    return true;
}

qint16 ReplacingFile::commit() {
    if (!file_)
        return FileError::BadFileNameOrNumber;
    if (error_ == 0 && writeBuffer() && ::fsync(file_.get()) != 0)
        error_ = errno;
    if (file_.close() != 0 && error_ == 0)
        error_ = errno;
    if (error_ == 0 && ::renameat(directory_.get(), temporaryName_.constData(), directory_.get(),
                                  targetName_.constData()) != 0)
        error_ = errno;
    const qint16 result = status();
    if (error_ == 0) {
        temporaryName_.clear();
        // The rename itself lasts only once the directory is on the disk too.
        const UniqueFd synced(::openat(directory_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (synced)
            (void)::fsync(synced.get());
    }
    abandon();
    return result;
}

void ReplacingFile::close() {
    abandon();
}

void ReplacingFile::abandon() {
    file_.close();
    if (!temporaryName_.isEmpty())
        (void)::unlinkat(directory_.get(), temporaryName_.constData(), 0);
    temporaryName_.clear();
    directory_.close();
    buffer_.clear();
    if (isOpen())
        QIODevice::close();
}

qint16 ReplacingFile::status() const {
    return FileError::fromErrno(error_);
}

qint16 writeFailureStatus(const QIODevice& device) {
    const auto* file = qobject_cast<const ReplacingFile*>(&device);
    return file && file->status() != FileError::None ? file->status() : FileError::DeviceIoError;
}
