#pragma once
// An open directory that the names of one listing are taken in. Operations
// on listed files go relative to its descriptor, so neither a change of the
// process's current directory nor a move of the path can turn them onto
// files elsewhere. Copies share the descriptor; the last one closes it.
#include <QString>
#include <memory>
#include <sys/types.h>

class UniqueFd;

class DirHandle {
public:
    // The process's current directory as it is at each call, for names that
    // were typed rather than listed; its path is the current one.
    DirHandle() = default;
    // Takes over an open directory descriptor; path is how it was reached.
    DirHandle(UniqueFd fd, QString path, dev_t device, ino_t inode);

    // The descriptor for the *at calls: AT_FDCWD for the current directory.
    int fd() const;
    bool isCurrentDirectory() const { return !fd_; }
    // The path the directory was opened by, for messages and for programs
    // that take paths.
    QString path() const;
    // path() and name joined; name itself when it is absolute.
    QString pathOf(const QString& name) const;
    // Whether path() still reaches this very directory (device and inode),
    // so a path handed to another program names the listed file.
    bool pathStillLeadsHere() const;
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }

private:
    std::shared_ptr<const UniqueFd> fd_;
    QString path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};
