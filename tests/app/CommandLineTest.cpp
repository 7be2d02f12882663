/*
 * Tests what the program does before it needs a display: reading its arguments, entering the start
 * directory and finding the documentation. The first tests call the functions directly and compare
 * results, the current directory and message texts. The last one runs the built program with the
 * display settings removed, so it also shows that help, version and error exits do not depend on
 * them.
 */
#include "app/workbench/CommandLine.h"

#include "app/workbench/Documentation.h"
#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Action = CommandLine::Action;

TEST(ParseCommandLine, OptionsADirectoryAndMistakes) {
    struct Row {
        QStringList arguments;
        Action action;
        QString directory;
    };
    // Help wins over a directory given with it, and the directory is then left empty. A lone "-"
    // counts as a directory, while an unknown option, a second directory or an empty argument is a
    // mistake.
    const Row table[] = {
        {{}, Action::Start, {}},
        {{QStringLiteral("/srv/photos")}, Action::Start, QStringLiteral("/srv/photos")},
        {{QStringLiteral("--help")}, Action::Help, {}},
        {{QStringLiteral("/srv"), QStringLiteral("-h")}, Action::Help, {}},
        {{QStringLiteral("--version")}, Action::Version, {}},
        // After "--" a name that looks like an option is a directory.
        {{QStringLiteral("--"), QStringLiteral("--help")}, Action::Start, QStringLiteral("--help")},
        {{QStringLiteral("-")}, Action::Start, QStringLiteral("-")},
        {{QStringLiteral("-platform"), QStringLiteral("xcb")}, Action::Error, {}},
        {{QStringLiteral("a"), QStringLiteral("b")}, Action::Error, {}},
        {{QString()}, Action::Error, {}},
    };
    for (const Row& row : table) {
        const CommandLine line = parseCommandLine(row.arguments);
        EXPECT_EQ(line.action, row.action) << row.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.directory, row.directory) << row.arguments.join(u' ').toStdString();
        // The error text must be set exactly when the action is Error, and the next check keeps it
        // to a single line.
        EXPECT_EQ(line.error.isEmpty(), row.action != Action::Error);
        EXPECT_FALSE(line.error.contains(u'\n'));
    }
}

TEST(EnterStartDirectory, EntersAListableDirectoryAndKeepsTheCurrentOneOtherwise) {
    TempDir dir;
    dir.makeDir("photos");
    dir.makeDir("locked");
    dir.touch("plain.txt");
    Platform& platform = systemPlatform();
    // Takes the system's own wording for an error number, so that no wording is fixed in the test.
    const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };

    // Both parts go into one arg call, so a "%2" inside the path would not be taken for a place
    // marker.
    EXPECT_EQ(enterStartDirectory(platform, dir.path() + QStringLiteral("/missing")),
              QStringLiteral("vellicor: cannot open directory '%1/missing': %2")
                  .arg(dir.path(), reason(ENOENT)));
    EXPECT_TRUE(enterStartDirectory(platform, QStringLiteral("plain.txt"))
                    .endsWith(QStringLiteral(": ") + reason(ENOTDIR)));
    // Enterable but not readable: it could not be listed.
    ::chmod("locked", 0311);
    // Root passes the permission checks and could read the folder, so this part is left out for
    // root. Mode 0311 gives the owner the right to enter but not to read.
    if (::geteuid() != 0) {
        EXPECT_TRUE(enterStartDirectory(platform, QStringLiteral("locked"))
                        .endsWith(QStringLiteral(": ") + reason(EACCES)));
    }
    // The failed calls above must have left the current directory alone. The canonical path is
    // compared because the temporary path may lead through links.
    EXPECT_EQ(platform.currentDirectory(), QDir(dir.path()).canonicalPath());

    // An empty result means that the directory was entered.
    EXPECT_EQ(enterStartDirectory(platform, QStringLiteral("photos")), QString());
    EXPECT_EQ(platform.currentDirectory(),
              QDir(dir.path()).canonicalPath() + QStringLiteral("/photos"));
}

// An address that is set comes back as it is. Otherwise the relative docs folder is resolved from
// the program's folder and the result is percent-encoded: a plain "#" would start a fragment and
// cut the path off after "my apps".
TEST(DocumentationAddress, TheSetAddressElseTheReadmeBesideTheProgram) {
    const QString docs = QStringLiteral("../share/doc/vellicor");
    EXPECT_EQ(documentationAddress(QStringLiteral("https://example.org/"),
                                   QStringLiteral("/usr/bin"), docs),
              QStringLiteral("https://example.org/"));
    EXPECT_EQ(documentationAddress({}, QStringLiteral("/usr/bin"), docs),
              QStringLiteral("file:///usr/share/doc/vellicor/README.md"));
    // A prefix with characters a URL reserves still names the same file.
    EXPECT_EQ(documentationAddress({}, QStringLiteral("/opt/my apps#2/bin"), docs),
              QStringLiteral("file:///opt/my%20apps%232/share/doc/vellicor/README.md"));
}

struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

// The real program, with no display to reach.
ProgramRun runProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go as well: a value such as offscreen would let the program open
    // without a display and hide that it asked for one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELLICOR_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(ProgramStart, HelpVersionAndBadDirectoriesNeedNoDisplay) {
    const ProgramRun help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: vellicor [DIRECTORY]\n")));
    const qsizetype at = help.out.indexOf(QStringLiteral("Documentation: "));
    // Without the label indexOf gives -1, and the text would be cut at an unrelated place, so the
    // test stops here. The 15 below is the length of "Documentation: ".
    ASSERT_GE(at, 0);
    const QString address = help.out.mid(at + 15).section(u'\n', 0, 0);
    // Run from the build tree too, the README it names is there to open.
    const QUrl documentation(address);
    EXPECT_TRUE(documentation.isLocalFile()) << address.toStdString();
    EXPECT_TRUE(QFileInfo::exists(documentation.toLocalFile())) << address.toStdString();
    EXPECT_EQ(runProgram({QStringLiteral("--version")}).out,
              QStringLiteral("vellicor " VELLICOR_VERSION "\n"));

    for (const QStringList& arguments :
         {QStringList{QStringLiteral("/nonexistent/folder")}, QStringList{QStringLiteral("-x")},
          QStringList{QStringLiteral("/"), QStringLiteral("/tmp")}}) {
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        // Exactly one line is allowed; a complaint about the missing display would add more and
        // show that the mistake was found too late.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vellicor: "))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
