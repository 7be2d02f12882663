// What the user sees when the platform fails a run where nothing else can
// make it fail: the identity reads a run records, the journal it writes and
// reads back.
#include "app/workbench/RenameJournal.h"
#include "platform/FileName.h"
#include "support/WorkbenchRig.h"

#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const QList<QByteArray> kRenamed = {"New_Filename_1.md", "New_Filename_2.md", "New_Filename_3.md"};

class RunFaultsTest : public ::testing::Test, protected WorkbenchRig {
protected:
    void SetUp() override {
        for (const char* name : {"a.md", "b.md", "c.md"})
            dir.touch(name, name);
        bench.ListRefresh();
    }
    void expectEveryFileUnderItsOwnName() {
        EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.md", "b.md", "c.md"}));
        for (const char* name : {"a.md", "b.md", "c.md"})
            EXPECT_EQ(dir.read(name), name);
    }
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
TEST_F(RunFaultsTest, AJournalThatCannotBeReadMovesNoFile) {
    bench.StartRenaming();
    ASSERT_EQ(dir.names(), kRenamed);
    const auto identity = platform.directoryIdentity(here);
    ASSERT_TRUE(identity);
    // The record the run kept as finished, back under the journal's name.
    const QByteArray journal = journalPath(*identity);
    ASSERT_EQ(std::rename((journal + ".finished").constData(), journal.constData()), 0);
    platform.failOn(FaultyPlatform::Op::PrivateRead, QFileInfo(decodeFileName(journal)).fileName(),
                    PlatformError::other(EIO));
    FileListModel restartedList;
    FakeControls restartedControls;
    RecordingUi restartedUi;
    Workbench restarted(platform, restartedList, restartedControls, restartedUi);
    restarted.ListRefresh();
    EXPECT_EQ(restartedUi.messages,
              QStringList{QStringLiteral("The journal of a renaming run in this directory is "
                                         "damaged, so nothing was undone by it. It was set aside "
                                         "as ") +
                          decodeFileName(journal) + QStringLiteral(".damaged.")});
    EXPECT_FALSE(restartedControls.undoEnabled);
    EXPECT_EQ(dir.names(), kRenamed);
    for (int i = 0; i < kRenamed.size(); ++i)
        EXPECT_EQ(dir.read(kRenamed[i]), QList<QByteArray>({"a.md", "b.md", "c.md"})[i]);
    EXPECT_TRUE(QFileInfo::exists(decodeFileName(journal + ".damaged")));
}

} // namespace
