#pragma once
// A memory file system without user extended attributes (ramfs) mounted on a
// fresh temporary directory while the object lives: a volume that takes a
// mode change but no "user.DOSATTRIB", as a file server mounted through FUSE
// may be. This kernel's tmpfs always keeps user attributes, so ramfs stands
// in. Mounting takes the right to mount; without it, skipReason says why.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

class NoXattrVolume {
public:
    NoXattrVolume() {
        if (::mount("ramfs", nativePath().constData(), "ramfs", MS_NOSUID | MS_NODEV,
                    "mode=0777") == 0)
            mounted_ = true;
        else
            skipReason = QStringLiteral("cannot mount a ramfs here: ") +
                         QString::fromLocal8Bit(std::strerror(errno));
    }
    ~NoXattrVolume() {
        if (mounted_)
            (void)::umount2(nativePath().constData(), MNT_DETACH);
    }
    NoXattrVolume(const NoXattrVolume&) = delete;
    NoXattrVolume& operator=(const NoXattrVolume&) = delete;

    QString path() const { return dir_.path(); }
    QByteArray nativePath() const { return QFile::encodeName(dir_.path()); }
    QString skipReason;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
