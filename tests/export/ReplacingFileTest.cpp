// Replacing a listing file: the older file stays whole until every byte of the
// new one is on the disk, and nothing but a regular file is ever written.
#include "export/core/ReplacingFile.h"

#include "platform/FileAttributes.h"
#include "platform/LinuxPlatform.h"
#include "support/AnotherUser.h"
#include "support/Deadline.h"
#include "support/SmallTmpfs.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using namespace Qt::StringLiterals;
using Names = QList<QByteArray>;

// lstat does not follow a link, so a link shows up as a link. 0 stands for a path that cannot be
// read; it cannot be mistaken for an existing file, whose type bits are not zero.
mode_t typeAndMode(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 ? st.st_mode : 0;
}

TEST(ReplacingFileTest, TheCommitPutsTheNewFileInPlaceWithTheOldOnesPermissions) {
    TempDir dir;
    dir.touch("list.csv", "older and longer");
    // An unusual mode, so that finding it on the new file means it was carried over and is not
    // just a default.
    ASSERT_EQ(::chmod("list.csv", 0604), 0);
    ReplacingFile file;
    ASSERT_EQ(file.create(u"list.csv"_s), 0);
    ASSERT_EQ(file.write("new"), 3);
    // What was written is not visible under the name until the commit; a reader still gets the
    // older content.
    EXPECT_EQ(dir.read("list.csv"), "older and longer");
    ASSERT_EQ(file.commit(), 0);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(dir.read("list.csv"), "new");
    EXPECT_EQ(typeAndMode("list.csv"), S_IFREG | 0604);
    // The complete list of names, which also shows that no working file is left behind.
    EXPECT_EQ(dir.names(), Names{"list.csv"});

    ReplacingFile fresh;
    ASSERT_EQ(fresh.create(u"fresh.csv"_s), 0);
    // A new name does not appear before its commit either. Committing without a write still
    // creates the file.
    EXPECT_FALSE(dir.exists("fresh.csv"));
    ASSERT_EQ(fresh.commit(), 0);
    EXPECT_EQ(dir.names(), (Names{"fresh.csv", "list.csv"}));
}

TEST(ReplacingFileTest, WithoutACommitNothingChanges) {
    // The file is given up in two ways: by an explicit close, or only by the destructor at the end
    // of the inner block.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "released");
        TempDir dir;
        dir.touch("list.csv", "old");
        {
            ReplacingFile file;
            ASSERT_EQ(file.create(u"list.csv"_s), 0);
            ASSERT_EQ(file.write(QByteArray(100000, 'n')), 100000);
            ReplacingFile other;
            ASSERT_EQ(other.create(u"other.csv"_s), 0);
            if (closed) {
                file.close();
                other.close();
                // A commit after close does not succeed quietly; it returns 52 and leaves the
                // older file alone.
                EXPECT_EQ(file.commit(), 52);
            }
        }
        EXPECT_EQ(dir.read("list.csv"), "old");
        // Neither other.csv nor a working file remains, so giving up cleans up after itself in
        // both cases.
        EXPECT_EQ(dir.names(), Names{"list.csv"});
    }
}

TEST(ReplacingFileTest, ThroughALinkTheFileItNamesIsReplacedAndTheLinkKept) {
    TempDir dir;
    dir.makeDir("real");
    dir.touch("real/list.csv", "old");
    // A relative target is resolved from the directory the link is in, so this leads to
    // real/list.csv.
    ASSERT_EQ(::symlink("real/list.csv", "link.csv"), 0);
    ReplacingFile file;
    ASSERT_EQ(file.create(u"link.csv"_s), 0);
    ASSERT_EQ(file.write("new"), 3);
    ASSERT_EQ(file.commit(), 0);
    // Putting the new file in place under the link's own name would have turned the link into a
    // regular file and left the real one old.
    EXPECT_TRUE(S_ISLNK(typeAndMode("link.csv")));
    EXPECT_EQ(dir.read("real/list.csv"), "new");
    EXPECT_EQ(dir.names(), (Names{"link.csv", "real"}));
}

// A pipe opened for writing would wait for a reader; a device would be written.
TEST(ReplacingFileTest, OnlyARegularFileIsReplaced) {
    TempDir dir;
    dir.makeDir("folder.csv");
    ASSERT_TRUE(makeFifo("pipe.csv"));
    ASSERT_TRUE(makeSocket("socket.csv"));
    ASSERT_EQ(::symlink("/dev/null", "device.csv"), 0);
    ASSERT_EQ(::symlink("pipe.csv", "to-pipe.csv"), 0);
    // Taken after everything is set up, so that the comparison at the end finds any name added or
    // lost.
    const Names before = dir.names();
    const Deadline deadline;
    for (const QString& name :
         {u"folder.csv"_s, u"pipe.csv"_s, u"socket.csv"_s, u"device.csv"_s, u"to-pipe.csv"_s}) {
        ReplacingFile file;
        // Links are judged by what they lead to: device.csv ends at a character device and
        // to-pipe.csv at a pipe, so both get the same 75 as the folder, the pipe and the socket.
        EXPECT_EQ(file.create(name), 75) << name.toStdString();
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(dir.names(), before);
    EXPECT_TRUE(S_ISFIFO(typeAndMode("pipe.csv")));
    EXPECT_TRUE(S_ISCHR(typeAndMode("/dev/null")));
}

TEST(ReplacingFileTest, AFullDiskLeavesTheOlderFileWhole) {
    SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason();
    const QByteArray target = disk.nativePath() + "/list.csv";
    const QByteArray old(20000, 'o');
    {
        // The older file is committed while there is still room, in a block of its own so that
        // nothing of it is open when the disk is filled.
        ReplacingFile first;
        ASSERT_EQ(first.create(disk.path() + u"/list.csv"_s), 0);
        ASSERT_EQ(first.write(old), old.size());
        ASSERT_EQ(first.commit(), 0);
    }
    disk.fill();
    // The short file fails when the commit writes it out, the long one on the way.
    for (const qsizetype size : {qsizetype(100), qsizetype(300000)}) {
        SCOPED_TRACE(size);
        ReplacingFile file;
        ASSERT_EQ(file.create(disk.path() + u"/list.csv"_s), 0);
        // Writes go in pieces of 1000 bytes, so size 100 means one piece and size 300000 means
        // 300. The results of the single writes are ignored, as the error is read from status and
        // commit.
        for (qsizetype written = 0; written < size; written += 1000)
            file.write(QByteArray(1000, 'n'));
        // The single piece has not met the full disk yet, so its status is still 0; the long run
        // has, and shows 61.
        EXPECT_EQ(file.status(), size > 100 ? 61 : 0);
        // Both end with 61 here: the commit finds the error itself for the short file and reports
        // the earlier one for the long file.
        EXPECT_EQ(file.commit(), 61);
        EXPECT_EQ(readFileAt(target), old);
        // The unfinished file is gone although the disk is full, leaving just the filler and the
        // older file.
        EXPECT_EQ(namesIn(disk.nativePath()), (Names{"filler", "list.csv"}));
    }
}
// Read-only keeps a file, as it does from Delete and Filecopy, root or not.
TEST(ReplacingFileTest, AReadOnlyFileIsNotReplaced) {
    TempDir dir;
    LinuxPlatform platform;
    dir.touch("locked.csv", "old");
    ASSERT_EQ(::chmod("locked.csv", 0444), 0);
    dir.touch("marked.csv", "old");
    ASSERT_TRUE(platform.setAttributes(dir.handle(), "marked.csv", FileAttribute::ReadOnly));
    // The mode allows writing again, so a refusal of marked.csv can only come from the stored
    // attribute. locked.csv tests the opposite case, by its mode alone.
    ASSERT_EQ(::chmod("marked.csv", 0644), 0); // the stored bit alone
    for (const QString& name : {u"locked.csv"_s, u"marked.csv"_s}) {
        ReplacingFile file;
        // The refusal comes from create, before any data could be written.
        EXPECT_EQ(file.create(name), 70) << name.toStdString();
    }
    EXPECT_EQ(dir.read("locked.csv"), "old");
    EXPECT_EQ(dir.read("marked.csv"), "old");
    EXPECT_EQ(dir.names(), (Names{"locked.csv", "marked.csv"}));
}

TEST(ReplacingFileTest, NoFileIsPutInADirectoryWeMayNotWrite) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any directory; run as another user to see the refusal";
    TempDir dir;
    dir.makeDir("shut");
    dir.touch("shut/list.csv", "old");
    // Only the directory is closed to writing; list.csv itself keeps its mode. Replacing it must
    // fail all the same, just like adding new.csv.
    ASSERT_EQ(::chmod("shut", 0555), 0);
    for (const QString& name : {u"shut/list.csv"_s, u"shut/new.csv"_s}) {
        ReplacingFile file;
        EXPECT_EQ(file.create(name), 70) << name.toStdString();
    }
    EXPECT_EQ(dir.read("shut/list.csv"), "old");
    EXPECT_EQ(namesIn("shut"), Names{"list.csv"});
    // Write permission is given back so that the directory's contents can be removed afterwards.
    ASSERT_EQ(::chmod("shut", 0755), 0);
}

// In a folder everyone may add to, another user plants a link to a file of
// ours, or a file of theirs, under the name we save to: neither is followed
// or replaced, whatever the kernel's own protection is set to. Our own link
// there still leads on.
TEST(ReplacingFileTest, WhatAnotherUserPlantedInASharedFolderIsRefused) {
    AnotherUser other;
    TempDir dir;
    if (other.skipReason.isEmpty())
        other.makeSharedFolder(dir.nativePath(), "shared");
    // Checked a second time because making the shared folder can itself give a reason to skip.
    if (!other.skipReason.isEmpty())
        GTEST_SKIP() << other.skipReason.toStdString();
    dir.touch("precious", "mine");
    dir.touch("shared/own-target", "mine too");
    const QByteArray precious = dir.nativePath() + "/precious";
    ASSERT_EQ(other.sh("ln -s '" + precious + "' shared/listing.csv"), QString());
    // Mode 666 would let us write to the file, so its refusal has to rest on whose file it is and
    // not on its permissions.
    ASSERT_EQ(other.sh("printf theirs > shared/theirs.csv && chmod 666 shared/theirs.csv"),
              QString());
    // A link of ours whose next step is the other user's link: mine-to-theirs.csv leads to
    // listing.csv and that to precious. Checking only the first link would let it through.
    ASSERT_EQ(::symlink("listing.csv", "shared/mine-to-theirs.csv"), 0);
    ASSERT_EQ(::symlink("own-target", "shared/own-link.csv"), 0);

    for (const QString& name :
         {u"shared/listing.csv"_s, u"shared/theirs.csv"_s, u"shared/mine-to-theirs.csv"_s}) {
        ReplacingFile file;
        // The result is 70 for each of the three, the same as for a read-only file or a closed
        // directory.
        EXPECT_EQ(file.create(name), 70) << name.toStdString();
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(dir.read("precious"), "mine");
    EXPECT_EQ(dir.read("shared/theirs.csv"), "theirs");
    // The planted link is left as it was, neither replaced by a file nor removed.
    EXPECT_TRUE(S_ISLNK(typeAndMode("shared/listing.csv")));

    ReplacingFile own;
    ASSERT_EQ(own.create(u"shared/own-link.csv"_s), 0);
    ASSERT_EQ(own.write("saved"), 5);
    ASSERT_EQ(own.commit(), 0);
    // The save went through our own link to its target, and the list of names below shows the link
    // still there with nothing added.
    EXPECT_EQ(dir.read("shared/own-target"), "saved");
    EXPECT_EQ(namesIn("shared"), (Names{"listing.csv", "mine-to-theirs.csv", "own-link.csv",
                                        "own-target", "theirs.csv"}));
}
} // namespace
