#pragma once
// What tells a directory or a file apart from another under the same name
// or number, read by one status call, and what the volume lets such a
// number mean.
#include "platform/FileStamp.h"
#include "platform/PlatformError.h"

#include <QByteArrayView>
#include <cstdint>

// Inode numbers are handed out again as soon as a file or directory is
// deleted: where the file system keeps birth times or inode generations,
// they tell a new one under an old number apart.
struct DirectoryIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t birth = 0;      // nanoseconds since 1970; 0 where not kept
    std::uint64_t generation = 0; // the inode's generation; 0 where not kept
    bool operator==(const DirectoryIdentity&) const = default;
    // Another directory under the same number, as far as the volume can tell.
    bool isOtherThan(const DirectoryIdentity& other) const {
        return (birth != 0 && other.birth != 0 && birth != other.birth) ||
               (generation != 0 && other.generation != 0 && generation != other.generation);
    }
};

// A file as the run saw it. Size and modification time tell a new file
// under an old inode number apart where no birth time is kept, and name the
// file where inode numbers are not kept at all (FAT).
struct FileIdentity {
    std::uint64_t inode = 0;
    std::uint64_t birth = 0; // nanoseconds since 1970; 0 where not kept
    std::uint64_t size = 0;
    FileStamp modified;
    bool operator==(const FileIdentity&) const = default;
};

Result<DirectoryIdentity> identityOf(int directoryFd);
// Whether the directory's volume keeps a file's inode number from one mount
// to the next. FAT and exFAT number files as they are looked up, and so may a
// FUSE volume (fusefat does), so there a recorded number may name another file.
bool keepsFileNumbers(int directoryFd);
// Whether the directory's volume answers a lookup on this machine, where the
// kernel keeps the answer: not over a network, not through FUSE.
bool looksUpLocally(int directoryFd);
// The file under a name in the directory, the name itself when it is a link.
Result<FileIdentity> fileAt(int directoryFd, QByteArrayView name);
// The same, and whether the file still is as a listing begun at listed
// showed it: a regular file (a link shows its target, which may change
// unseen), whose status last changed before that listing began, with a birth
// time (without one, the creation time shown may be the change time, which
// a rename moves).
struct FileAsListed {
    FileIdentity file;
    bool unchanged = false;
};
Result<FileAsListed> fileAsListed(int directoryFd, QByteArrayView name, FileStamp listed);
// The time the kernel stamps a status change with now, as coarse as its
// clock: no change made after this call carries an earlier stamp.
FileStamp changeClockNow();
