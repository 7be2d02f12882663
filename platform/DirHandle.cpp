/*
 * Holds a shared open directory or, with no descriptor, stands for the process's current directory
 * and asks for its path on each call.
 */
#include "DirHandle.h"

#include "platform/FileName.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

DirHandle::DirHandle(UniqueFd fd, QString path, dev_t device, ino_t inode)
    : fd_(std::make_shared<const UniqueFd>(std::move(fd))), path_(std::move(path)), device_(device),
      inode_(inode) {}

int DirHandle::fd() const {
    return fd_ ? fd_->get() : AT_FDCWD;
}

QString DirHandle::path() const {
    if (fd_)
        return path_;
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        // ERANGE means the buffer is too small; another failure gives an empty path.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return decodeFileName(buffer.data());
}

QString DirHandle::pathOf(const QString& name) const {
    if (name.startsWith(QLatin1Char('/')))
        return name;
    const QString folder = path();
    // The root already ends in a slash: "/" and "a" give "/a".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool DirHandle::pathStillLeadsHere() const {
    if (!fd_)
        return true;
    struct stat st;
    // Inode numbers are unique only within a device, so both must match.
    return ::stat(encodeFileName(path_).constData(), &st) == 0 && st.st_dev == device_ &&
           st.st_ino == inode_;
}
