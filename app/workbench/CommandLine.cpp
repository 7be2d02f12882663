/*
 * Turns the arguments into one action for the caller, builds the texts to print, and enters the
 * start directory. Parsing goes left to right and ends at the first help, version or error, so an
 * unknown option before --help is an error, while one after it goes unnoticed. Nothing is printed
 * here: failures come back as text.
 */
#include "app/workbench/CommandLine.h"

#include "platform/FileName.h"
#include "platform/Platform.h"

#include <cstring>

namespace {
const QString kSeeHelp = QStringLiteral(" (see vellicor --help)");

QString quoted(const QString& text) {
    return QLatin1Char('\'') + displayFileName(text) + QLatin1Char('\'');
}

CommandLine failure(const QString& message) {
    return {CommandLine::Action::Error, {}, QStringLiteral("vellicor: ") + message + kSeeHelp};
}
} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == QStringLiteral("--")) {
            // After this, "-x" is taken as a directory; a second "--" is too.
            optionsEnded = true;
        } else if (!optionsEnded &&
                   (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
            return {CommandLine::Action::Help, {}, {}};
        } else if (!optionsEnded && argument == QStringLiteral("--version")) {
            // A directory given earlier is dropped.
            return {CommandLine::Action::Version, {}, {}};
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // A lone "-" passes this test and counts as a directory name.
            return failure(QStringLiteral("unknown option ") + quoted(argument));
        } else if (!line.directory.isEmpty()) {
            // Tested before emptiness, so an empty second argument gets this message.
            return failure(QStringLiteral("only one directory can be given"));
        } else if (argument.isEmpty()) {
            // An empty directory field means the current one, so an empty argument must not be
            // stored as if none had been given.
            return failure(QStringLiteral("the directory name is empty"));
        } else {
            line.directory = argument;
        }
    }
    return line;
}

QString helpText(const QString& documentation) {
    return QStringLiteral(
               "Usage: vellicor [DIRECTORY]\n"
               "Renames many files of one directory in one pass.\n"
               "\n"
               "  DIRECTORY      the directory to list at start (default: the current one)\n"
               "  -h, --help     show this help and exit\n"
               "      --version  show the version and exit\n"
               "\n"
               "Documentation: ") +
           documentation + QLatin1Char('\n');
}

QString versionText() {
    return QStringLiteral("vellicor " VELLICOR_VERSION "\n");
}

QString enterStartDirectory(Platform& platform, const QString& directory) {
    // Opened for reading first: a directory that can be entered but not
    // read fails here, without a listing read twice at start.
    Status status = platform.openDirectory(directory).status();
    if (status)
        status = platform.changeDirectory(directory);
    if (status)
        return {};
    // The error code is read as an errno value, and its text is in the local encoding.
    return QStringLiteral("vellicor: cannot open directory %1: %2")
        .arg(quoted(directory), QString::fromLocal8Bit(std::strerror(status.error().code)));
}
