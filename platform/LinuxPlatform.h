#pragma once
// The platform on Linux: system calls relative to the current directory,
// attributes in "user.DOSATTRIB" together with the write permission bits.
#include "platform/Platform.h"

class LinuxPlatform : public Platform {
public:
    QString currentDirectory() const override;
    Status changeDirectory(const QString& path) override;
    QStringList volumes() const override;
    Status enumerate(const QString& directory,
                     const std::function<bool(const DirEntry&)>& visit) const override;
    Result<QStringList> subdirectories(const QString& directory) const override;
    Result<std::uint32_t> attributes(const QString& name) const override;
    Status setAttributes(const QString& name, std::uint32_t attributes) override;
    bool isNormalFile(const QString& name) const override;
    Result<std::int64_t> fileLength(const QString& name) const override;
    Result<FileTimes> fileTimes(const QString& name) const override;
    Status setModifiedTime(const QString& name, FileStamp when) override;
    Status setCreationTime(const QString& name, FileStamp when) override;
    Status rename(const QString& from, const QString& to) override;
    Status copyFile(const QString& from, const QString& to) override;
    Status removeFile(const QString& name) override;
    Result<QByteArray> readWholeFile(const QString& name) const override;
    Status readInPieces(const QString& name, std::size_t pieceSize,
                        const std::function<bool(QByteArrayView)>& piece) const override;
    Status startProgram(const QStringList& argv) override;
    Status openWithShell(const QString& target) override;
    bool isProgram(const QString& name) const override;
};

// The one shared instance the program runs on.
Platform& systemPlatform();
