#pragma once
// Opening for reading or writing only what is a regular file, checked on the
// open descriptor: a pipe would block the program, a device could be read
// without end. A name that changed type since it was listed is refused too.
#include "platform/UniqueFd.h"

#include <sys/types.h>

// name is relative to dirFd (AT_FDCWD or an open directory); extraFlags are
// added to the open, O_NOFOLLOW for instance. Each returns 0 or an errno:
// EISDIR for a directory, EINVAL for any other entry that is no regular file.

// A link is followed to its file.
int openRegularForReading(int dirFd, const char* name, int extraFlags, UniqueFd& out);
// Creates the file with mode when it is missing, else empties it; an existing
// file another user owns in a folder others may write is refused (EACCES).
int openRegularForWriting(int dirFd, const char* name, int extraFlags, mode_t mode, UniqueFd& out);
