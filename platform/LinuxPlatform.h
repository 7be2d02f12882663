/*
 * Implements the Platform interface with one stateless class: it declares no data members, so what
 * one call learns reaches the next only through arguments and results. Work on a directory starts
 * with openDirectory, whose DirHandle the per-file calls then take along with a name. Listings for
 * dialogs, private files and saves go by path or descriptor instead.
 */
#pragma once
// The platform on Linux: system calls relative to a directory descriptor,
// attributes in "user.DOSATTRIB" together with the write permission bits.
#include "platform/ListingThreads.h"
#include "platform/Platform.h"

class LinuxPlatform : public Platform {
public:
    QString currentDirectory() const override;
    Status changeDirectory(const QString& path) override;
    QStringList volumes() const override;
    Result<DirHandle> openDirectory(const QString& path) const override;
    using Platform::enumerate;
    // Overriding this overload alone would hide the two-argument one, hence the using line above.
    // That overload passes an empty known, and calling an empty std::function throws, so known has
    // to be tested before it is asked.
    Status enumerate(const DirHandle& directory, const std::function<bool(const DirEntry&)>& visit,
                     const KnownEntries& known) const override;
    Result<QStringList> subdirectories(const QString& directory) const override;
    Result<std::vector<FolderEntry>> folderEntries(
        const QString& directory,
        const std::function<bool(const QString& name, bool directory)>& wanted) const override;
    Result<std::uint32_t> attributes(const DirHandle& dir, QByteArrayView name) const override;
    // To add one attribute, a caller reads attributes(), ors the bit in and passes the result:
    // Hidden passed alone would drop a System bit already set.
    Status setAttributes(const DirHandle& dir, QByteArrayView name,
                         std::uint32_t attributes) override;
    // Must agree with isNormalEntry in Platform.h, which answers the same question from facts an
    // enumeration has already read.
    bool isNormalFile(const DirHandle& dir, QByteArrayView name) const override;
    Result<std::int64_t> fileLength(const DirHandle& dir, const QString& name) const override;
    Result<FileTimes> fileTimes(const DirHandle& dir, QByteArrayView name) const override;
    Result<DirectoryIdentity> directoryIdentity(const DirHandle& dir) const override;
    Result<FileIdentity> fileIdentity(const DirHandle& dir, QByteArrayView name) const override;
    Result<FileAsListed> fileAsListed(const DirHandle& dir, QByteArrayView name,
                                      FileStamp listed) const override;
    Status setModifiedTime(const DirHandle& dir, QByteArrayView name, FileStamp when) override;
    Status setCreationTime(const DirHandle& dir, QByteArrayView name, FileStamp when) override;
    StorableTimes storableTimes(const DirHandle& dir) const override;
    Result<FileLook> fileLook(const DirHandle& dir, QByteArrayView name) const override;
    // Takes what fileLook returned earlier, so the look has to be read before the file is changed.
    Status restoreLook(const DirHandle& dir, QByteArrayView name, const FileLook& look) override;
    Status rename(const DirHandle& dir, QByteArrayView from, QByteArrayView to) override;
    Status copyFile(const DirHandle& dir, const QString& from, const QString& to) override;
    Status removeFile(const DirHandle& dir, const QString& name) override;
    Status moveToTrash(const DirHandle& dir, const QString& name) override;
    bool isRegularFile(const DirHandle& dir, const QString& name) const override;
    Result<QByteArray> readWholeFile(const DirHandle& dir, const QString& name,
                                     qint64 maxBytes) const override;
    Status readInPieces(const DirHandle& dir, const QString& name, std::size_t pieceSize,
                        const std::function<bool(QByteArrayView)>& piece) const override;
    // The caller owns the returned object, and the file at path is replaced only once that object
    // is committed.
    Result<std::unique_ptr<FileReplacement>> replaceFile(const QString& path) override;
    Result<std::unique_ptr<FileReplacement>>
    replacePrivateFile(const QByteArray& folder, const QByteArray& name,
                       const std::function<QByteArray()>& temporaryName) override;
    Result<QByteArray> readPrivateFile(int folderFd, const QByteArray& name,
                                       qint64 maxBytes) const override;
    Status startProgram(const QStringList& argv) override;
    Status openWithShell(const QUrl& target) override;
    bool isProgram(const DirHandle& dir, const QString& name) const override;
};
