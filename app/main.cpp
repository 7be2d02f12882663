// Vellicor: the batch renamer's main window on the current directory, or on
// the directory given on the command line.
#include "app/window/Marquent.h"
#include "app/window/MemoryUse.h"
#include "app/window/ProgramIcon.h"
#include "app/workbench/CommandLine.h"
#include "app/workbench/Documentation.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
bool hasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Help is printed before any window exists; the program's own path, which
// locates its documentation, needs a core application.
int printHelp(char* program) {
    int argc = 1;
    char* argv[] = {program, nullptr};
    QCoreApplication core(argc, argv);
    print(stdout, helpText(installedDocumentation()));
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(decodeFileName(argv[i]));
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        return printHelp(argv[0]);
    case CommandLine::Action::Version:
        print(stdout, versionText());
        return 0;
    case CommandLine::Action::Error:
        print(stderr, line.error + QLatin1Char('\n'));
        return 2;
    case CommandLine::Action::Start:
        break;
    }
    Platform& platform = systemPlatform();
    if (!line.directory.isEmpty()) {
        if (const QString error = enterStartDirectory(platform, line.directory); !error.isEmpty()) {
            print(stderr, error + QLatin1Char('\n'));
            return 2;
        }
    }
    if (!hasDisplay()) {
        std::fputs("vellicor: no graphical display is available (DISPLAY is not set).\n", stderr);
        return 1;
    }
    returnLargeBuffersToTheSystem();
    // Only the program name reaches Qt: a directory name must never be taken
    // for one of its options.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Vellicor"));
    QApplication::setDesktopFileName(QStringLiteral(VELLICOR_APP_ID));
    QApplication::setWindowIcon(programIcon());
    QApplication::setStyle(QStringLiteral("Fusion"));
    Marquent window(platform);
    window.show();
    return app.exec();
}
