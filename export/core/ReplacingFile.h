#pragma once
// A listing file written under a temporary name beside its target and renamed
// over the target only once every byte is on the disk, so a save that fails
// half-way leaves the older file as it was.
#include "platform/Platform.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

class ReplacingFile : public QIODevice {
    Q_OBJECT
public:
    // The platform the new file is made on.
    explicit ReplacingFile(Platform& platform = systemPlatform());
    // Removes the temporary file unless it was committed.
    ~ReplacingFile() override;

    // Opens the device for writing: 0, or the file error number. An existing
    // target must be a regular file we may write (a symbolic link counts as
    // the file it names); its permission bits pass to the new file. In a
    // folder other users may write, a link or file another user put there
    // is refused (70).
    qint16 create(const QString& target);
    // Writes what is buffered, syncs, closes and renames the file over the
    // target: 0, or the number of the first failure, the temporary file then
    // removed and the target untouched.
    qint16 commit();
    // Closing without a commit abandons the new file.
    void close() override;

    // The number of the first failed write, 0 while every write went through.
    qint16 status() const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeBuffer();
    void abandon();

    Platform& platform_;
    std::unique_ptr<FileReplacement> file_;
    QByteArray buffer_;
    int error_ = 0;
};

// The number for a write that the device refused: a replacing file's own
// reason, a failing drive for any other device.
qint16 writeFailureStatus(const QIODevice& device);
