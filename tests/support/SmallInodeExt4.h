#pragma once
// A fresh ext4 image with 128-byte inodes, loop-mounted in a temporary
// directory: such a volume keeps no birth times, and hands a deleted inode's
// number to the next file or directory made. Mounting takes root; where it
// cannot be done here, skipReason says why.
#include "support/RunTool.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

class SmallInodeExt4 {
public:
    SmallInodeExt4() {
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.ext4"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (mkfs.isEmpty()) {
            skipReason = QStringLiteral("mkfs.ext4 missing (e2fsprogs)");
            return;
        }
        const QString image = scratch_.path() + QStringLiteral("/ext4.img");
        mountPoint = scratch_.path() + QStringLiteral("/mnt");
        QDir().mkpath(mountPoint);
        if (QString error =
                runTool(mkfs, {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"),
                               QStringLiteral("128"), image, QStringLiteral("8M")});
            !error.isEmpty()) {
            skipReason = QStringLiteral("mkfs.ext4 failed: ") + error;
            return;
        }
        if (QString error =
                runTool(QStringLiteral("mount"),
                        {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint});
            !error.isEmpty()) {
            skipReason = QStringLiteral("cannot loop-mount an ext4 image here: ") + error;
            return;
        }
        mounted_ = true;
    }
    ~SmallInodeExt4() {
        if (mounted_)
            runTool(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint});
    }
    SmallInodeExt4(const SmallInodeExt4&) = delete;
    SmallInodeExt4& operator=(const SmallInodeExt4&) = delete;

    QString mountPoint;
    QString skipReason;

private:
    QTemporaryDir scratch_;
    bool mounted_ = false;
};
