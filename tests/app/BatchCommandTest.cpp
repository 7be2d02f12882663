/*
 * Checks how a typed command template is carried out over the listed files, using real files in
 * temporary folders. The fixture puts files on disk, lists names in the model, sets the template
 * in the faked controls and calls Execute; a test then compares the folders, the shown command
 * lines and the collected messages. Internal commands are checked right after the call, while
 * started programs run on their own, so their results are polled for. Rows and files are set up
 * separately, which lets a test change a file after it was listed. The last test uses a platform
 * that only records program starts.
 */
#include "app/workbench/Workbench.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "support/AnotherUser.h"
#include "support/Deadline.h"
#include "support/FakeControls.h"
#include "support/FaultyPlatform.h"
#include "support/RecordingUi.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <QFile>
#include <QThread>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Expected for a source or program that is not there; kOther is expected for refusals, special
// files and missing folders, among others.
const QString kNotFound = QStringLiteral("Executable File Not Found...");
const QString kOther = QStringLiteral("Drive, File, Admin Error Encountered...");

// Names that would split, expand or turn into options if pasted into a line.
const QList<QByteArray> kHostileNames{"a b.txt",      "it's \"q\".txt", "-x",           "*",    "?",
                                      "\xff\xfe.bin", "new\nline",      "Sourcefiles$", "p|ipe"};
// Pieces and matches of the names above: splitting "a b.txt" would hit "a" and "b.txt", and an
// expanded "?" would hit "a", "x" and "q".
const QList<QByteArray> kBystanders{"a", "b.txt", "x", "q"};

// The condition is tested before the clock, so it gets at least one try, then one about every 20
// ms until 20 seconds have passed.
bool eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The order of the members matters. The listed directory is current before the handle and the
// workbench are made, and the workbench comes last because it takes references to the four members
// above it; it is therefore also destroyed first.
class BatchCommandTest : public ::testing::Test {
protected:
    TempDir out; // outside the listed directory
    TempDir dir; // made current after out
    DirHandle here = dir.handle();
    FaultyPlatform platform;
    FileListModel list;
    RecordingUi ui;
    FakeControls controls;
    Workbench bench{platform, list, controls, ui};

    QString outPath(const QByteArray& name = {}) const {
        return out.path() + QLatin1Char('/') + decodeFileName(name);
    }
    // Asks the platform at each call, so the result follows changeDirectory; HostileNames relies
    // on that when it works in a subfolder.
    QString currentPath(const QByteArray& name) const {
        return platform.currentDirectory() + QLatin1Char('/') + decodeFileName(name);
    }
    // Files in the listed directory, each holding its own name.
    void files(const QList<QByteArray>& names) {
        for (const QByteArray& name : names)
            dir.touch(name, name);
    }
    // Lists these names in this order, each new name "new-" and the name.
    void show(const QList<QByteArray>& names) {
        // Only rows are handed over here, and files() makes the files, so a test can list a name
        // that has no file, or an empty name.
        RowWriter rows;
        for (const QByteArray& name : names)
            rows.append({"c", "m", decodeFileName(name).toUtf8(), {}, "0", {}});
        list.takeRows(std::move(rows));
        // LastIndex is the index of the last row, not the row count, so the loop includes it. Rows
        // and names are paired by position.
        for (std::int32_t i = 0; i <= bench.LastIndex(); ++i)
            list.DesChange(i, QStringLiteral("new-") + decodeFileName(names[i]));
    }
    // Messages and shown lines add up over the runs of one test, so a later check sees the earlier
    // ones too unless the test clears them.
    void run(const QString& commandTemplate) {
        controls.Text3 = commandTemplate;
        bench.Execute();
    }
    QString messages() const { return ui.messages.join(QLatin1Char(';')); }

    // A program that records its arguments, NUL-separated, one file per run.
    QString recorder() {
        // The script writes to a hidden part file and renames it when complete, so recorded() does
        // not read a half-written one. The shell's process id in the name keeps parallel runs
        // apart, and NUL separates the arguments because a name may hold blanks or newlines.
        out.touch("record", "#!/bin/sh\n"
                            "d=$(dirname \"$0\")\n"
                            "printf '%s\\0' \"$@\" > \"$d/.part.$$\" && "
                            "mv \"$d/.part.$$\" \"$d/args.$$\"\n");
        QFile::setPermissions(outPath("record"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return outPath("record");
    }
    // The argument vectors recorded so far, sorted.
    QList<QByteArray> recorded() const {
        QList<QByteArray> runs;
        for (const QByteArray& name : out.names()) {
            if (name.startsWith("args."))
                runs << out.read(name);
        }
        // The started programs run side by side and may finish in any order, so only a sorted list
        // can be compared.
        std::sort(runs.begin(), runs.end());
        return runs;
    }
    // Waits for count runs, then a little longer to see that no more follow.
    QList<QByteArray> recordedRuns(qsizetype count) const {
        // With a count of 0 this wait ends at once and only the 300 ms below remain, which is how
        // a test shows that nothing was started.
        EXPECT_TRUE(eventually([&] { return recorded().size() >= count; }));
        QThread::msleep(300);
        return recorded();
    }
};

// The unlisted neighbours must survive the run. The second press works from the same rows although
// their files are gone, which brings the not-found message.
TEST_F(BatchCommandTest, DeleteRemovesEveryListedFileQuietlyAndShowsEachLine) {
    files(kBystanders);
    files({"one.txt", "two.txt"});
    show({"one.txt", "two.txt"});
    run(QStringLiteral("Delete Sourcefiles$"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a", "b.txt", "q", "x"}));
    EXPECT_EQ(controls.CMDr, (QStringList{QStringLiteral("Delete ") + currentPath("one.txt"),
                                          QStringLiteral("Delete ") + currentPath("two.txt")}));
    run(QStringLiteral("Delete Sourcefiles$"));
    // Every press adds the template to the history, duplicates too.
    EXPECT_EQ(controls.Text3Items, (QStringList{QStringLiteral("Delete Sourcefiles$"),
                                                QStringLiteral("Delete Sourcefiles$")}));
    EXPECT_EQ(ui.messages, QStringList{kNotFound}); // the files are gone now
}

// The old target is longer than the new content, so reading back exactly "one.txt" shows that it
// was cut and not just overwritten from the start. The typed folder stays in front of the new name
// that replaces the placeholder.
TEST_F(BatchCommandTest, FilecopyCopiesUnderTheNewNamesOverwritingTargets) {
    files({"one.txt", "two.txt"});
    show({"one.txt", "two.txt"});
    out.touch("new-one.txt", "stale content, longer than the new one");
    run(QStringLiteral("Filecopy Sourcefiles$ ") + outPath("Destnames$"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    EXPECT_EQ(out.names(), (QList<QByteArray>{"new-one.txt", "new-two.txt"}));
    EXPECT_EQ(out.read("new-one.txt"), "one.txt");
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"one.txt", "two.txt"}));
}

TEST_F(BatchCommandTest, ReadOnlyFilesAreNeitherDeletedNorOverwritten) {
    files({"a", "b", "c"});
    show({"a", "b", "c"});
    ASSERT_TRUE(platform.setAttributes(dir.handle(), "b", FileAttribute::ReadOnly));
    // The middle row is refused: "a" is already gone, "b" stays because it is read-only, and "c"
    // is not reached.
    run(QStringLiteral("Delete Sourcefiles$"));
    EXPECT_EQ(ui.messages, QStringList{kOther});
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"b", "c"}));

    ui.messages.clear();
    // "a" was deleted above and is made again so that the copy has a source; the error then comes
    // from the read-only target of the very first row.
    files({"a"});
    out.touch("new-a", "old a");
    out.touch("new-b", "old b");
    ASSERT_TRUE(platform.setAttributes(out.handle(), "new-a", FileAttribute::ReadOnly));
    run(QStringLiteral("Filecopy Sourcefiles$ ") + outPath("Destnames$"));
    EXPECT_EQ(ui.messages, QStringList{kOther});
    EXPECT_EQ(out.read("new-a"), "old a");
    EXPECT_EQ(out.read("new-b"), "old b"); // the run ended at the first error
}

// Another user who made the target first in a folder everyone may add to
// would get our copy into a file they own and may read; it is refused
// whatever the kernel's protected_regular says.
TEST_F(BatchCommandTest, FilecopyWritesIntoNoFileAnotherUserMadeInASharedFolder) {
    AnotherUser other;
    // A reason to skip can come from setting up the other user or from making the folder, so it is
    // looked at before and after this call.
    if (other.skipReason.isEmpty())
        other.makeSharedFolder(out.nativePath(), "shared");
    if (!other.skipReason.isEmpty())
        GTEST_SKIP() << other.skipReason.toStdString();
    files({"one.txt", "two.txt"});
    show({"one.txt", "two.txt"});
    out.touch("shared/new-one.txt", "our own, from before");
    // Mode 666 lets us write to the file, so its permission bits alone would not stop the copy.
    // Our own older file in the same folder is still overwritten, which shows that the folder as
    // such is not refused.
    ASSERT_EQ(other.sh("cd '" + out.nativePath() +
                       "/shared' && printf theirs > new-two.txt && chmod 666 new-two.txt"),
              QString());
    run(QStringLiteral("Filecopy Sourcefiles$ ") + outPath("shared/Destnames$"));
    EXPECT_EQ(ui.messages, QStringList{kOther});
    EXPECT_EQ(out.read("shared/new-one.txt"), "one.txt");
    EXPECT_EQ(out.read("shared/new-two.txt"), "theirs");
}

// Opening a pipe nobody writes to would hold the program up for good.
TEST_F(BatchCommandTest, FilecopyRefusesANameThatBecameAPipeSinceTheListing) {
    files({"one.txt", "pipe.txt", "two.txt"});
    show({"one.txt", "pipe.txt", "two.txt"});
    // The swap happens after the row was made, under the same name. The relative names work
    // because the listed directory is the current one.
    ASSERT_EQ(::unlink("pipe.txt"), 0);
    ASSERT_TRUE(makeFifo("pipe.txt"));
    const Deadline deadline;
    run(QStringLiteral("Filecopy Sourcefiles$ ") + outPath("Destnames$"));
    EXPECT_EQ(ui.messages, QStringList{kOther});
    // Only the first copy exists: the run ended at the pipe and did not go on to two.txt.
    EXPECT_EQ(out.names(), QList<QByteArray>{"new-one.txt"});
}

TEST_F(BatchCommandTest, SetFileAttributesSetsTheCheckedOnesNormalNotConsulted) {
    files({"f1", "f2"});
    show({"f1", "f2"});
    controls.readOnly = controls.hidden = controls.system = true;
    run(QStringLiteral("SetFileAttributes Sourcefiles$"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    for (const char* name : {"f1", "f2"})
        EXPECT_EQ(*platform.attributes(here, QLatin1String(name)),
                  FileAttribute::ReadOnly | FileAttribute::Hidden | FileAttribute::System);
    // The files still carry the three attributes from the first run, so a result of Normal shows
    // that the command replaces the whole set and can do so on a read-only file.
    controls.readOnly = controls.hidden = controls.system = false;
    controls.normal = false; // nothing checked gives normal
    run(QStringLiteral("SetFileAttributes Sourcefiles$"));
    EXPECT_EQ(*platform.attributes(here, "f1"), FileAttribute::Normal);
}

// A template that merely holds a command word runs nothing, not even a program.
TEST_F(BatchCommandTest, CommandWordElsewhereRunsNothing) {
    files({"f1"});
    show({"f1"});
    // The recorder's path is the first word here, so Delete stands only in second place. The line
    // is shown once, yet the file stays and the program is not started.
    run(recorder() + QStringLiteral(" Delete Sourcefiles$"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    EXPECT_EQ(dir.names(), QList<QByteArray>{"f1"});
    EXPECT_EQ(controls.CMDr.size(), 1);
    EXPECT_TRUE(recordedRuns(0).isEmpty());
}

// Describes one run over the rows a, b and c that must end in an error. `remaining` is what the
// listed directory holds afterwards, and `linesShown` counts the failing row's line as well: with
// b refused, a and b have been shown, so it is 2.
struct StopCase {
    const char* label;
    const char* commandTemplate; // OUT stands for the folder outside the listing
    int vanished;                // listed file removed before the run, or -1
    int denied;                  // listed file whose removal is refused, or -1
    const char* message;
    QList<QByteArray> remaining;
    int linesShown;
};

class BatchCommandStops : public BatchCommandTest,
                          public ::testing::WithParamInterface<StopCase> {};

TEST_P(BatchCommandStops, AtTheFirstErrorWithItsMessage) {
    const StopCase& c = GetParam();
    const QList<QByteArray> names{"a", "b", "c"};
    files(names);
    show(names);
    // The file is removed after show(), so its row is still listed when the command reaches it.
    if (c.vanished >= 0) {
        ASSERT_TRUE(platform.removeFile(here, decodeFileName(names[c.vanished])));
    }
    // Armed after the removal above, because that removal goes through the same platform and
    // belongs to the setup.
    if (c.denied >= 0)
        platform.failOn(FaultyPlatform::Op::Remove, decodeFileName(names[c.denied]),
                        PlatformError::fromErrno(EACCES));
    run(QString::fromUtf8(c.commandTemplate).replace(QStringLiteral("OUT"), out.path()));
    EXPECT_EQ(ui.messages, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(dir.names(), c.remaining);
    EXPECT_EQ(controls.CMDr.size(), c.linesShown);
    // A failed copy may leave nothing in the target folder, not even an empty or partial file.
    EXPECT_TRUE(out.names().isEmpty());
}

// The table sets apart cases that look alike. A missing file or a wildcard without a match gives
// the not-found message, but a missing folder on the way gives the other one. Two blanks after
// Delete make an empty word, which ends the run, while a program's arguments may be parted by
// several blanks. Each label becomes part of a test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Errors, BatchCommandStops,
                         ::testing::Values(StopCase{"copyIntoMissingFolder",
                                                    "Filecopy Sourcefiles$ OUT/missing/Destnames$",
                                                    -1,
                                                    -1,
                                                    "Drive, File, Admin Error Encountered...",
                                                    {"a", "b", "c"},
                                                    1},
                                           StopCase{"copyMissingSource",
                                                    "Filecopy Sourcefiles$ OUT/Destnames$",
                                                    0,
                                                    -1,
                                                    "Executable File Not Found...",
                                                    {"b", "c"},
                                                    1},
                                           StopCase{"deleteVanishedFile",
                                                    "Delete Sourcefiles$",
                                                    1,
                                                    -1,
                                                    "Executable File Not Found...",
                                                    {"c"},
                                                    2},
                                           StopCase{"deleteRefused",
                                                    "Delete Sourcefiles$",
                                                    -1,
                                                    1,
                                                    "Drive, File, Admin Error Encountered...",
                                                    {"b", "c"},
                                                    2},
                                           StopCase{"deleteInMissingFolder",
                                                    "Delete OUT/missing/Destnames$",
                                                    -1,
                                                    -1,
                                                    "Drive, File, Admin Error Encountered...",
                                                    {"a", "b", "c"},
                                                    1},
                                           StopCase{"wildcardWithoutMatch",
                                                    "Delete OUT/*.none",
                                                    -1,
                                                    -1,
                                                    "Executable File Not Found...",
                                                    {"a", "b", "c"},
                                                    1},
                                           StopCase{"missingWord",
                                                    "Filecopy Sourcefiles$",
                                                    -1,
                                                    -1,
                                                    "Drive, File, Admin Error Encountered...",
                                                    {"a", "b", "c"},
                                                    1},
                                           StopCase{"emptyWordFromTwoBlanks",
                                                    "Delete  Sourcefiles$",
                                                    -1,
                                                    -1,
                                                    "Executable File Not Found...",
                                                    {"a", "b", "c"},
                                                    1}),
                         [](const auto& info) { return std::string(info.param.label); });

// For the row "a" the pattern is "a.?", which takes a.1 but neither a.22 nor .a.1. For the row
// "x*" it takes "x*.1" and leaves xy.1, which an expanded star would have matched.
TEST_F(BatchCommandTest, WildcardsExpandOnlyWhereTyped) {
    files({"a", "a.1", "a.22", "b", "b.1", "x*", "xy.1", "x*.1", ".a.1"});
    show({"a", "x*"});
    // The typed "?" expands; the "*" of the name "x*" matches only itself.
    run(QStringLiteral("Delete Sourcefiles$.?"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    EXPECT_EQ(dir.names(), (QList<QByteArray>{".a.1", "a", "a.22", "b", "b.1", "x*", "xy.1"}));

    // A typed "*" in another folder: hidden files and folders stay.
    out.touch("f");
    out.touch(".hidden");
    out.makeDir("sub");
    show({"a"});
    run(QStringLiteral("Delete ") + outPath("*"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    EXPECT_EQ(out.names(), (QList<QByteArray>{".hidden", "sub"}));
}

// What a pasted command line gets wrong: "Delete /photos old/x" would delete
// "/photos", and a file named "*" would delete every file.
class HostileNames : public BatchCommandTest {
protected:
    // The file "photos" beside the folder "photos old" is what a path cut at its blank would
    // reach. The directory is changed before the test runs its command, so currentPath() and the
    // filled-in paths all contain that blank.
    void SetUp() override {
        dir.touch("photos");
        dir.makeDir("photos old");
        for (const QByteArray& name : kBystanders + kHostileNames)
            dir.touch("photos old/" + name, name);
        ASSERT_TRUE(platform.changeDirectory(QStringLiteral("photos old")));
        show(kHostileNames);
    }
};

TEST_F(HostileNames, DeleteTouchesOnlyTheNamedFiles) {
    run(QStringLiteral("Delete Sourcefiles$"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    // dir.names() shows the parent folder, so this checks that "photos" survived; the files inside
    // are checked one by one below.
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"photos", "photos old"}));
    for (const QByteArray& name : kBystanders)
        EXPECT_TRUE(dir.exists("photos old/" + name)) << name.toStdString();
    for (const QByteArray& name : kHostileNames)
        EXPECT_FALSE(dir.exists("photos old/" + name)) << name.toStdString();
}

// Each copy must hold its source's name as content, so mixed-up rows would show as well as split
// names. The names include one that is not valid UTF-8 and one equal to the placeholder, which
// must not be filled in a second time.
TEST_F(HostileNames, FilecopyKeepsEachNameWhole) {
    run(QStringLiteral("Filecopy Sourcefiles$ ") + outPath("Destnames$"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    QList<QByteArray> expected;
    for (const QByteArray& name : kHostileNames)
        expected << "new-" + name;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(out.names(), expected);
    for (const QByteArray& name : kHostileNames)
        EXPECT_EQ(out.read("new-" + name), name);
}

// For "a b.txt" the program must get exactly three arguments: the full path, "--dest=new-a b.txt"
// and "new-a b.txt". The middle one shows that a placeholder may also stand inside a word.
TEST_F(HostileNames, ProgramGetsEachPathAndNameAsOneArgument) {
    const QString program = recorder();
    // Runs of blanks separate a program's arguments.
    run(program + QStringLiteral("  Sourcefiles$ --dest=Destnames$ Destnames$"));
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
    QList<QByteArray> expected;
    for (const QByteArray& name : kHostileNames) {
        // The path is turned back into raw bytes because the script records the bytes it was
        // given, including those that are not UTF-8.
        const QByteArray path = encodeFileName(currentPath(name));
        expected << path + '\0' + "--dest=new-" + name + '\0' + "new-" + name + '\0';
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recordedRuns(expected.size()), expected);
    EXPECT_EQ(controls.CMDr.size(), kHostileNames.size());
    // The shown line keeps both typed blanks and adds no quotes, so it is text for reading and
    // cannot be split back into the arguments.
    EXPECT_EQ(controls.CMDr.first().toStdString(),
              (program + QStringLiteral("  ") + currentPath("a b.txt") +
               QStringLiteral(" --dest=new-a b.txt new-a b.txt"))
                  .toStdString());
}

TEST_F(BatchCommandTest, ProgramWithoutPlaceholderStartsOnceEvenWithNothingListed) {
    const QString program = recorder();
    files({"f1", "f2", "f3"});
    show({"f1", "f2", "f3"});
    // Three rows are listed, but without a placeholder nothing depends on a row, so one start is
    // expected and no line is shown.
    run(program + QStringLiteral(" fixed"));
    // The length is given because the constructor would otherwise stop at the NUL: five letters
    // and the NUL make 6.
    EXPECT_EQ(recordedRuns(1), QList<QByteArray>{QByteArray("fixed\0", 6)});
    EXPECT_TRUE(controls.CMDr.isEmpty());

    // A real program: touch makes its file.
    run(QStringLiteral("touch ") + outPath("touched"));
    EXPECT_TRUE(eventually([&] { return out.exists("touched"); }));

    list.AddArray(RowTexts()); // nothing listed
    run(program + QStringLiteral(" Sourcefiles$"));
    run(program + QStringLiteral(" again"));
    // "fixed" is the run from before. A third entry would mean that the template with a
    // placeholder had started although there was no row to fill it.
    EXPECT_EQ(recordedRuns(2),
              (QList<QByteArray>{QByteArray("again\0", 6), QByteArray("fixed\0", 6)}));
    EXPECT_TRUE(controls.CMDr.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
}

// With an empty name the filled-in path would be the directory itself, and rm -r would take
// everything in it. ListRefresh reads the real directory here in place of show(), so the test also
// covers which entries become rows: the subfolder does not.
TEST_F(BatchCommandTest, NoRowEverHandsOverTheDirectoryItself) {
    dir.makeDir("subdir_not_listed");
    dir.touch("subdir_not_listed/keep.txt", "keep");
    dir.touch("only_this_should_go.tmp");
    ASSERT_EQ(::symlink("nowhere", (dir.nativePath() + "/dangling").constData()), 0);
    bench.ListRefresh();
    ASSERT_EQ(bench.LastIndex(), 1); // the link is listed under its own name
    run(QStringLiteral("rm -r Sourcefiles$"));
    EXPECT_EQ(controls.CMDr,
              (QStringList{QStringLiteral("rm -r ") + currentPath("dangling"),
                           QStringLiteral("rm -r ") + currentPath("only_this_should_go.tmp")}));
    // rm runs on its own after Execute returns, so the directory is polled until only the
    // subfolder is left.
    EXPECT_TRUE(eventually([&] { return dir.names() == QList<QByteArray>{"subdir_not_listed"}; }));
    EXPECT_EQ(dir.read("subdir_not_listed/keep.txt"), "keep");

    // A row without a name is skipped by both modes.
    controls.CMDr.clear();
    files({"f1"});
    show({"", "f1"});
    const QString program = recorder();
    run(program + QStringLiteral(" Sourcefiles$"));
    EXPECT_EQ(recordedRuns(1), QList<QByteArray>{currentPath("f1").toUtf8() + '\0'});
    run(QStringLiteral("SetFileAttributes Sourcefiles$"));
    // One line comes from the program run and one from SetFileAttributes, both for f1; the
    // nameless row adds none.
    EXPECT_EQ(controls.CMDr.size(), 2);
    EXPECT_TRUE(ui.messages.isEmpty()) << messages().toStdString();
}

// A program is given a path, and that path now leads to a different folder, so it must not start.
// Delete works on the directory that was listed and so still finds the file in "moved", while the
// new file at the old path stays.
TEST_F(BatchCommandTest, APathThatNoLongerLeadsToTheListingStartsNothing) {
    dir.makeDir("listed");
    dir.touch("listed/f1", "listed");
    ASSERT_TRUE(platform.changeDirectory(QStringLiteral("listed")));
    bench.ListRefresh();
    // Another program moves the directory and puts a new one in its place.
    ASSERT_EQ(::rename((dir.nativePath() + "/listed").constData(),
                       (dir.nativePath() + "/moved").constData()),
              0);
    dir.makeDir("listed");
    dir.touch("listed/f1", "impostor");
    const QString program = recorder();
    run(program + QStringLiteral(" Sourcefiles$"));
    EXPECT_EQ(ui.messages, QStringList{kOther});
    // There is no run to wait for, so a program started by mistake gets 300 ms to leave its
    // record.
    QThread::msleep(300);
    EXPECT_TRUE(recorded().isEmpty());
    // The internal commands still reach the listed file itself.
    run(QStringLiteral("Delete Sourcefiles$"));
    EXPECT_FALSE(dir.exists("moved/f1"));
    EXPECT_EQ(dir.read("listed/f1"), "impostor");
}

// Three rows would fail in the same way, so the run must end after the first, with one message and
// one shown line. The second template has no placeholder and no row to show, but its failed start
// must be reported too.
TEST_F(BatchCommandTest, MissingProgramShowsOneMessageAndStops) {
    files({"f1", "f2", "f3"});
    show({"f1", "f2", "f3"});
    run(QStringLiteral("vellicor-no-such-program Sourcefiles$"));
    EXPECT_EQ(ui.messages, QStringList{kNotFound});
    EXPECT_EQ(controls.CMDr.size(), 1);
    run(QStringLiteral("vellicor-no-such-program"));
    EXPECT_EQ(ui.messages, (QStringList{kNotFound, kNotFound}));
}

// Records program starts instead of opening windows during the tests.
class StartRecorder : public LinuxPlatform {
public:
    // The start is noted before its outcome is decided, so failed attempts are in `starts` too.
    // ENOENT is the error for a program that does not exist, and value(0) gives an empty string
    // for an empty list.
    Status startProgram(const QStringList& argv) override {
        starts << argv;
        return installed.contains(argv.value(0)) ? Status()
                                                 : Status(PlatformError::fromErrno(ENOENT));
    }
    QStringList installed;
    QList<QStringList> starts;
};

// The second installed terminal must not appear in `starts`, because the first one has already
// started. The two names tried before it fail without a message.
TEST(CommandInterpreterTest, OpensTheFirstTerminalThatStarts) {
    StartRecorder platform;
    FileListModel list;
    RecordingUi ui;
    FakeControls controls;
    Workbench bench{platform, list, controls, ui};
    platform.installed = QStringList{QStringLiteral("konsole"), QStringLiteral("xterm")};
    bench.OpenCommandInterpreter();
    EXPECT_EQ(platform.starts, (QList<QStringList>{{QStringLiteral("x-terminal-emulator")},
                                                   {QStringLiteral("gnome-terminal")},
                                                   {QStringLiteral("konsole")}}));
    EXPECT_TRUE(ui.messages.isEmpty());

    // With nothing installed every attempt fails, and the user still gets a single message, not
    // one for each name.
    platform.installed.clear();
    bench.OpenCommandInterpreter();
    EXPECT_EQ(ui.messages, QStringList{kNotFound});
}

} // namespace
