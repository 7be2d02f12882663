/*
 * Opens the file by system call, so the name's exact bytes are used, then wraps the descriptor in
 * a QFile; a failure returns a null file with its error number.
 */
#include "OutputFile.h"

#include "FileError.h"
#include "platform/FileName.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

OutputFile createOutputFile(const QString& name) {
    // The name's own bytes: a name taken from a listing need not be UTF-8.
    const int fd =
        ::open(encodeFileName(name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return {nullptr, FileError::fromErrno(errno)};
    auto file = std::make_unique<QFile>();
    // The QFile owns the descriptor only once this succeeds; on failure it must be closed here.
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {nullptr, FileError::PathFileAccessError};
    }
    return {std::move(file), FileError::None};
}

qint16 writeFailureStatus(const QIODevice& device) {
    // A device that is no QFileDevice casts to null and gets DeviceIoError.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file && file->error() == QFileDevice::ResourceError ? FileError::DiskFull
                                                               : FileError::DeviceIoError;
}
