/*
 * Builds the volume in its constructor, step by step: check the device, find the tools, create the
 * image, mount it, wait for the mount to show. The first step that fails fills skipReason and ends
 * the construction, so a test looks at skipReason before it uses mountPoint. The destructor
 * unmounts only what was seen mounted.
 */
#pragma once
// A fresh FAT image mounted through FUSE, as a USB stick may be, for tests of
// volumes that fold letter case and number their files as they are looked up.
#include "support/RunTool.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <sys/vfs.h>
#include <unistd.h>

// The file system type statfs reports for a FUSE mount; isMounted() compares against it.
inline constexpr long kFuseMagic = 0x65735546;

// A fresh FAT image mounted with fusefat in a temporary directory; when that
// cannot be done here, skipReason says why.
class FatVolume {
public:
    FatVolume() {
        if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
            skipReason = QStringLiteral("no /dev/fuse on this machine");
            return;
        }
        // The node can exist and yet be closed to this user, so access is tested apart from
        // existence, which gives a clearer reason to skip.
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            skipReason = QStringLiteral("/dev/fuse is not open to this user");
            return;
        }
        const QString mkfs = findTool("mkfs.fat");
        const QString fusefat = findTool("fusefat");
        if (mkfs.isEmpty() || fusefat.isEmpty()) {
            skipReason = QStringLiteral("mkfs.fat or fusefat missing (dosfstools, fusefat)");
            return;
        }
        const QString image = scratch_.path() + QStringLiteral("/fat.img");
        mountPoint = scratch_.path() + QStringLiteral("/mnt");
        QDir().mkpath(mountPoint);
        // -C makes mkfs.fat create the image file itself; the size counts 1024-byte blocks, so
        // 4096 gives 4 MiB.
        if (QString error = runTool(mkfs, {QStringLiteral("-C"), image, QStringLiteral("4096")});
            !error.isEmpty()) {
            skipReason = QStringLiteral("mkfs.fat failed: ") + error;
            return;
        }
        if (QString error =
                runTool(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image, mountPoint});
            !error.isEmpty()) {
            skipReason = QStringLiteral("fusefat could not mount: ") + error;
            return;
        }
        // The mount may show only after the tool has returned, so this polls up to 250 times, 20
        // ms apart: about 5 seconds at most.
        for (int wait = 0; wait < 250 && !isMounted(); ++wait)
            QThread::msleep(20);
        mounted_ = isMounted();
        if (!mounted_)
            skipReason = QStringLiteral("the fusefat mount did not appear");
    }
    // Runs before scratch_ is destroyed, so the volume is detached before its directory is
    // deleted; -z detaches it even while something still holds it open.
    ~FatVolume() {
        if (mounted_)
            runTool(QStringLiteral("fusermount"),
                    {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint});
    }
    FatVolume(const FatVolume&) = delete;
    FatVolume& operator=(const FatVolume&) = delete;

    QString mountPoint;
    QString skipReason;

private:
    QTemporaryDir scratch_;
    bool mounted_ = false;

    // Looks only in these folders, not in PATH, since an ordinary user's PATH often lacks the sbin
    // ones.
    static QString findTool(const char* name) {
        return QStandardPaths::findExecutable(QLatin1String(name),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    }
    // The empty directory answers statfs too, so success alone proves nothing; the type must have
    // changed to FUSE.
    bool isMounted() const {
        struct statfs info {};
        return ::statfs(QFile::encodeName(mountPoint).constData(), &info) == 0 &&
               info.f_type == kFuseMagic;
    }
};
