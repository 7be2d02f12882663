#pragma once
// A file written whole under a temporary name beside the one it replaces, and
// renamed over it only once every byte is on the disk: a failure part-way
// leaves the older file as it was. Without a commit the new file is removed.
#include "platform/PlatformError.h"
#include "platform/UniqueFd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

class FileReplacement {
public:
    virtual ~FileReplacement() = default;
    // Every byte, or the error of the write that failed.
    virtual Status write(QByteArrayView bytes) = 0;
    // Syncs and closes the new file and renames it over the old one.
    virtual Status commit() = 0;
    // After a commit: the rename lasts only once the directory is on the disk too.
    virtual Status syncDirectory() = 0;
};

// Starts the new file for name in the open directory, which it takes over,
// under a name temporaryName draws (drawn again while one is taken), never
// through a link. It gets exactly the bits of mode, or without one what a new
// file gets (0666 less the umask).
Result<std::unique_ptr<FileReplacement>>
startReplacement(UniqueFd directory, const QByteArray& name, std::optional<mode_t> mode,
                 const std::function<QByteArray()>& temporaryName);

// For a save to path: an existing file there must be a regular file we may
// write (a link counts as the file it names, unless another user planted it
// in a folder others may write: EACCES), neither another user's in such a
// folder nor read-only (EACCES), and its permission bits pass to the new
// file. EINVAL for anything but a regular file.
Result<std::unique_ptr<FileReplacement>> startSaveReplacement(const QByteArray& path);
