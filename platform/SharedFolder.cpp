/*
 * Judges entries in shared folders by their owner, and resolves the links at the end of a path
 * under that rule. followOwnLinks applies the owner test to each link before reading its target.
 * It rewrites path in place, so after an error path may hold a link part-way along.
 */
#include "platform/SharedFolder.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {
// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

bool trusted(const struct stat& folder, uid_t owner) {
    // With uid 1000 in a root-owned 1777 folder, entries of 1000 and of root pass, those of 1001
    // do not.
    return !isSharedFolder(folder) || owner == ::geteuid() || owner == folder.st_uid;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}
} // namespace

// Group-writable sticky folders count too, as the strictest setting of
// protected_regular has it.
bool isSharedFolder(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && (folder.st_mode & S_ISVTX) &&
           (folder.st_mode & (S_IWOTH | S_IWGRP));
}

bool mayFollowLinkIn(const struct stat& folder, const struct stat& link) {
    return trusted(folder, link.st_uid);
}

bool mayWriteFileIn(const struct stat& folder, const struct stat& file) {
    return trusted(folder, file.st_uid);
}

int followOwnLinks(QByteArray& path) {
    for (int links = 0;; ++links) {
        struct stat entry;
        if (::lstat(path.constData(), &entry) != 0)
            return errno == ENOENT && links == 0 ? 0 : errno; // a link to nothing is refused
        if (!S_ISLNK(entry.st_mode))
            return 0;
        // Tested only on a link, so 40 are followed and a 41st gives ELOOP.
        if (links == kMostLinks)
            return ELOOP;
        const QByteArray folder = folderOf(path);
        struct stat folderInfo;
        if (::stat(folder.constData(), &folderInfo) != 0)
            return errno;
        if (!mayFollowLinkIn(folderInfo, entry))
            return EACCES;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(path.constData(), target, sizeof target);
        if (size < 0)
            return errno;
        // readlink cuts a long target without an error, so a full buffer may hold only part of it.
        if (size == sizeof target)
            return ENAMETOOLONG;
        const QByteArray next(target, size);
        // A relative target counts from the link's own folder: "/a/l" pointing to "b" becomes
        // "/a/b".
        path = next.startsWith('/') ? next : folder + '/' + next;
    }
}
