#pragma once
// One statx call and one "user.DOSATTRIB" read for a path, and the rules that
// turn them into attributes and a creation time. Shared by enumeration and
// the single-file queries so both give the same answers.
#include "platform/DosAttrib.h"
#include "platform/FileStamp.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <sys/stat.h>

struct FileStatus {
    struct statx info {};
    std::optional<DosAttrib> stored;

    bool isDirectory() const { return S_ISDIR(info.stx_mode); }
    bool isRegular() const { return S_ISREG(info.stx_mode); }
    std::uint32_t attributes(QByteArrayView baseName) const;
    FileStamp modified() const {
        return {info.stx_mtime.tv_sec, std::int32_t(info.stx_mtime.tv_nsec)};
    }
    // Stored creation time, else birth time, else the earliest of the others.
    FileStamp creation() const;
};

// dirFd is AT_FDCWD or an open directory; path is relative to it, and
// xattrPath reaches the same file for the attribute read (see pathThrough);
// a null xattrPath leaves the stored attributes unread.
// A symbolic link whose target cannot be reached gives the link's own
// status and no stored attributes. Returns errno on failure.
int readFileStatus(int dirFd, const char* path, const char* xattrPath, FileStatus& out);
// A path to name inside the open directory dirFd, for the calls that take
// no descriptor: through /proc/self/fd, so it reaches the open directory
// whatever its path names now. name itself for AT_FDCWD or an absolute name.
QByteArray pathThrough(int dirFd, const QByteArray& name);
// The prefix pathThrough puts before a name: "/proc/self/fd/N/", or empty.
QByteArray pathThroughPrefix(int dirFd);
// Whether the entry at path carries the read-only attribute; false where its
// status cannot be read. Read-only protects a file from this program's
// delete and overwrite, as on the system whose rules it follows, although
// Linux leaves unlinking to the directory's rights (and root may write anything).
bool hasReadOnlyAttribute(int dirFd, const QByteArray& path);
std::optional<DosAttrib> readDosAttrib(const char* path);
// As readDosAttrib, but where the file itself cannot be reached (gone, or
// behind a directory that may not be searched) returns that errno, as a
// status call would fail; 0 otherwise, with out empty when nothing is stored.
int readReachableDosAttrib(const char* path, std::optional<DosAttrib>& out);
int writeDosAttrib(const char* path, const DosAttrib& info);
// The record's bytes as stored (out empty where there is none; errno where
// they cannot be read), and those bytes put back (no bytes: the record taken
// away), so a change can be undone.
int readDosAttribBytes(const char* path, std::optional<QByteArray>& out);
int restoreDosAttrib(const char* path, const std::optional<QByteArray>& bytes);
QByteArray baseNameOf(const QByteArray& path);

// The number the file system gave the open inode when it was made (ext4 draws
// one at random), which tells a new inode under an old number apart where no
// birth time is kept; 0 where the volume keeps none.
std::uint64_t inodeGeneration(int fd);
