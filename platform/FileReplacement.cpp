#include "platform/FileReplacement.h"

#include "platform/FileStatus.h"
#include "platform/SharedFolder.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SystemFileReplacement final : public FileReplacement {
public:
    SystemFileReplacement(UniqueFd directory, UniqueFd file, QByteArray name, QByteArray temporary)
        : directory_(std::move(directory)), file_(std::move(file)), name_(std::move(name)),
          temporary_(std::move(temporary)) {}
    ~SystemFileReplacement() override {
        file_.close();
        if (!temporary_.isEmpty())
            (void)::unlinkat(directory_.get(), temporary_.constData(), 0);
    }

    Status write(QByteArrayView bytes) override {
        const char* data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(file_.get(), data, std::size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return Status::fromErrno(errno);
            }
            data += written;
            left -= written;
        }
        return {};
    }

    Status commit() override {
        if (::fsync(file_.get()) != 0) {
            const int error = errno;
            file_.close();
            return Status::fromErrno(error);
        }
        if (file_.close() != 0)
            return Status::fromErrno(errno);
        if (::renameat(directory_.get(), temporary_.constData(), directory_.get(),
                       name_.constData()) != 0)
            return Status::fromErrno(errno);
        temporary_.clear();
        return {};
    }

    Status syncDirectory() override {
        const UniqueFd synced(::openat(directory_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!synced || ::fsync(synced.get()) != 0)
            return Status::fromErrno(errno);
        return {};
    }

private:
    UniqueFd directory_;
    UniqueFd file_;
    QByteArray name_;
    QByteArray temporary_; // empty once renamed into place
};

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

QByteArray saveTemporaryName() {
    return ".vellicor-save-" + QByteArray::number(QRandomGenerator::global()->generate(), 16) +
           ".tmp";
}

} // namespace

Result<std::unique_ptr<FileReplacement>>
startReplacement(UniqueFd directory, const QByteArray& name, std::optional<mode_t> mode,
                 const std::function<QByteArray()>& temporaryName) {
    UniqueFd file;
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = temporaryName();
        file = UniqueFd(::openat(directory.get(), temporary.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 mode.value_or(0666)));
        if (!file && errno != EEXIST)
            break;
    }
    if (!file)
        return PlatformError::fromErrno(errno);
    // The creation mode passed the umask; the bits asked for stand as they are.
    if (mode)
        (void)::fchmod(file.get(), *mode);
    return std::unique_ptr<FileReplacement>(std::make_unique<SystemFileReplacement>(
        std::move(directory), std::move(file), name, temporary));
}

Result<std::unique_ptr<FileReplacement>> startSaveReplacement(const QByteArray& target) {
    // A save through a link keeps the link and replaces the file it names,
    // unless another user planted the link where others may write.
    QByteArray path = target;
    if (const int error = followOwnLinks(path))
        return PlatformError::fromErrno(error);
    const SplitPath parts = split(path);
    if (parts.name.isEmpty())
        return PlatformError::fromErrno(ENOENT);
    UniqueFd directory(::open(parts.directory.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!directory)
        return PlatformError::fromErrno(errno);

    struct stat folder;
    if (::fstat(directory.get(), &folder) != 0)
        return PlatformError::fromErrno(errno);

    std::optional<mode_t> mode;
    struct stat old;
    if (::fstatat(directory.get(), parts.name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        // Never a pipe or a device: writing one could block or reach hardware.
        if (!S_ISREG(old.st_mode))
            return PlatformError::other(EINVAL);
        // Another user's file in a shared folder is theirs to keep: replacing
        // it would also hand its permission bits, which they chose, to ours.
        if (!mayWriteFileIn(folder, old))
            return PlatformError::fromErrno(EACCES);
        // The rename would replace a file that we could not have written.
        if (::faccessat(directory.get(), parts.name.constData(), W_OK, AT_EACCESS) != 0)
            return PlatformError::fromErrno(errno);
        // Nor is a read-only file saved over where the system would allow it
        // (root), as Delete and Filecopy leave one alone.
        if (hasReadOnlyAttribute(directory.get(), parts.name))
            return PlatformError::fromErrno(EACCES);
        // A new file's bits, 0666 less the umask, unless the old file's differ.
        if (const mode_t bits = old.st_mode & 0777; bits != 0666)
            mode = bits;
    } else if (errno != ENOENT) {
        return PlatformError::fromErrno(errno);
    }
    return startReplacement(std::move(directory), parts.name, mode, saveTemporaryName);
}
