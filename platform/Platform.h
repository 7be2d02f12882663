#pragma once
// The operating system's file and shell services that the program uses.
// A name is taken in the directory handle given with it (an absolute name as
// it stands), never in whatever the current directory is at the time.
// One real implementation (LinuxPlatform); tests wrap it to inject failures.
#include "platform/DirHandle.h"
#include "platform/FileAttributes.h"
#include "platform/FileIdentity.h"
#include "platform/FileLook.h"
#include "platform/FileReplacement.h"
#include "platform/FileStamp.h"
#include "platform/PlatformError.h"
#include "platform/StorableTimes.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What one enumeration step knows about an entry, from a single status call
// and one attribute read; fields that could not be read stay empty.
struct DirEntry {
    QString name;
    std::optional<std::uint32_t> attributes;
    std::optional<std::int64_t> size;
    std::optional<FileStamp> modified;
    std::optional<FileStamp> creation;
    // A pipe, socket or device node: no file to work on. A link to one is a
    // link, not one of these.
    bool special = false;
    // A regular file, or a link to one.
    bool regular = false;
    // The caller's own number for an entry whose facts it said it has
    // (see KnownEntries): then nothing but the name is filled.
    std::optional<std::uint32_t> known;
};

// What Platform::isNormalFile finds, told from what the enumeration read: a
// regular file (or a link to one) that is neither hidden nor system.
inline bool isNormalEntry(const DirEntry& entry) {
    return entry.regular && entry.attributes &&
           (*entry.attributes & (FileAttribute::Hidden | FileAttribute::System)) == 0;
}

// For an entry's exact name, the caller's number for it when the caller
// already has its facts, so they are not read again. Asked on worker
// threads: it must be safe to call from several at once.
using KnownEntries = std::function<std::optional<std::uint32_t>(QByteArrayView name)>;

// An entry as a file dialog shows it, known without a status call for most.
struct FolderEntry {
    QString name;
    bool directory = false; // or a link to one
    bool hidden = false;    // by its leading dot or its stored attributes
    bool system = false;
};

struct FileTimes {
    FileStamp creation;
    FileStamp modified;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Current directory: the full path, "/" only at the root.
    virtual QString currentDirectory() const = 0;
    virtual Status changeDirectory(const QString& path) = 0;
    // Roots of the mounted data volumes, the stand-in for drives.
    virtual QStringList volumes() const = 0;

    // Opens a directory and pins it (descriptor, device and inode).
    virtual Result<DirHandle> openDirectory(const QString& path) const = 0;
    // Calls visit once per entry of the directory in name order (NameOrder.h),
    // "." and ".." left out, until visit returns false. A symbolic link is an
    // entry under its own name, with its target's status, or its own where
    // the target cannot be reached. Entries known says the caller knows come
    // with their name alone.
    virtual Status enumerate(const DirHandle& directory,
                             const std::function<bool(const DirEntry&)>& visit,
                             const KnownEntries& known) const = 0;
    Status enumerate(const DirHandle& directory,
                     const std::function<bool(const DirEntry&)>& visit) const {
        return enumerate(directory, visit, {});
    }

    // The names of the directory's subdirectories and links to directories,
    // in the file system's order. Known from the entry types the directory
    // gives, so only links and entries of unknown type need a status call.
    virtual Result<QStringList> subdirectories(const QString& directory) const = 0;
    // The entries of a directory in the file system's order, from one read
    // of it, as a file dialog lists them (the dialog sorts them its own way). Whether an entry is a
    // directory comes from the entry types, as for subdirectories(); the stored attributes are read
    // only for the entries wanted(name, directory) keeps, so the files of a
    // type nobody asked for cost nothing but their names. An entry that
    // cannot be reached (gone, or in a directory that may not be searched)
    // is left out.
    virtual Result<std::vector<FolderEntry>>
    folderEntries(const QString& directory,
                  const std::function<bool(const QString& name, bool directory)>& wanted) const = 0;

    // Queries follow a symbolic link to its target; changes never write
    // through one to a file that may lie outside the directory. The calls a
    // renaming run makes per file take a name's exact bytes (FileName.h);
    // the others take its text.
    virtual Result<std::uint32_t> attributes(const DirHandle& dir, QByteArrayView name) const = 0;
    // Replaces the whole set of settable attributes; refused on a link.
    virtual Status setAttributes(const DirHandle& dir, QByteArrayView name,
                                 std::uint32_t attributes) = 0;
    // A regular file that is neither hidden nor system.
    virtual bool isNormalFile(const DirHandle& dir, QByteArrayView name) const = 0;
    virtual Result<std::int64_t> fileLength(const DirHandle& dir, const QString& name) const = 0;

    virtual Result<FileTimes> fileTimes(const DirHandle& dir, QByteArrayView name) const = 0;
    // What a run records to know its directory and files again: of a link,
    // the link's own.
    virtual Result<DirectoryIdentity> directoryIdentity(const DirHandle& dir) const = 0;
    virtual Result<FileIdentity> fileIdentity(const DirHandle& dir, QByteArrayView name) const = 0;
    virtual Result<FileAsListed> fileAsListed(const DirHandle& dir, QByteArrayView name,
                                              FileStamp listed) const = 0;
    // Of a link, the link's own time.
    virtual Status setModifiedTime(const DirHandle& dir, QByteArrayView name, FileStamp when) = 0;
    // Refused on a link.
    virtual Status setCreationTime(const DirHandle& dir, QByteArrayView name, FileStamp when) = 0;
    // Which times the files of dir keep as given. Setting a time outside them
    // is refused (EOVERFLOW) and leaves the file's time as it was.
    virtual StorableTimes storableTimes(const DirHandle& dir) const = 0;

    // Of a regular file, never through a link.
    virtual Result<FileLook> fileLook(const DirHandle& dir, QByteArrayView name) const = 0;
    // Puts a look back: the record first, while the file may still be
    // written, then the permission bits and the modification time.
    virtual Status restoreLook(const DirHandle& dir, QByteArrayView name, const FileLook& look) = 0;

    // Both names in dir. Never replaces an existing file; a change of letter
    // case alone works; a link is renamed itself.
    virtual Status rename(const DirHandle& dir, QByteArrayView from, QByteArrayView to) = 0;
    // Overwrites the target unless it is read-only, keeps the source's
    // permission bits; a link in the target's place is refused, not written
    // through.
    virtual Status copyFile(const DirHandle& dir, const QString& from, const QString& to) = 0;
    // Refuses a read-only file.
    virtual Status removeFile(const DirHandle& dir, const QString& name) = 0;
    // Into the freedesktop.org trash of the file's volume, never copied;
    // refuses a read-only file. Where no trash can take it, the error's code
    // is kNoTrashError (platform/Trash.h).
    virtual Status moveToTrash(const DirHandle& dir, const QString& name) = 0;
    // A regular file, or a link to one: what may be opened.
    virtual bool isRegularFile(const DirHandle& dir, const QString& name) const = 0;
    // A regular file of at most maxBytes; anything else fails unread.
    virtual Result<QByteArray> readWholeFile(const DirHandle& dir, const QString& name,
                                             qint64 maxBytes) const = 0;
    // Reads a regular file from its start in pieces of at most pieceSize
    // bytes, until its end or until piece returns false, so no file has to
    // fit in memory.
    virtual Status readInPieces(const DirHandle& dir, const QString& name, std::size_t pieceSize,
                                const std::function<bool(QByteArrayView)>& piece) const = 0;

    // A save's new file, to replace the one at path when committed, on the
    // terms of startSaveReplacement (FileReplacement.h).
    virtual Result<std::unique_ptr<FileReplacement>> replaceFile(const QString& path) = 0;
    // A new file in the program's own folder (PrivateFolder.h), made first,
    // to replace name there when committed: made 0600 under a name
    // temporaryName draws (startReplacement).
    virtual Result<std::unique_ptr<FileReplacement>>
    replacePrivateFile(const QByteArray& folder, const QByteArray& name,
                       const std::function<QByteArray()>& temporaryName) = 0;
    // The whole of name in that folder, opened by openPrivateFolder: never a
    // link, a pipe or a device; EFBIG beyond maxBytes.
    virtual Result<QByteArray> readPrivateFile(int folderFd, const QByteArray& name,
                                               qint64 maxBytes) const = 0;

    // Starts a program from an argument vector, no shell, without waiting.
    virtual Status startProgram(const QStringList& argv) = 0;
    // Opens a URL with the desktop's associated application: a file goes as
    // its file:// URL, so no name is ever read as an address or an option.
    virtual Status openWithShell(const QUrl& target) = 0;
    // True for files the list must never start: a launcher, or a file with an
    // execute bit that starts with an ELF header or "#!".
    virtual bool isProgram(const DirHandle& dir, const QString& name) const = 0;
};

// The one shared instance the program runs on.
Platform& systemPlatform();
