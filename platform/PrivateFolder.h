#pragma once
// A folder of the user's own that the program keeps its state in (the
// journals of its runs). What is in it is data, never a path: a file is read
// only when it is a regular file itself, of bounded size.
#include "platform/FileStamp.h"
#include "platform/PlatformError.h"

#include <QByteArray>
#include <functional>
#include <optional>

// The folder at path, opened for the *at calls; first made, with every
// missing parent, private to the user (0700) when make is set.
Result<int> openPrivateFolder(const QByteArray& path, bool make);
// The whole of name in the folder: never a link, a pipe or a device, which
// could lead anywhere or never end; EFBIG beyond maxBytes.
Result<QByteArray> readPrivateFile(int folderFd, const QByteArray& name, qint64 maxBytes);
// At most the first bytes of name, under the same rules.
Result<QByteArray> readPrivateFileStart(int folderFd, const QByteArray& name, qint64 bytes);
// A file already gone is no error.
Status removePrivateFile(const QByteArray& path);
// Removes name in the folder where it can; a failure leaves it, untold.
void dropPrivateFile(int folderFd, const char* name);
// Never over another file.
Status renamePrivateFile(int folderFd, const QByteArray& from, const QByteArray& to);
// In place of whatever file to names, in one step, and lasting once this
// returns: dated now, as if written now.
Status movePrivateFileOver(int folderFd, const QByteArray& from, const QByteArray& to);
// Each name in the folder, from its top, "." and ".." among them.
void forEachName(int folderFd, const std::function<void(const char*)>& visit);
// Of name itself, a link's own; empty where it cannot be read.
std::optional<FileStamp> modifiedIn(int folderFd, const char* name);
