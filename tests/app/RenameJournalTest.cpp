#include "app/workbench/RenameJournal.h"

#include "platform/LinuxPlatform.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

// New files take their birth time from the kernel's coarse clock.
void waitForTheBirthClockToPass(std::uint64_t nanoseconds) {
    const auto coarseNow = [] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return std::uint64_t(now.tv_sec) * 1'000'000'000u + std::uint64_t(now.tv_nsec);
    };
    while (coarseNow() <= nanoseconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Each test gets its own state folder, so journals never meet.
class RenameJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(state.isValid());
        ::setenv("XDG_STATE_HOME", QFile::encodeName(state.path()).constData(), 1);
        dirFd = ::open(dir.nativePath().constData(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(dirFd, 0);
        identity = *identityOf(dirFd);
    }
    void TearDown() override { ::close(dirFd); }

    FileIdentity fileFor(const QByteArray& name) { return *fileAt(dirFd, name); }
    void expectSameRecord(const RenameRecord& a, const RenameRecord& b) {
        EXPECT_EQ(a.directory, b.directory);
        EXPECT_EQ(a.identity, b.identity);
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(a.runModified, b.runModified);
        ASSERT_EQ(a.size(), b.size());
        for (std::uint32_t row = 0; row < a.size(); ++row) {
            EXPECT_EQ(a.file(row), b.file(row));
            for (NameSlot slot : {NameSlot::Current, NameSlot::Temporary, NameSlot::New})
                EXPECT_EQ(a.name(row, slot), b.name(row, slot));
        }
    }
    // A swap of two files through a temporary name, the names not UTF-8.
    RenameRecord swapRecord() {
        dir.touch("\xff\n|a", "a");
        dir.touch("b", "b");
        RenameRecord record;
        record.directory = dir.nativePath();
        record.identity = identity;
        record.runModified = FileStamp{1'700'000'000, 5};
        record.add("\xff\n|a", "tmp-1", "b", fileFor("\xff\n|a"));
        record.add("b", "", "\xff\n|a", fileFor("b"));
        record.steps = {{0, NameSlot::Current, NameSlot::Temporary},
                        {1, NameSlot::Current, NameSlot::New},
                        {0, NameSlot::Temporary, NameSlot::New}};
        return record;
    }
    QByteArray journalBytes() {
        QFile file(QFile::decodeName(journalPath(identity)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void replaceJournal(const QByteArray& bytes) {
        QFile file(QFile::decodeName(journalPath(identity)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir state;
    TempDir dir;
    int dirFd = -1;
    DirectoryIdentity identity;
};

TEST_F(RenameJournalTest, ReadsBackWhatWasWrittenAndIsGoneOnceRemoved) {
    const RenameRecord record = swapRecord();
    ASSERT_TRUE(writeJournal(record).ok());
    struct stat info;
    ASSERT_EQ(::stat(journalPath(identity).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const StoredJournal read = readJournal(identity);
    ASSERT_EQ(read.state, StoredJournal::State::Found);
    expectSameRecord(read.record, record);

    EXPECT_EQ(readJournal({identity.device, identity.inode + 1}).state, StoredJournal::State::None);
    ASSERT_TRUE(removeJournal(identity).ok());
    EXPECT_EQ(readJournal(identity).state, StoredJournal::State::None);
    EXPECT_TRUE(removeJournal(identity).ok()); // nothing left to remove is no error
}

// A run that ends as journaled keeps the journal itself as its finished
// run, in place of the one before, dated when it finished: the most recent
// runs are the ones kept.
TEST_F(RenameJournalTest, TheJournalBecomesTheFinishedRunDatedNow) {
    RenameRecord earlier = swapRecord();
    earlier.steps.pop_back();
    ASSERT_TRUE(keepFinishedRun(earlier).ok());
    const RenameRecord record = swapRecord();
    ASSERT_TRUE(writeJournal(record).ok());
    const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, journalPath(identity).constData(), hourAgo, 0), 0);

    ASSERT_TRUE(keepJournalAsFinished(identity).ok());
    EXPECT_EQ(readJournal(identity).state, StoredJournal::State::None);
    const StoredJournal finished = readFinishedRun(identity);
    ASSERT_EQ(finished.state, StoredJournal::State::Found);
    expectSameRecord(finished.record, record);
    struct stat info;
    ASSERT_EQ(::stat((journalPath(identity) + ".finished").constData(), &info), 0);
    EXPECT_GT(info.st_mtim.tv_sec, std::time(nullptr) - 60);
}

// A journal cut short while it was written (no rename had started) or
// damaged since is no run to undo, and is set aside, never to be read again.
TEST_F(RenameJournalTest, ADamagedJournalIsSetAside) {
    ASSERT_TRUE(writeJournal(swapRecord()).ok());
    const QByteArray whole = journalBytes();
    for (qsizetype size = 0; size < whole.size(); ++size) {
        replaceJournal(whole.left(size));
        EXPECT_EQ(readJournal(identity).state, StoredJournal::State::Damaged) << "cut at " << size;
    }
    replaceJournal(whole + "x");
    EXPECT_EQ(readJournal(identity).state, StoredJournal::State::Damaged);

    RenameRecord noTemporary = swapRecord();
    noTemporary.steps.push_back({1, NameSlot::New, NameSlot::Temporary});
    ASSERT_TRUE(writeJournal(noTemporary).ok());
    EXPECT_EQ(readJournal(identity).state, StoredJournal::State::Damaged);

    // Set aside twice: the second keeps the first.
    const auto first = setJournalAside(identity, "damaged");
    ASSERT_TRUE(first);
    replaceJournal(whole);
    EXPECT_EQ(readJournal(identity).state, StoredJournal::State::Found);
    const auto second = setJournalAside(identity, "damaged");
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readFileAt(*second), whole);
    EXPECT_EQ(readJournal(identity).state, StoredJournal::State::None);
}

// A directory deleted and made anew may get the old one's inode number: where
// the volume keeps birth times, its journal is known for another's.
TEST_F(RenameJournalTest, TheJournalOfAnEarlierDirectoryUnderTheSameNumberIsStale) {
    if (identity.birth == 0)
        GTEST_SKIP() << "this file system keeps no birth times";
    ASSERT_TRUE(writeJournal(swapRecord()).ok());
    DirectoryIdentity reborn = identity;
    reborn.birth += 1;
    EXPECT_EQ(readJournal(reborn).state, StoredJournal::State::Stale);
    // Known by its first bytes, not read whole: the rest cut off changes nothing.
    struct stat info;
    ASSERT_EQ(::stat(journalPath(identity).constData(), &info), 0);
    ASSERT_EQ(::truncate(journalPath(identity).constData(), info.st_size / 2), 0);
    EXPECT_EQ(readJournal(reborn).state, StoredJournal::State::Stale);
    EXPECT_EQ(readJournal(identity).state, StoredJournal::State::Damaged);
}

// One holder at a time, within a process as across processes (flock on
// separate opens), and the lock file goes with its holder, with the
// half-written journals a killed writer left.
TEST_F(RenameJournalTest, OneHolderOfADirectorysLockAtATime) {
    auto first = lockJournal(identity);
    ASSERT_TRUE(first);
    const QByteArray leftover = journalPath(identity) + ".0123456789abcdef.tmp";
    {
        QFile file(QFile::decodeName(leftover));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto second = lockJournal(identity);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, EWOULDBLOCK);
    EXPECT_TRUE(lockJournal({identity.device, identity.inode + 1}));
    FileLock held = std::move(first).value();
    held.release();
    EXPECT_EQ(::access((journalPath(identity) + ".lock").constData(), F_OK), -1);
    const auto third = lockJournal(identity);
    ASSERT_TRUE(third);
    EXPECT_EQ(::access(leftover.constData(), F_OK), -1);
}

// At start, the half-written journals of every directory whose writer is
// gone go; a live writer's, under its lock, and everything else stay.
TEST_F(RenameJournalTest, HalfWrittenJournalsOfGoneWritersGoAtStart) {
    const DirectoryIdentity live{identity.device, identity.inode + 1};
    auto held = lockJournal(live);
    ASSERT_TRUE(held);
    ASSERT_TRUE(writeJournal(swapRecord()).ok());
    const QList<QByteArray> staying = {journalPath(live) + ".00000000000000aa.tmp",
                                       journalFolder() + "/notes.tmp", journalPath(identity)};
    const QByteArray dead = journalPath(identity) + ".00000000000000bb.tmp";
    for (const QByteArray& path : staying.mid(0, 2) + QList<QByteArray>{dead}) {
        QFile file(QFile::decodeName(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    removeAbandonedJournalCopies();
    EXPECT_EQ(::access(dead.constData(), F_OK), -1);
    for (const QByteArray& path : staying)
        EXPECT_EQ(::access(path.constData(), F_OK), 0) << path.toStdString();
}

// Written again when an undo starts: a disk that fills up meanwhile must
// not cost the record of the run being undone.
TEST_F(RenameJournalTest, ARewriteThatFailsKeepsTheJournalAsItWas) {
    SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason();
    ::setenv("XDG_STATE_HOME", disk.nativePath().constData(), 1);
    const RenameRecord first = swapRecord();
    ASSERT_TRUE(writeJournal(first).ok());
    const QByteArray before = journalBytes();
    ASSERT_FALSE(before.isEmpty());
    disk.fill();

    // Longer than the room the old journal holds, so a write in its place
    // would fail half-way too.
    RenameRecord longer = first;
    dir.touch("c");
    longer.add(QByteArray(8000, 'c'), "", QByteArray(8000, 'n'), fileFor("c"));
    const Status written = writeJournal(longer);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().code, ENOSPC);
    EXPECT_EQ(journalBytes(), before);
    EXPECT_EQ(namesIn(journalFolder()),
              QList<QByteArray>{journalPath(identity).mid(journalFolder().size() + 1)});
    const StoredJournal read = readJournal(identity);
    ASSERT_EQ(read.state, StoredJournal::State::Found);
    expectSameRecord(read.record, first);
}

TEST_F(RenameJournalTest, LocatesEachFileByItsIdentity) {
    RenameRecord record = swapRecord();
    dir.touch("c", "c");
    dir.touch("d", "d");
    record.add("c", "", "c2", fileFor("c"));
    record.add("d", "", "d2", fileFor("d"));
    // The swap got as far as its temporary name; c was renamed; d was
    // renamed, and then another file took its new name.
    ASSERT_EQ(::rename("\xff\n|a", "tmp-1"), 0);
    ASSERT_EQ(::rename("c", "c2"), 0);
    ASSERT_EQ(::rename("d", "d-elsewhere"), 0);
    dir.touch("d2", "not d");
    const FileSlots where = locateFiles(systemPlatform(), dir.handle(), record);
    EXPECT_EQ(where,
              (FileSlots{NameSlot::Temporary, NameSlot::Current, NameSlot::New, std::nullopt}));
    EXPECT_EQ(countAt(where, NameSlot::New), 1u);
}

// Inode numbers come back at once for the next new file: where the file
// system keeps birth times, a file born again under a renamed file's inode
// number is not that file.
TEST_F(RenameJournalTest, AFileBornUnderAFreedInodeIsAnother) {
    dir.touch("e", "e");
    RenameRecord record;
    record.add("e", "", "e2", fileFor("e"));
    if (record.file(0).birth == 0)
        GTEST_SKIP() << "this file system keeps no birth times";
    ASSERT_EQ(::rename("e", "e2"), 0);
    EXPECT_EQ(locateFiles(systemPlatform(), dir.handle(), record), (FileSlots{NameSlot::New}));
    ASSERT_EQ(::unlink("e2"), 0);
    // A file made within the same tick of the birth clock as "e" would share
    // its birth time, and nothing could tell the two apart.
    waitForTheBirthClockToPass(record.file(0).birth);
    dir.touch("e2", "not e");
    EXPECT_EQ(locateFiles(systemPlatform(), dir.handle(), record), (FileSlots{std::nullopt}));
}

struct IdentityCase {
    const char* label;
    FileIdentity seen;
    bool byNumber;
    bool expected;
};

class RowFile : public ::testing::TestWithParam<IdentityCase> {};

// A file recorded as inode 7, born at 100, 5 bytes, modified at 1000 s; the
// run gives its files the modified time 2000 s.
TEST_P(RowFile, IsTheRowsFileOnlyWhenEverythingKeptAgrees) {
    RenameRecord record;
    record.add("a", "", "b", FileIdentity{7, 100, 5, {1000, 0}});
    record.runModified = FileStamp{2000, 0};
    EXPECT_EQ(record.isRowFile(0, GetParam().seen, GetParam().byNumber), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowFile,
    ::testing::Values(IdentityCase{"same", {7, 100, 5, {1000, 0}}, true, true},
                      IdentityCase{"datedByTheRun", {7, 100, 5, {2000, 0}}, true, true},
                      IdentityCase{"noBirthKept", {7, 0, 5, {1000, 0}}, true, true},
                      IdentityCase{"otherInode", {8, 100, 5, {1000, 0}}, true, false},
                      IdentityCase{"bornAgain", {7, 101, 5, {1000, 0}}, true, false},
                      IdentityCase{"reusedNumberOtherSize", {7, 0, 6, {1000, 0}}, true, false},
                      IdentityCase{"reusedNumberOtherTime", {7, 0, 5, {1000, 1}}, true, false},
                      IdentityCase{"byNameOnly", {9, 0, 5, {1000, 0}}, false, true},
                      IdentityCase{"byNameOtherSize", {9, 0, 4, {1000, 0}}, false, false},
                      IdentityCase{"byNameTimeAsFatKeepsIt", {9, 0, 5, {999, 0}}, false, true},
                      IdentityCase{"byNameOtherTime", {9, 0, 5, {1003, 0}}, false, false},
                      IdentityCase{"byNameDatedByTheRun", {9, 0, 5, {2001, 0}}, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

struct FolderCase {
    const char* label;
    const char* stateHome; // nullptr: unset
    const char* home;
    const char* expected;
};

class JournalFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(JournalFolder, FollowsTheStateHome) {
    const FolderCase& c = GetParam();
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    if (c.stateHome)
        ::setenv("XDG_STATE_HOME", c.stateHome, 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(journalFolder(), QByteArray(c.expected));
    ::setenv("XDG_STATE_HOME", savedState.constData(), 1);
    ::setenv("HOME", savedHome.constData(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Places, JournalFolder,
    ::testing::Values(FolderCase{"stateHome", "/s", "/h", "/s/vellicor"},
                      FolderCase{"unset", nullptr, "/h", "/h/.local/state/vellicor"},
                      FolderCase{"empty", "", "/h", "/h/.local/state/vellicor"},
                      FolderCase{"relative", "state", "/h", "/h/.local/state/vellicor"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
