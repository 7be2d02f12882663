// Undo Renaming after a restart: one window renames and is closed, another
// opened later on the same state folder (XDG_STATE_HOME, as the program
// would find it) undoes the run, on real directories.
#include "app/workbench/RenameJournal.h"
#include "filetimes/DateText.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/WorkbenchRig.h"

#include <QDir>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

// One window of the program, over whatever directory is current.
struct Session {
    FaultyPlatform platform;
    FileListModel list;
    RecordingUi ui;
    FakeControls controls;
    Workbench bench{platform, list, controls, ui};
};

class UndoAfterRestart : public ::testing::Test {
protected:
    // Files a.txt .. e.txt, each holding its own name.
    void makeFiles() {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
            dir.touch(name, name);
    }
    // Lists the directory in a new window and gives every file but those
    // kept "x" before its name, with the window's other choices as choose
    // makes them, then closes the window.
    void renameInAWindowThenClose(const std::function<void(FakeControls&)>& choose = {},
                                  const QStringList& kept = {}) {
        Session first;
        if (choose)
            choose(first.controls);
        first.bench.ListRefresh();
        for (std::int32_t p = 0; p <= first.bench.LastIndex(); ++p) {
            const QString name = *first.list.SourceName(p);
            first.list.DesChange(p, kept.contains(name) ? name : QStringLiteral("x") + name);
        }
        first.bench.StartRenaming();
        ASSERT_TRUE(first.ui.messages.isEmpty()) << first.ui.messages.join(u'\n').toStdString();
    }
    // Each name in the directory with what its file holds.
    QMap<QByteArray, QByteArray> contents() const {
        QMap<QByteArray, QByteArray> byName;
        for (const QByteArray& name : dir.names())
            byName[name] = dir.read(name);
        return byName;
    }
    static QMap<QByteArray, QByteArray>
    eachHoldingItsName(std::initializer_list<const char*> names) {
        QMap<QByteArray, QByteArray> byName;
        for (const char* name : names)
            byName[name] = name;
        return byName;
    }

    TempDir dir;
};

TEST_F(UndoAfterRestart, ANewWindowUndoesTheLastRunWithoutAWord) {
    makeFiles();
    renameInAWindowThenClose();
    ASSERT_TRUE(dir.exists("xa.txt"));

    Session later;
    later.bench.ListRefresh();
    EXPECT_TRUE(later.controls.undoEnabled);
    EXPECT_TRUE(later.ui.messages.isEmpty());
    later.bench.UndoRenaming();
    EXPECT_EQ(contents(), eachHoldingItsName({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
    EXPECT_TRUE(later.ui.messages.isEmpty());

    // The undo took the record with it: nothing is offered any more.
    Session third;
    third.bench.ListRefresh();
    EXPECT_FALSE(third.controls.undoEnabled);
}

// The run's attributes, permission bits and dates go back with the names,
// on the files it renamed and on one it only changed; a file edited since
// keeps its new modified date, and gets the rest back.
TEST_F(UndoAfterRestart, TheWholeRunComesBack) {
    makeFiles();
    LinuxPlatform platform;
    const DirHandle here = dir.handle();
    ASSERT_TRUE(
        platform.setAttributes(here, "c.txt", FileAttribute::ReadOnly | FileAttribute::Archive));
    for (const QByteArray& name : dir.names())
        dir.setModified(name, 1'500'000'000); // July 2017
    std::map<QString, FileLook> before;
    for (const QByteArray& name : dir.names())
        before[QString::fromUtf8(name)] = *platform.fileLook(here, name);

    renameInAWindowThenClose(
        [](FakeControls& controls) {
            controls.hidden = true;
            controls.date2 = generalDateText(dateTimeValue({2020, 2, 3, 4, 5, 6}));
        },
        {QStringLiteral("e.txt")});
    for (const char* name : {"xa.txt", "xc.txt", "e.txt"}) {
        EXPECT_EQ(*platform.attributes(here, name), FileAttribute::Hidden) << name;
        EXPECT_NE(platform.fileLook(here, name)->modified,
                  before[QStringLiteral("a.txt")].modified);
    }

    Session later;
    later.bench.ListRefresh();
    ASSERT_TRUE(later.controls.undoEnabled);
    writeFileAt("xb.txt", "edited");
    const FileStamp edited = platform.fileLook(here, "xb.txt")->modified;
    later.bench.UndoRenaming();
    EXPECT_TRUE(later.ui.messages.isEmpty()) << later.ui.messages.join(u'\n').toStdString();

    ASSERT_EQ(dir.names(), (QList<QByteArray>{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
    for (const auto& [name, look] : before) {
        const FileLook now = *platform.fileLook(here, FileName::fromText(name));
        EXPECT_EQ(now.mode, look.mode) << name.toStdString();
        EXPECT_EQ(now.dosAttrib, look.dosAttrib) << name.toStdString();
        EXPECT_EQ(now.modified, name == QStringLiteral("b.txt") ? edited : look.modified)
            << name.toStdString();
    }
    EXPECT_EQ(*platform.attributes(here, "c.txt"),
              FileAttribute::ReadOnly | FileAttribute::Archive);
}

// Replaced after the offer (saved over by another program, say): the new
// file keeps its name; every other file of the run goes back.
TEST_F(UndoAfterRestart, AFileReplacedSinceIsLeftAlone) {
    makeFiles();
    renameInAWindowThenClose();
    Session later;
    later.bench.ListRefresh();
    ASSERT_TRUE(later.controls.undoEnabled);
    ASSERT_EQ(::unlink("xc.txt"), 0);
    dir.touch("xc.txt", "new");

    later.bench.UndoRenaming();
    QMap<QByteArray, QByteArray> expected =
        eachHoldingItsName({"a.txt", "b.txt", "d.txt", "e.txt"});
    expected["xc.txt"] = "new";
    EXPECT_EQ(contents(), expected);
}

// A file of the run moved or gone before the window opens: the user has
// carried on since, and half an undo is offered nowhere.
TEST_F(UndoAfterRestart, NoUndoOnceAFileOfTheRunHasMoved) {
    makeFiles();
    renameInAWindowThenClose();
    ASSERT_EQ(::rename("xb.txt", "kept.txt"), 0);
    Session later;
    later.bench.ListRefresh();
    EXPECT_FALSE(later.controls.undoEnabled);
    EXPECT_TRUE(later.ui.messages.isEmpty());
}

// Coming back to a directory offers its last run again, and a run elsewhere
// in between does not take that away: each directory keeps its own.
TEST_F(UndoAfterRestart, EachDirectoryKeepsItsLastRun) {
    makeFiles();
    renameInAWindowThenClose();
    const QByteArray here = dir.nativePath();
    {
        TempDir elsewhere;
        elsewhere.touch("f.txt", "f.txt");
        renameInAWindowThenClose();
        ASSERT_TRUE(elsewhere.exists("xf.txt"));
    }
    ASSERT_EQ(::chdir(here.constData()), 0);
    Session later;
    later.bench.ListRefresh();
    ASSERT_TRUE(later.controls.undoEnabled);
    later.bench.UndoRenaming();
    EXPECT_EQ(contents(), eachHoldingItsName({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
}

// The state folder keeps the 50 most recent runs: the oldest goes first.
TEST_F(UndoAfterRestart, TheStateFolderKeepsTheFiftyMostRecentRuns) {
    makeFiles();
    renameInAWindowThenClose();
    const QByteArray here = dir.nativePath();
    // An hour ago: runs in a row can share one tick of the file times.
    struct stat info;
    ASSERT_EQ(::stat(".", &info), 0);
    const QByteArray record =
        journalPath({std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)}) + ".finished";
    const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, record.constData(), hourAgo, 0), 0);
    std::vector<std::unique_ptr<TempDir>> others; // kept, so no number is handed out again
    for (int i = 0; i < 50; ++i) {
        others.push_back(std::make_unique<TempDir>());
        others.back()->touch("f.txt", "f.txt");
        renameInAWindowThenClose();
    }
    const QStringList finished =
        QDir(QFile::decodeName(journalFolder()))
            .entryList({QStringLiteral("*.journal.finished")}, QDir::Files);
    EXPECT_EQ(finished.size(), 50);

    ASSERT_EQ(::chdir(here.constData()), 0);
    Session later;
    later.bench.ListRefresh();
    EXPECT_FALSE(later.controls.undoEnabled);
    ASSERT_EQ(::chdir(others.back()->nativePath().constData()), 0);
    Session latest;
    latest.bench.ListRefresh();
    EXPECT_TRUE(latest.controls.undoEnabled);
    ASSERT_EQ(::chdir(here.constData()), 0);
}

} // namespace
