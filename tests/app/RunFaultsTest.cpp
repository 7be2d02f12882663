// What the user sees when the platform fails a run where nothing else can
// make it fail: the identity reads a run records, the journal it writes and
// reads back.
#include "app/workbench/RenameJournal.h"
#include "platform/FileName.h"
#include "support/WorkbenchRig.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const QList<QByteArray> kRenamed = {"New_Filename_1.md", "New_Filename_2.md", "New_Filename_3.md"};

// Each test gets its own state folder: a directory made in the next test may
// get this one's number, and with it the journals this one left.
class RunFaultsTest : public ::testing::Test, protected WorkbenchRig {
protected:
    void SetUp() override {
        ASSERT_TRUE(state.isValid());
        ::setenv("XDG_STATE_HOME", QFile::encodeName(state.path()).constData(), 1);
        for (const char* name : {"a.md", "b.md", "c.md"})
            dir.touch(name, name);
        bench.ListRefresh();
    }
    void expectEveryFileUnderItsOwnName() {
        EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.md", "b.md", "c.md"}));
        for (const char* name : {"a.md", "b.md", "c.md"})
            EXPECT_EQ(dir.read(name), name);
    }

    QTemporaryDir state;
};

// The run falls back on the number the listing opened it by.
TEST_F(RunFaultsTest, ADirectoryWhoseIdentityCannotBeReadIsRenamedAndUndone) {
    platform.failOn(FaultyPlatform::Op::DirectoryIdentity, here.path(), PlatformError::other(EIO));
    bench.StartRenaming();
    EXPECT_EQ(ui.messages, QStringList());
    EXPECT_EQ(dir.names(), kRenamed);
    bench.UndoRenaming();
    EXPECT_EQ(ui.messages, QStringList());
    expectEveryFileUnderItsOwnName();
}

// Renamed without an identity, b.md could not be known again by its undo,
// which would leave it under its new name without a word.
TEST_F(RunFaultsTest, AFileWhoseIdentityCannotBeReadKeepsItsName) {
    platform.failOn(FaultyPlatform::Op::FileIdentity, QStringLiteral("b.md"),
                    PlatformError::other(EIO));
    bench.StartRenaming();
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Files that could not be read before the renaming run "
                                         "keep their names: 1 of them.")});
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"New_Filename_1.md", "New_Filename_3.md", "b.md"}));
    bench.UndoRenaming();
    expectEveryFileUnderItsOwnName();
}

// A disk that fails the journal's writes part-way: the run says it goes on
// without a journal, renames, and its undo in this session gives every name
// back. Nothing is left behind in the journal folder.
TEST_F(RunFaultsTest, AJournalThatCannotBeWrittenIsSaidAndTheRunGoesOn) {
    const QString folder = decodeFileName(journalFolder());
    const QString noJournal = QStringLiteral("The renaming run could not write its journal to ") +
                              folder + QStringLiteral(", so it could not be undone after a crash.");
    platform.failOn(FaultyPlatform::Op::PrivateWrite, folder, PlatformError::fromErrno(ENOSPC));
    bench.StartRenaming();
    EXPECT_EQ(ui.messages, QStringList{noJournal});
    EXPECT_EQ(dir.names(), kRenamed);
    for (const QByteArray& name : namesIn(journalFolder()))
        EXPECT_FALSE(name.endsWith(".tmp")) << name.constData();
    // The undo writes its own journal first, and says so too.
    bench.UndoRenaming();
    EXPECT_EQ(ui.messages, (QStringList{noJournal, noJournal}));
    expectEveryFileUnderItsOwnName();
}

// A run cut short after its last rename leaves its journal; a window started
// since enters the directory and the disk will not give the journal back.
// Nothing is undone by guess, no file moves, and the journal is kept aside
// for the user, as a damaged one is.
// A window started since the run, on the same platform and state folder.
struct Window {
    explicit Window(Platform& platform) : bench(platform, list, controls, ui) {}
    FileListModel list;
    FakeControls controls;
    RecordingUi ui;
    Workbench bench;
};

// The record of a run, finished or cut short after its last rename, that the
// disk will not give back or gives back damaged: when the directory is
// entered, or at the click on Undo Renaming after the offer.
struct ReadFault {
    const char* label;
    bool unfinished;
    bool atUndo;
    int error; // the read's; 0 for damaged bytes instead
};

class RecordReadFaults : public RunFaultsTest, public ::testing::WithParamInterface<ReadFault> {};

// No file moves either way. A read the system failed leaves the record as it
// is, and the next try undoes the run; a damaged one is set aside for good.
TEST_P(RecordReadFaults, AreSaidAndMoveNoFile) {
    const ReadFault& fault = GetParam();
    bench.StartRenaming();
    ASSERT_EQ(dir.names(), kRenamed);
    const auto identity = platform.directoryIdentity(here);
    ASSERT_TRUE(identity);
    const QByteArray finished = journalPath(*identity) + ".finished";
    const QByteArray record = fault.unfinished ? journalPath(*identity) : finished;
    if (fault.unfinished) {
        ASSERT_EQ(std::rename(finished.constData(), record.constData()), 0);
    }
    const QString recordName = QFileInfo(decodeFileName(record)).fileName();
    const auto breakRecord = [&] {
        if (fault.error != 0) {
            platform.failOn(FaultyPlatform::Op::PrivateRead, recordName,
                            PlatformError::fromErrno(fault.error));
            return;
        }
        QFile file(decodeFileName(record));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write("no journal at all\n"), 18);
    };

    Window window(platform);
    if (fault.atUndo) {
        window.bench.ListRefresh();
        ASSERT_TRUE(window.controls.undoEnabled);
        window.ui.messages.clear();
        breakRecord();
        window.bench.UndoRenaming();
    } else {
        breakRecord();
        window.bench.ListRefresh();
    }
    const QString said =
        fault.error != 0
            ? QStringLiteral("The journal of a renaming run in this directory could not be read "
                             "from ") +
                  decodeFileName(journalFolder()) + QStringLiteral(" (") +
                  QString::fromLocal8Bit(std::strerror(fault.error)) +
                  QStringLiteral("), so nothing was undone by it. It was kept, to be read again "
                                 "next time.")
            : QStringLiteral("The journal of a renaming run in this directory is damaged, so "
                             "nothing was undone by it. It was set aside as ") +
                  decodeFileName(record + ".damaged") + QStringLiteral(".");
    EXPECT_EQ(window.ui.messages, QStringList{said})
        << window.ui.messages.join(u'\n').toStdString();
    EXPECT_EQ(dir.names(), kRenamed);
    for (int i = 0; i < kRenamed.size(); ++i)
        EXPECT_EQ(dir.read(kRenamed[i]), QList<QByteArray>({"a.md", "b.md", "c.md"})[i]);
    if (fault.error == 0) {
        EXPECT_FALSE(window.controls.undoEnabled);
        EXPECT_FALSE(QFileInfo::exists(decodeFileName(record)));
        EXPECT_TRUE(QFileInfo::exists(decodeFileName(record + ".damaged")));
        return;
    }
    // Still offered where it was; otherwise offered when next entered.
    EXPECT_EQ(window.controls.undoEnabled, fault.atUndo);
    ASSERT_TRUE(QFileInfo::exists(decodeFileName(record)));
    platform.stopFailing(FaultyPlatform::Op::PrivateRead, recordName);
    if (fault.atUndo) {
        window.bench.UndoRenaming();
    } else {
        Window later(platform);
        later.bench.ListRefresh();
        ASSERT_TRUE(later.controls.undoEnabled);
        later.bench.UndoRenaming();
    }
    expectEveryFileUnderItsOwnName();
}

INSTANTIATE_TEST_SUITE_P(Records, RecordReadFaults,
                         ::testing::Values(ReadFault{"finishedAtUndo", false, true, EIO},
                                           ReadFault{"unfinishedAtUndo", true, true, EMFILE},
                                           ReadFault{"finishedOnEntering", false, false, ENOMEM},
                                           ReadFault{"unfinishedOnEntering", true, false, EIO},
                                           ReadFault{"damagedFinishedAtUndo", false, true, 0},
                                           ReadFault{"damagedUnfinishedAtUndo", true, true, 0},
                                           ReadFault{"damagedFinishedOnEntering", false, false, 0},
                                           ReadFault{"damagedUnfinishedOnEntering", true, false,
                                                     0}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
