// A run killed half way, then found again by a new workbench: the count it
// reports, and an undo that gives every file its former name.
#include "app/workbench/RenameJournal.h"
#include "app/workbench/Workbench.h"
#include "platform/LinuxPlatform.h"
#include "platform/UniqueFd.h"
#include "support/FakeControls.h"
#include "support/FatVolume.h"
#include "support/RecordingUi.h"
#include "support/SmallInodeExt4.h"
#include "support/WorkbenchRig.h"

#include <QLocale>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char kStopped[] = "run stopped here\n";

QByteArray fileName(const char* stem, int i) {
    return stem + QByteArray::number(i).rightJustified(5, '0') + ".md";
}

// In the child: a run that stops for good when its progress caption reaches
// stopAt files, after saying so on its output, so the parent can kill it there.
class StoppingControls : public FakeControls {
public:
    explicit StoppingControls(int stopAt) : stopAt_(stopAt) {}
    void setRenameCaption(const QString& caption) override {
        const QString count = caption.section(QLatin1Char('\n'), 0, 0);
        if (QLocale::system().toInt(count) < stopAt_)
            return;
        (void)::write(STDOUT_FILENO, kStopped, sizeof kStopped - 1);
        for (;;)
            ::pause();
    }

private:
    int stopAt_;
};

// Started by the parent test only (it sets the variables); skipped otherwise.
TEST(UnfinishedRunChild, RenamesUntilStopped) {
    const char* directory = std::getenv("VELLICOR_TEST_CHILD_DIR");
    const char* mode = std::getenv("VELLICOR_TEST_CHILD_MODE");
    const char* stopAt = std::getenv("VELLICOR_TEST_CHILD_STOP_AT");
    if (!directory || !mode || !stopAt)
        GTEST_SKIP() << "runs as the child of UnfinishedRun tests";
    ASSERT_EQ(::chdir(directory), 0);
    LinuxPlatform platform;
    FileListModel list;
    StoppingControls controls(std::atoi(stopAt));
    RecordingUi ui;
    Workbench bench(platform, list, controls, ui);
    bench.ListRefresh();
    const std::int32_t count = bench.LastIndex() + 1;
    for (std::int32_t p = 0; p < count; ++p) {
        const QString source = *list.SourceName(p);
        // "shift": every file takes the next row's name, one long cycle;
        // "upper": every file its name in capitals; "rename": every file a
        // name of its own.
        const QByteArrayView kind(mode);
        list.DesChange(p, kind == "shift"   ? *list.SourceName((p + 1) % count)
                          : kind == "upper" ? source.toUpper()
                                            : QStringLiteral("g") + source);
    }
    bench.StartRenaming();
    ADD_FAILURE() << "the run was to stop before its end";
}

class UnfinishedRun : public ::testing::Test, protected WorkbenchRig {
protected:
    void makeFiles(const char* stem, int count) {
        for (int i = 0; i < count; ++i)
            dir.touch(fileName(stem, i), fileName(stem, i));
    }
    QMap<QByteArray, QByteArray> contents() const {
        QMap<QByteArray, QByteArray> byName;
        for (const QByteArray& name : dir.names())
            byName[name] = dir.read(name);
        return byName;
    }
    // Runs the child on a directory (this one unless said) until it stops,
    // then kills it.
    void runChildAndKill(const char* mode, int stopAt, QByteArray where = {}) {
        const pid_t child = runChildUntilStopped(mode, stopAt, where);
        ASSERT_GT(child, 0);
        killChild(child);
    }
    void killChild(pid_t child) {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // The child, stopped mid-run; 0 when it did not get there.
    pid_t runChildUntilStopped(const char* mode, int stopAt, QByteArray where = {}) {
        if (where.isEmpty())
            where = dir.nativePath();
        int out[2];
        if (::pipe(out) != 0) {
            ADD_FAILURE() << "no pipe";
            return 0;
        }
        std::vector<QByteArray> env = {"VELLICOR_TEST_CHILD_DIR=" + where,
                                       QByteArray("VELLICOR_TEST_CHILD_MODE=") + mode,
                                       "VELLICOR_TEST_CHILD_STOP_AT=" + QByteArray::number(stopAt),
                                       "VELLICOR_TEST_STATE_HOME=" + qgetenv("XDG_STATE_HOME")};
        std::vector<char*> envp;
        for (QByteArray& entry : env)
            envp.push_back(entry.data());
        for (char** entry = environ; *entry; ++entry)
            envp.push_back(*entry);
        envp.push_back(nullptr);
        char self[] = "/proc/self/exe";
        char filter[] = "--gtest_filter=UnfinishedRunChild.*";
        char* argv[] = {self, filter, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t child = 0;
        if (::posix_spawn(&child, self, &actions, nullptr, argv, envp.data()) != 0) {
            ADD_FAILURE() << "the child did not start";
            return 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        QByteArray said;
        char buffer[4096];
        ssize_t got = 0;
        while (!said.contains(kStopped) && (got = ::read(out[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, got);
        ::close(out[0]);
        if (!said.contains(kStopped)) {
            ADD_FAILURE() << said.toStdString();
            killChild(child);
            return 0;
        }
        return child;
    }
    bool journalLeft() {
        struct stat info;
        if (::stat(".", &info) != 0)
            return false;
        return ::access(journalPath({std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)})
                            .constData(),
                        F_OK) == 0;
    }
    // A file the "rename" child renamed (its new name is "g" and its old one).
    QByteArray renamedOne() const {
        for (const QByteArray& name : dir.names()) {
            if (name.startsWith('g'))
                return name;
        }
        return {};
    }
    QString countText(std::size_t count) { return QLocale::system().toString(qulonglong(count)); }
};

TEST_F(UnfinishedRun, AKilledShiftIsFoundAndUndone) {
    const int count = 20'000;
    makeFiles("f", count);
    const QMap<QByteArray, QByteArray> before = contents();
    runChildAndKill("shift", 6'000);

    // Under the listed names: files that took their new name, and one name
    // left free as the cycle goes round; its first file is parked under a
    // temporary name.
    const QMap<QByteArray, QByteArray> after = contents();
    std::size_t renamed = 0, parked = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.contains(it.key()))
            renamed += it.value() != it.key();
        else
            parked += it.key().startsWith(".vellicor-");
    }
    EXPECT_GT(renamed, 5'000u);
    EXPECT_LT(renamed, std::size_t(count));
    EXPECT_EQ(parked, 1u);
    EXPECT_EQ(after.size(), before.size());

    bench.ListRefresh();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(countText(renamed) + QStringLiteral(" of ") +
                                        countText(std::size_t(count))))
        << ui.messages[0].toStdString();
    EXPECT_TRUE(controls.undoEnabled);
    bench.ListRefresh(); // the same directory again: said once
    EXPECT_EQ(ui.messages.size(), 1);

    bench.UndoRenaming();
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(journalLeft());
    EXPECT_FALSE(controls.undoEnabled);
}

TEST_F(UnfinishedRun, AFileReplacedSinceIsLeftAlone) {
    makeFiles("f", 100);
    const QMap<QByteArray, QByteArray> before = contents();
    runChildAndKill("rename", 20); // 21 files in
    // Another program put a file of its own in the place of a renamed one
    // (made beside it, so it has another inode, then moved over it).
    const QByteArray replaced = renamedOne();
    ASSERT_FALSE(replaced.isEmpty());
    dir.touch("replacement", "someone else's");
    ASSERT_EQ(::rename("replacement", replaced.constData()), 0);

    bench.ListRefresh();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("20 of 100")))
        << ui.messages[0].toStdString();
    bench.UndoRenaming();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1],
              QStringLiteral("Undo Renaming gave 20 files their former names again. 1 file of "
                             "the run was left alone: another file has taken its place since, "
                             "or it was removed."));
    QMap<QByteArray, QByteArray> expected = before;
    expected.remove(replaced.mid(1));
    expected[replaced] = "someone else's";
    EXPECT_EQ(contents(), expected);
    EXPECT_FALSE(journalLeft());
}

// A cycle of three cut short after its park and one rename ("a" parked, "c"
// renamed to "a"), then c's file replaced by another program's. The parked
// file can go neither back to "a" nor on to "b": it stays hidden, and both
// messages say exactly that instead of promising every former name.
TEST_F(UnfinishedRun, WhatARecoveryCannotFinishIsSaidByName) {
    for (const char* name : {"a", "b", "c"})
        dir.touch(name, name);
    const QByteArray parked = ".vellicor-00000000000000aa";
    RenameRecord record;
    record.directory = dir.nativePath();
    record.identity = *identityOf(here.fd());
    record.add("a", parked, "b", *fileAt(here.fd(), "a"));
    record.add("b", "", "c", *fileAt(here.fd(), "b"));
    record.add("c", "", "a", *fileAt(here.fd(), "c"));
    record.steps = {{0, NameSlot::Current, NameSlot::Temporary},
                    {2, NameSlot::Current, NameSlot::New},
                    {1, NameSlot::Current, NameSlot::New},
                    {0, NameSlot::Temporary, NameSlot::New}};
    ASSERT_TRUE(writeJournal(record).ok());
    ASSERT_EQ(::rename("a", parked.constData()), 0);
    ASSERT_EQ(::rename("c", "a"), 0);
    dir.touch("replacement", "someone else's");
    ASSERT_EQ(::rename("replacement", "a"), 0);
    const QMap<QByteArray, QByteArray> left = contents();

    bench.ListRefresh();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("A renaming run in this directory did not finish: 0 of 3 files "
                             "carry their new names, 1 file waits under a temporary name, and 1 "
                             "file is no longer there (replaced or removed since) and stays as "
                             "it is. Undo Renaming gives the run's files their former names "
                             "again where those names are free."));
    bench.UndoRenaming();
    EXPECT_EQ(contents(), left);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1],
              QStringLiteral("Undo Renaming gave 0 files their former names again. 1 file of "
                             "the run was left alone: another file has taken its place since, "
                             "or it was removed. 1 file stays under a temporary name, as the "
                             "name it should have is taken: .vellicor-00000000000000aa (was "
                             "a)."));
    // Kept: the only record of the hidden file's names.
    EXPECT_TRUE(journalLeft());
}

// Where no birth times are kept, a directory deleted and made again gets the
// old one's number, and its new files the old files' numbers. A journal of
// the old one whose files look just like the new ones (sizes, times, names)
// is still not taken for it: nothing is offered, no fresh file is renamed.
TEST_F(UnfinishedRun, ADirectoryMadeAgainUnderAnOldNumberIsNotTheJournals) {
    SmallInodeExt4 volume;
    if (!volume.skipReason.isEmpty())
        GTEST_SKIP() << volume.skipReason.toStdString();
    const QByteArray folder = QFile::encodeName(volume.mountPoint) + "/d";
    const auto fill = [&](const char* stem) {
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(QFile(QFile::decodeName(folder + '/' + fileName(stem, i)))
                          .open(QIODevice::WriteOnly),
                      true);
    };
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    fill("f");
    RenameRecord record;
    {
        const UniqueFd old(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        record.directory = folder;
        record.identity = *identityOf(old.get());
        ASSERT_EQ(record.identity.birth, 0u);
        for (int i = 0; i < 20; ++i) {
            const QByteArray from = fileName("f", i), to = fileName("g", i);
            record.add(from, "", to, *fileAt(old.get(), from));
            record.steps.push_back({std::uint32_t(i), NameSlot::Current, NameSlot::New});
            ASSERT_EQ(::renameat(old.get(), from.constData(), old.get(), to.constData()), 0);
        }
        ASSERT_TRUE(writeJournal(record).ok());
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(::unlinkat(old.get(), fileName("g", i).constData(), 0), 0);
    }
    ASSERT_EQ(::rmdir(folder.constData()), 0);
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    fill("g");
    const UniqueFd made(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(identityOf(made.get())->inode, record.identity.inode) << "the number was not reused";
    for (int i = 0; i < 20; ++i) {
        const FileStamp was = record.file(std::uint32_t(i)).modified;
        const struct timespec times[2] = {{was.seconds, was.nanoseconds},
                                          {was.seconds, was.nanoseconds}};
        ASSERT_EQ(::utimensat(made.get(), fileName("g", i).constData(), times, 0), 0);
    }
    const QList<QByteArray> fresh = namesIn(folder);

    ASSERT_EQ(::chdir(folder.constData()), 0);
    bench.ListRefresh();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
    EXPECT_FALSE(controls.undoEnabled);
    bench.UndoRenaming();
    EXPECT_EQ(namesIn(folder), fresh);
    ASSERT_EQ(::chdir(dir.nativePath().constData()), 0);
}

const QString kAnotherWindow = QStringLiteral("another Vellicor window is renaming in this folder");

// A second program on the directory while a run goes on there: it offers no
// undo of the live run and refuses to rename; once the run's process is
// killed, its journal is offered.
TEST_F(UnfinishedRun, ASecondProcessWaitsForTheRunAndRecoversItOnceKilled) {
    makeFiles("f", 100);
    const QMap<QByteArray, QByteArray> before = contents();
    const pid_t child = runChildUntilStopped("rename", 40);
    ASSERT_GT(child, 0);
    const QMap<QByteArray, QByteArray> midRun = contents();

    bench.ListRefresh();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
    EXPECT_FALSE(controls.undoEnabled);
    bench.StartRenaming();
    EXPECT_EQ(ui.messages, QStringList{kAnotherWindow});
    EXPECT_EQ(contents(), midRun);
    ASSERT_TRUE(journalLeft());

    killChild(child);
    bench.ListRefresh();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].contains(QStringLiteral("41 of 100")))
        << ui.messages[1].toStdString();
    bench.UndoRenaming();
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(journalLeft());
}

// Two windows of one program are two holders too.
TEST_F(UnfinishedRun, TwoWindowsOfOneProcessTakeTurns) {
    using namespace std::chrono_literals;
    makeFiles("f", 60);
    std::chrono::steady_clock::time_point now{};
    clock = [&] { return now += 20ms; };
    FileListModel otherList;
    FakeControls otherControls;
    RecordingUi otherUi;
    WorkbenchOptions sameClock;
    sameClock.run.clock = clock;
    Workbench other(platform, otherList, otherControls, otherUi, sameClock);

    // Every listed file gets "g" before its name.
    const auto prefixAll = [](Workbench& window, FileListModel& names) {
        for (std::int32_t p = 0; p <= window.LastIndex(); ++p)
            names.DesChange(p, QStringLiteral("g") + *names.SourceName(p));
    };
    bench.ListRefresh();
    prefixAll(bench, list);
    ui.duringEvents = [&](int eventRun) {
        if (eventRun == 2) {
            other.ListRefresh();
            other.StartRenaming();
        }
    };
    bench.StartRenaming();
    ui.duringEvents = nullptr;
    EXPECT_EQ(otherUi.messages, QStringList{kAnotherWindow});
    EXPECT_FALSE(otherControls.undoEnabled);
    EXPECT_FALSE(journalLeft());
    const QMap<QByteArray, QByteArray> renamed = contents();
    for (auto it = renamed.cbegin(); it != renamed.cend(); ++it)
        EXPECT_EQ(it.key(), "g" + it.value());

    // And the other way round: the first window's undo waits for the other's run.
    ASSERT_TRUE(controls.undoEnabled);
    other.ListRefresh();
    EXPECT_EQ(otherUi.messages.size(), 1); // the run had finished: nothing to offer
    prefixAll(other, otherList);
    otherUi.duringEvents = [&](int eventRun) {
        if (eventRun == 2)
            bench.UndoRenaming();
    };
    other.StartRenaming();
    EXPECT_EQ(ui.messages, QStringList{kAnotherWindow});
    EXPECT_TRUE(controls.undoEnabled);
    for (const QByteArray& name : dir.names())
        EXPECT_TRUE(name.startsWith("gg")) << name.toStdString();
}

// A journal with nothing left to undo is no news: it goes without a word.
TEST_F(UnfinishedRun, AJournalWithNothingToUndoGoesSilently) {
    makeFiles("f", 30);
    runChildAndKill("rename", 0); // 1 file in
    ASSERT_TRUE(journalLeft());
    const QByteArray renamed = renamedOne(); // which the user renames back by hand
    ASSERT_EQ(::rename(renamed.constData(), renamed.mid(1).constData()), 0);
    bench.ListRefresh();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(controls.undoEnabled);
    EXPECT_FALSE(journalLeft());
}

// FAT sticks number their files anew at each mount, so a journal's numbers
// may name other files there: nothing is undone by them.
// A FAT stick through FUSE, made current, with files f00000.md... of one
// size, made within moments (FAT keeps times to two seconds), each holding
// its own name.
class UnfinishedRunOnFat : public UnfinishedRun {
protected:
    void SetUp() override {
        if (!volume.skipReason.isEmpty())
            GTEST_SKIP() << volume.skipReason.toStdString();
        ASSERT_EQ(::chdir(stick.constData()), 0);
        for (int i = 0; i < 40; ++i) {
            QFile file(QFile::decodeName(stick + '/' + fileName("f", i)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(fileName("f", i));
        }
    }
    void TearDown() override { (void)::chdir(dir.nativePath().constData()); }
    QMap<QByteArray, QByteArray> onStick() const {
        QMap<QByteArray, QByteArray> byName;
        for (const QByteArray& name : namesIn(stick))
            byName[name] = readFileAt(stick + '/' + name);
        return byName;
    }

    FatVolume volume;
    const QByteArray stick = QFile::encodeName(volume.mountPoint);
};

// FAT sticks number their files anew at each mount, so a journal's numbers
// may name other files there; files alike in size and date, taking each
// other's names, cannot be told apart by name either. Nothing is undone by
// guess, and the journal is set aside, so the words do not come back.
TEST_F(UnfinishedRunOnFat, FilesThatCannotBeToldApartAreNamedAndLeftAlone) {
    runChildAndKill("shift", 10, stick);
    const QMap<QByteArray, QByteArray> before = onStick();

    bench.ListRefresh();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("nothing was undone")))
        << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[0].contains(
        QStringLiteral("could not be told from one another: f00000.md (to be f00001.md), ")))
        << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral(".journal.unresolved.")))
        << ui.messages[0].toStdString();
    EXPECT_FALSE(controls.undoEnabled);
    bench.UndoRenaming();
    EXPECT_EQ(onStick(), before);
    EXPECT_FALSE(journalLeft());
}

// Killed between the two halves of a change of letter case: the file is
// under the temporary name the journal gave it before, and is found by name,
// as are the files before it under their new names, and put back.
TEST_F(UnfinishedRunOnFat, ACaseChangeCutShortIsFoundByNameAndUndone) {
    const QMap<QByteArray, QByteArray> before = onStick();
    runChildAndKill("upper", 20, stick);
    const UniqueFd stickFd(::open(stick.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const StoredJournal stored = readJournal(*identityOf(stickFd.get()));
    ASSERT_EQ(stored.state, StoredJournal::State::Found);
    // The next row, half done: under its journaled temporary name. (The
    // volume finds f00000.md under F00000.MD too: the listing tells.)
    const QList<QByteArray> listed = namesIn(stick);
    std::uint32_t next = 0;
    while (next < stored.record.size() &&
           !listed.contains(stored.record.name(next, NameSlot::Current).toByteArray()))
        ++next;
    ASSERT_LT(next, stored.record.size());
    const QByteArray parked = stored.record.name(next, NameSlot::Temporary).toByteArray();
    ASSERT_FALSE(parked.isEmpty());
    ASSERT_EQ(::rename(stored.record.name(next, NameSlot::Current).toByteArray().constData(),
                       parked.constData()),
              0);

    bench.ListRefresh();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(
        QStringLiteral(": 21 of 40 files carry their new names, 1 file waits under a temporary "
                       "name.")))
        << ui.messages[0].toStdString();
    ASSERT_TRUE(controls.undoEnabled);
    bench.UndoRenaming();
    EXPECT_EQ(onStick(), before);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1],
              QStringLiteral("Undo Renaming gave 22 files their former names again."));
    EXPECT_FALSE(journalLeft());
}

} // namespace
