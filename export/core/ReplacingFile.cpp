#include "export/core/ReplacingFile.h"

#include "export/core/FileError.h"

namespace {
// Large enough that a million-row listing costs few system calls.
constexpr qsizetype kBufferSize = 64 * 1024;
} // namespace

ReplacingFile::ReplacingFile(Platform& platform) : platform_(platform) {}

ReplacingFile::~ReplacingFile() {
    abandon();
}

qint16 ReplacingFile::create(const QString& target) {
    if (isOpen())
        return FileError::FileAlreadyOpen;
    auto started = platform_.replaceFile(target);
    if (!started)
        return FileError::fromErrno(started.error().code);
    file_ = std::move(started).value();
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
    if (const Status written = file_->write(buffer_); !written) {
        error_ = written.error().code;
        return false;
    }
    buffer_.clear();
    return true;
}

qint16 ReplacingFile::commit() {
    if (!file_)
        return FileError::BadFileNameOrNumber;
    if (error_ == 0 && writeBuffer()) {
        if (const Status committed = file_->commit(); !committed)
            error_ = committed.error().code;
        else // the file is in place: a directory that cannot be synced fails no save
            (void)file_->syncDirectory();
    }
    const qint16 result = status();
    abandon();
    return result;
}

void ReplacingFile::close() {
    abandon();
}

void ReplacingFile::abandon() {
    file_.reset();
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
