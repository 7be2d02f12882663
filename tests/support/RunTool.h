#pragma once
// Runs a system tool the tests set a volume up with: empty on success, else
// what went wrong, for the test's skip reason.
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
}
