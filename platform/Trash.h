#pragma once
// The freedesktop.org trash: a file moves into the trash of its own volume
// (the home trash, else the volume's .Trash/$uid or .Trash-$uid) beside a
// .trashinfo record of where it was, so file managers can put it back. It is
// never copied: a volume no trash can take it on fails with kNoTrashError.
#include "platform/PlatformError.h"

#include <QByteArray>
#include <cerrno>

// The errno a move to the trash fails with when no trash can take the file.
inline constexpr int kNoTrashError = EXDEV;

// Moves name (raw bytes) of the directory open as dirFd, reached by the
// absolute dirPath, into a trash; a link moves itself. Nothing is replaced.
Status moveFileToTrash(int dirFd, const QByteArray& dirPath, const QByteArray& name);
