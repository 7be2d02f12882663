#pragma once
// The real platform with chosen operations failing on chosen names, for the
// failures a test running as root cannot produce (access denied, read-only
// media, a file vanishing between two steps).
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"

#include <QMap>
#include <mutex>

class FaultyPlatform : public LinuxPlatform {
public:
    enum class Op {
        SetAttributes,
        Rename,
        SetModifiedTime,
        SetCreationTime,
        Copy,
        Remove,
        Trash,
        Start,
        ChangeDirectory,
        DirectoryIdentity, // by the directory's path
        FileIdentity,
        SaveWrite,    // by the path saved to
        PrivateWrite, // by the folder written in
        PrivateRead   // by the name read
    };

    // Names and paths are matched by their bytes, as the system sees them.
    void failOn(Op op, const QString& name, PlatformError error) {
        faults_[{op, encodeFileName(name)}] = error;
    }
    void stopFailing(Op op, const QString& name) { faults_.remove({op, encodeFileName(name)}); }

    Status setAttributes(const DirHandle& dir, QByteArrayView name,
                         std::uint32_t attributes) override {
        return fault(Op::SetAttributes, name,
                     [&] { return LinuxPlatform::setAttributes(dir, name, attributes); });
    }
    Status rename(const DirHandle& dir, QByteArrayView from, QByteArrayView to) override {
        return fault(Op::Rename, from, [&] { return LinuxPlatform::rename(dir, from, to); });
    }
    Status setModifiedTime(const DirHandle& dir, QByteArrayView name, FileStamp when) override {
        return fault(Op::SetModifiedTime, name,
                     [&] { return LinuxPlatform::setModifiedTime(dir, name, when); });
    }
    Status setCreationTime(const DirHandle& dir, QByteArrayView name, FileStamp when) override {
        return fault(Op::SetCreationTime, name,
                     [&] { return LinuxPlatform::setCreationTime(dir, name, when); });
    }
    Status copyFile(const DirHandle& dir, const QString& from, const QString& to) override {
        return fault(Op::Copy, encodeFileName(from),
                     [&] { return LinuxPlatform::copyFile(dir, from, to); });
    }
    Status removeFile(const DirHandle& dir, const QString& name) override {
        return fault(Op::Remove, encodeFileName(name),
                     [&] { return LinuxPlatform::removeFile(dir, name); });
    }
    Status moveToTrash(const DirHandle& dir, const QString& name) override {
        return fault(Op::Trash, encodeFileName(name),
                     [&] { return LinuxPlatform::moveToTrash(dir, name); });
    }
    Status changeDirectory(const QString& path) override {
        return fault(Op::ChangeDirectory, encodeFileName(path),
                     [&] { return LinuxPlatform::changeDirectory(path); });
    }
    Result<::DirectoryIdentity> directoryIdentity(const DirHandle& dir) const override {
        if (const auto found =
                faults_.constFind({Op::DirectoryIdentity, encodeFileName(dir.path())});
            found != faults_.constEnd())
            return *found;
        return LinuxPlatform::directoryIdentity(dir);
    }
    Result<::FileIdentity> fileIdentity(const DirHandle& dir, QByteArrayView name) const override {
        if (const auto found = faults_.constFind({Op::FileIdentity, name.toByteArray()});
            found != faults_.constEnd())
            return *found;
        return LinuxPlatform::fileIdentity(dir, name);
    }
    Result<FileAsListed> fileAsListed(const DirHandle& dir, QByteArrayView name,
                                      FileStamp listed) const override {
        if (const auto found = faults_.constFind({Op::FileIdentity, name.toByteArray()});
            found != faults_.constEnd())
            return *found;
        return LinuxPlatform::fileAsListed(dir, name, listed);
    }
    // A save whose writes fail, as on a disk that fills up; its commit is the
    // real one, so a caller that commits after a failed write is seen.
    Result<std::unique_ptr<FileReplacement>> replaceFile(const QString& path) override {
        auto started = LinuxPlatform::replaceFile(path);
        const auto found = faults_.constFind({Op::SaveWrite, encodeFileName(path)});
        if (!started || found == faults_.constEnd())
            return started;
        return std::unique_ptr<FileReplacement>(
            std::make_unique<FailingWrites>(std::move(started).value(), *found));
    }
    // The same for the program's own files: a journal that cannot be written.
    Result<std::unique_ptr<FileReplacement>>
    replacePrivateFile(const QByteArray& folder, const QByteArray& name,
                       const std::function<QByteArray()>& temporaryName) override {
        auto started = LinuxPlatform::replacePrivateFile(folder, name, temporaryName);
        const auto found = faults_.constFind({Op::PrivateWrite, folder});
        if (!started || found == faults_.constEnd())
            return started;
        return std::unique_ptr<FileReplacement>(
            std::make_unique<FailingWrites>(std::move(started).value(), *found));
    }
    // A journal that cannot be read back, as on a failing disk.
    Result<QByteArray> readPrivateFile(int folderFd, const QByteArray& name,
                                       qint64 maxBytes) const override {
        if (const auto found = faults_.constFind({Op::PrivateRead, name});
            found != faults_.constEnd())
            return *found;
        return LinuxPlatform::readPrivateFile(folderFd, name, maxBytes);
    }
    // Recorded instead of started, so tests open no desktop application.
    Status openWithShell(const QUrl& target) override {
        shellOpened << target.toString(QUrl::FullyEncoded);
        return {};
    }
    Status startProgram(const QStringList& argv) override {
        return fault(Op::Start, encodeFileName(argv.value(0)),
                     [&] { return LinuxPlatform::startProgram(argv); });
    }

    // Counts the entries whose facts were read, so a test sees which
    // files a listing read again.
    using LinuxPlatform::enumerate;
    Status enumerate(const DirHandle& directory, const std::function<bool(const DirEntry&)>& visit,
                     const KnownEntries& known) const override {
        return LinuxPlatform::enumerate(
            directory,
            [&](const DirEntry& entry) {
                if (!entry.known)
                    entriesRead.append(entry.name);
                return visit(entry);
            },
            known);
    }

    // Every file opened for its contents, by name.
    Status readInPieces(const DirHandle& dir, const QString& name, std::size_t pieceSize,
                        const std::function<bool(QByteArrayView)>& piece) const override {
        noteRead(name);
        return LinuxPlatform::readInPieces(dir, name, pieceSize, piece);
    }
    Result<QByteArray> readWholeFile(const DirHandle& dir, const QString& name,
                                     qint64 maxBytes) const override {
        noteRead(name);
        return LinuxPlatform::readWholeFile(dir, name, maxBytes);
    }

    QStringList shellOpened;
    mutable QStringList entriesRead;
    // Read once no reading runs: the listing's values are read on threads.
    mutable QStringList contentsRead;

private:
    class FailingWrites final : public FileReplacement {
    public:
        FailingWrites(std::unique_ptr<FileReplacement> real, PlatformError error)
            : real_(std::move(real)), error_(error) {}
        Status write(QByteArrayView) override { return error_; }
        Status commit() override { return real_->commit(); }
        Status syncDirectory() override { return real_->syncDirectory(); }

    private:
        std::unique_ptr<FileReplacement> real_;
        PlatformError error_;
    };

    void noteRead(const QString& name) const {
        const std::lock_guard lock(readMutex_);
        contentsRead << name;
    }
    mutable std::mutex readMutex_;
    template <typename F> Status fault(Op op, QByteArrayView name, F real) {
        const auto found = faults_.constFind({op, name.toByteArray()});
        return found == faults_.constEnd() ? real() : Status(*found);
    }
    QMap<QPair<Op, QByteArray>, PlatformError> faults_;
};
