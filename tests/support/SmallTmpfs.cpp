/*
 * Mounts the tmpfs over its own temporary directory, keeps the reason when the mount is refused,
 * and can use up the space with real writes.
 */
#include "SmallTmpfs.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

SmallTmpfs::SmallTmpfs(const char* size) {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary directory");
    const std::string options = std::string("size=") + size;
    if (::mount("tmpfs", nativePath().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.c_str()) == 0)
        mounted_ = true;
    else
        reason_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
}

// The detach comes before dir_ is destroyed, so the directory is no longer a mount point when it
// is removed; MNT_DETACH works even with files open.
SmallTmpfs::~SmallTmpfs() {
    if (mounted_)
        (void)::umount2(nativePath().constData(), MNT_DETACH);
}

QByteArray SmallTmpfs::nativePath() const {
    return QFile::encodeName(dir_.path());
}

void SmallTmpfs::fill() const {
    const int fd =
        ::open((nativePath() + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create the filler file");
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // Saved before close(), which may change errno.
    const int error = errno;
    ::close(fd);
    if (error != ENOSPC)
        throw std::runtime_error("the filler file stopped before the disk was full");
}
