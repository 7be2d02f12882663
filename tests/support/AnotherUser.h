#pragma once
// A second local user, for folders that several users share: as root, the
// commands it runs go through setpriv as uid 65534. Not being root, a test
// cannot make another user's files, and skipReason says so.
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <sys/stat.h>
#include <unistd.h>

class AnotherUser {
public:
    static constexpr uid_t kUid = 65534;

    AnotherUser() {
        if (::geteuid() != 0)
            skipReason = QStringLiteral("another user's files can be made only as root");
        else if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            skipReason = QStringLiteral("setpriv is missing (util-linux)");
    }

    // A folder anyone may add to, as the system's temporary folder, made in
    // parent (which the other user may then pass through); false with
    // skipReason set where the other user cannot reach it.
    bool makeSharedFolder(const QByteArray& parent, const QByteArray& name) {
        const QByteArray path = parent + '/' + name;
        if (::chmod(parent.constData(), 0711) != 0 || ::mkdir(path.constData(), 0700) != 0 ||
            ::chmod(path.constData(), 01777) != 0) {
            skipReason =
                QStringLiteral("cannot make a shared folder in ") + QString::fromLocal8Bit(parent);
            return false;
        }
        if (const QString failed = sh("test -w " + path); !failed.isEmpty()) {
            skipReason = QStringLiteral("uid 65534 cannot reach ") + QString::fromLocal8Bit(path) +
                         QStringLiteral(": ") + failed;
            return false;
        }
        return true;
    }

    // Runs a shell line as the other user in the current directory; empty,
    // or what went wrong.
    QString sh(const QByteArray& line) const {
        QProcess process;
        process.setWorkingDirectory(QDir::currentPath());
        process.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QString::fromLocal8Bit(line)});
        if (!process.waitForFinished(20000))
            return QStringLiteral("setpriv did not finish");
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QString::fromLocal8Bit(process.readAllStandardError()).trimmed() +
                   QStringLiteral(" (exit ") + QString::number(process.exitCode()) +
                   QStringLiteral(")");
        return {};
    }

    QString skipReason;
};
