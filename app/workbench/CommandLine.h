#pragma once
// The program's command line, read before any window exists, so that help,
// the version and a bad start directory need no display.
#include <QString>
#include <QStringList>

class Platform;

struct CommandLine {
    enum class Action { Start, Help, Version, Error };
    Action action = Action::Start;
    QString directory; // where to start; empty for the current directory
    QString error;     // the one line to print for Action::Error
};

// arguments without the program name, decoded as file names.
CommandLine parseCommandLine(const QStringList& arguments);
QString helpText(const QString& documentation);
QString versionText();
// Makes directory the current one when it can be listed; otherwise returns the
// one line to print and leaves the current directory as it was.
QString enterStartDirectory(Platform& platform, const QString& directory);
