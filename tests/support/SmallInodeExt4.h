#pragma once
// A fresh ext4 image with 128-byte inodes, loop-mounted in a temporary
// directory: such a volume keeps no birth times, and hands a deleted inode's
// number to the next file or directory made. Mounting takes root; where it
// cannot be done here, skipReason says why.
#include <QDir>
#include <QProcess>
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
                run(mkfs, {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"),
                           QStringLiteral("128"), image, QStringLiteral("8M")});
            !error.isEmpty()) {
            skipReason = QStringLiteral("mkfs.ext4 failed: ") + error;
            return;
        }
        if (QString error = run(QStringLiteral("mount"),
                                {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint});
            !error.isEmpty()) {
            skipReason = QStringLiteral("cannot loop-mount an ext4 image here: ") + error;
            return;
        }
        mounted_ = true;
    }
    ~SmallInodeExt4() {
        if (mounted_)
            run(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint});
    }
    SmallInodeExt4(const SmallInodeExt4&) = delete;
    SmallInodeExt4& operator=(const SmallInodeExt4&) = delete;

    QString mountPoint;
    QString skipReason;

private:
    QTemporaryDir scratch_;
    bool mounted_ = false;

    // Empty on success, else what went wrong.
    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000))
            return process.errorString();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return {};
    }
};
