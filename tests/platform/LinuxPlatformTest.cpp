/*
 * Exercises the Linux platform layer against real files in a temporary directory: listing,
 * attributes, times, rename, copy, delete, reading, starting programs and building file URLs.
 * Calls on single files take a directory handle plus a name, and many results are checked beside
 * the platform, with plain system calls or the directory helper. Names move between raw bytes and
 * text through decodeFileName and encodeFileName, so that invalid UTF-8 is covered too. Some tests
 * use bare relative paths and rely on the process's current directory being the temporary one when
 * they start.
 */
#include "platform/LinuxPlatform.h"

#include "platform/DosAttrib.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "support/Deadline.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Members are built in the order of declaration: here is taken from dir, so dir has to stay above
// it.
class LinuxPlatformTest : public ::testing::Test {
protected:
    TempDir dir;
    DirHandle here = dir.handle();
    LinuxPlatform platform;

    static QString name(const QByteArray& bytes) { return decodeFileName(bytes); }
    // Reads the permission bits without going through the platform. stat follows links, and the
    // zeroed struct makes a failed call read as mode 0.
    mode_t modeOf(const QByteArray& file) const {
        struct stat st {};
        ::stat((dir.nativePath() + '/' + file).constData(), &st);
        return st.st_mode & 07777;
    }
};

TEST_F(LinuxPlatformTest, CurrentDirectoryIsTheFullPath) {
    EXPECT_EQ(platform.currentDirectory(), dir.path());
    dir.makeDir("sub");
    ASSERT_TRUE(platform.changeDirectory(QStringLiteral("sub")));
    EXPECT_EQ(platform.currentDirectory(), dir.path() + QStringLiteral("/sub"));
    EXPECT_EQ(platform.changeDirectory(QStringLiteral("missing")).kind(), ErrorKind::FileNotFound);
    EXPECT_TRUE(platform.volumes().contains(QStringLiteral("/")));
}

TEST_F(LinuxPlatformTest, EnumeratesEveryEntryButTheDots) {
    dir.touch("a.txt", "12345");
    dir.touch("caf\xe9|x");
    dir.makeDir("folder");
    // Keyed by raw bytes and sorted by the map, so the check on the keys below does not depend on
    // the listing's order.
    QMap<QByteArray, DirEntry> seen;
    ASSERT_TRUE(platform.enumerate(here, [&](const DirEntry& e) {
        seen.insert(encodeFileName(e.name), e);
        return true;
    }));
    ASSERT_EQ(seen.keys(), (QList<QByteArray>{"a.txt", "caf\xe9|x", "folder"}));
    EXPECT_EQ(*seen["a.txt"].size, 5);
    EXPECT_EQ(*seen["folder"].attributes & FileAttribute::Directory, FileAttribute::Directory);
    EXPECT_EQ(*seen["a.txt"].attributes & FileAttribute::Directory, 0u);
    EXPECT_TRUE(seen["a.txt"].modified && seen["a.txt"].creation);

    int visits = 0;
    // Returning false stops the listing, which still counts as success: the second visit makes
    // ++visits < 2 false, so visits ends at 2.
    ASSERT_TRUE(platform.enumerate(here, [&](const DirEntry&) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
}

// Large enough to be read on worker threads; listed from inside and from
// elsewhere, where a file of the same name must not lend its attributes.
TEST_F(LinuxPlatformTest, ALargeListingGivesEachEntryItsOwnFactsInNameOrder) {
    constexpr int kFiles = 3000;
    dir.makeDir("listed");
    dir.makeDir("elsewhere");
    const DirHandle listed = *platform.openDirectory(dir.path() + QStringLiteral("/listed"));
    // Padding to four digits makes name order equal number order; without it f10 would sort before
    // f2.
    const auto nameOf = [](int i) { return QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0')); };
    // Created from the highest number down, so that creation order cannot pass for name order.
    // Size and Hidden follow from the number: f0014 has 14 % 13 = 1 byte and is hidden, f0015 has
    // 2 bytes and is not.
    for (int i = kFiles - 1; i >= 0; --i) {
        dir.touch("listed/" + encodeFileName(nameOf(i)), QByteArray(i % 13, 'x'));
        if (i % 7 == 0) {
            ASSERT_TRUE(platform.setAttributes(listed, FileName::fromText(nameOf(i)),
                                               FileAttribute::Hidden));
        }
    }
    dir.touch("elsewhere/f0001");
    const DirHandle elsewhere = *platform.openDirectory(dir.path() + QStringLiteral("/elsewhere"));
    // In listed, f0001 is not hidden, since 1 % 7 is not 0; looking attributes up by bare name in
    // the current directory would show it hidden in the second round.
    ASSERT_TRUE(platform.setAttributes(elsewhere, "f0001", FileAttribute::Hidden));

    for (const char* current : {"listed", "elsewhere"}) {
        ASSERT_TRUE(platform.changeDirectory(dir.path() + u'/' + QLatin1String(current)));
        int i = 0;
        ASSERT_TRUE(platform.enumerate(listed, [&](const DirEntry& e) {
            EXPECT_EQ(e.name, nameOf(i));
            EXPECT_EQ(e.size.value_or(-1), i % 13) << e.name.toStdString();
            EXPECT_EQ(e.attributes.value_or(0) & FileAttribute::Hidden,
                      i % 7 == 0 ? FileAttribute::Hidden : 0u)
                << e.name.toStdString() << " listed from " << current;
            return ++i < kFiles;
        }));
        EXPECT_EQ(i, kFiles);
        int visits = 0;
        ASSERT_TRUE(platform.enumerate(listed, [&](const DirEntry&) { return ++visits < 1000; }));
        EXPECT_EQ(visits, 1000);
    }
}

// A link counts by what it leads to: to-folder is included, while to-file and dangling are left
// out. Hidden directories and names with invalid bytes are included as well.
TEST_F(LinuxPlatformTest, SubdirectoriesAreDirectoriesAndLinksToThem) {
    dir.makeDir("folder");
    dir.makeDir(".hidden\xff");
    dir.touch("file.txt");
    const QByteArray base = dir.nativePath() + '/';
    ASSERT_EQ(::symlink("folder", (base + "to-folder").constData()), 0);
    ASSERT_EQ(::symlink("file.txt", (base + "to-file").constData()), 0);
    ASSERT_EQ(::symlink("missing", (base + "dangling").constData()), 0);
    auto found = platform.subdirectories(dir.path());
    ASSERT_TRUE(found);
    QStringList names = *found;
    names.sort();
    EXPECT_EQ(names, (QStringList{name(".hidden\xff"), name("folder"), name("to-folder")}));
    EXPECT_EQ(platform.subdirectories(dir.path() + QStringLiteral("/missing")).error().kind,
              ErrorKind::FileNotFound);
}

TEST_F(LinuxPlatformTest, EveryAttributeCombinationRoundTrips) {
    dir.touch("f.txt");
    const QString file = QStringLiteral("f.txt");
    // Each round starts from the attributes the last one left, so it also has to clear what was
    // set before. The mask drops the bits outside Settable, so the same combination may come up
    // more than once.
    for (std::uint32_t bits = 0; bits < 64; ++bits) {
        const std::uint32_t settable = bits & FileAttribute::Settable;
        ASSERT_TRUE(platform.setAttributes(here, FileName::fromText(file), settable)) << bits;
        EXPECT_EQ(*platform.attributes(here, FileName::fromText(file)), settable) << bits;
        const bool writable = modeOf("f.txt") & 0222;
        EXPECT_EQ(writable, !(settable & FileAttribute::ReadOnly)) << bits;
    }
}

TEST_F(LinuxPlatformTest, ReadOnlyFollowsTheWriteBitsAndHiddenTheLeadingDot) {
    dir.touch("locked", "x");
    dir.touch(".dotfile");
    ::chmod((dir.nativePath() + "/locked").constData(), 0444);
    EXPECT_EQ(*platform.attributes(here, "locked"), FileAttribute::ReadOnly);
    EXPECT_EQ(*platform.attributes(here, ".dotfile"), FileAttribute::Hidden);
    // Setting attributes without ReadOnly makes the file writable again, but for the owner alone:
    // 0444 becomes 0644, not 0666.
    ASSERT_TRUE(platform.setAttributes(here, "locked", FileAttribute::Archive));
    EXPECT_EQ(modeOf("locked"), mode_t(0644));
    EXPECT_FALSE(platform.isNormalFile(here, ".dotfile"));
    ASSERT_TRUE(platform.setAttributes(here, "locked", FileAttribute::System));
    EXPECT_FALSE(platform.isNormalFile(here, "locked"));
    EXPECT_FALSE(platform.isNormalFile(here, "missing"));
}

TEST_F(LinuxPlatformTest, SettingAttributesKeepsTheStoredCreationTime) {
    dir.touch("f");
    const FileStamp when{1000000000, 0};
    ASSERT_TRUE(platform.setCreationTime(here, "f", when));
    ASSERT_TRUE(platform.setAttributes(here, "f", FileAttribute::Hidden));
    EXPECT_EQ(platform.fileTimes(here, "f")->creation, when);
    char blob[128];
    const ssize_t length =
        ::getxattr((dir.nativePath() + "/f").constData(), kDosAttribName, blob, sizeof blob);
    ASSERT_EQ(length, 52);
    // One record holds attributes and creation time together, so a change to one must carry the
    // other over.
    EXPECT_EQ(unpackDosAttrib(QByteArrayView(blob, length)),
              (DosAttrib{FileAttribute::Hidden, std::uint64_t(when.toNtTime())}));
}

// The kernel refuses an attribute write on a file without write bits to
// anyone but root: run as a normal user, this is what catches it.
TEST_F(LinuxPlatformTest, TheOwnerChangesAReadOnlyFilesAttributesAndCreationTime) {
    dir.touch("locked");
    ::chmod((dir.nativePath() + "/locked").constData(), 0444);
    const QString file = QStringLiteral("locked");
    // Each set keeps ReadOnly, so the mode has to read 0444 again after every call, whatever it
    // takes to get the attribute written.
    for (const std::uint32_t attributes :
         {FileAttribute::ReadOnly | FileAttribute::Hidden,
          FileAttribute::ReadOnly | FileAttribute::System,
          FileAttribute::ReadOnly | FileAttribute::Archive, FileAttribute::ReadOnly}) {
        ASSERT_TRUE(platform.setAttributes(here, FileName::fromText(file), attributes))
            << attributes;
        EXPECT_EQ(*platform.attributes(here, FileName::fromText(file)), attributes);
        EXPECT_EQ(modeOf("locked"), mode_t(0444)) << attributes;
    }
    const FileStamp when{1000000000, 0};
    ASSERT_TRUE(platform.setCreationTime(here, FileName::fromText(file), when));
    EXPECT_EQ(platform.fileTimes(here, FileName::fromText(file))->creation, when);
    EXPECT_EQ(modeOf("locked"), mode_t(0444));
    ASSERT_TRUE(platform.setAttributes(here, FileName::fromText(file), FileAttribute::Hidden));
    EXPECT_EQ(modeOf("locked"), mode_t(0644));
    EXPECT_EQ(platform.fileTimes(here, FileName::fromText(file))->creation, when);
}

TEST_F(LinuxPlatformTest, RenameReportsTheThreeErrorKindsAndNeverReplaces) {
    dir.touch("a", "first");
    dir.touch("b", "second");
    // POSIX rename would replace b silently; here the existing target has to be reported and keep
    // its content.
    EXPECT_EQ(platform.rename(here, "a", "b").kind(), ErrorKind::FileExists);
    EXPECT_EQ(dir.read("b"), "second");
    EXPECT_EQ(platform.rename(here, "missing", "c").kind(), ErrorKind::FileNotFound);
    // Linux file systems commonly limit a name to 255 bytes, so 300 draws ENAMETOOLONG. That has
    // no kind of its own here, but the error's code keeps the errno value.
    const Status tooLong = platform.rename(here, "a", QByteArray(300, 'x'));
    EXPECT_EQ(tooLong.kind(), ErrorKind::Other);
    EXPECT_EQ(tooLong.error().code, ENAMETOOLONG);

    ASSERT_TRUE(platform.rename(here, "a", "A"));
    ASSERT_TRUE(platform.rename(here, "A", "x\xff y|z"));
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"b", "x\xff y|z"}));
    EXPECT_EQ(dir.read("x\xff y|z"), "first");
}

TEST_F(LinuxPlatformTest, CopyOverwritesAndKeepsPermissionsButNeverOntoItself) {
    dir.touch("src", "new content");
    dir.touch("dst", "old");
    ::chmod((dir.nativePath() + "/src").constData(), 0640);
    // The copy takes over the source's mode with its content: dst ends at 0640 although it existed
    // before with its own permissions.
    ASSERT_TRUE(platform.copyFile(here, QStringLiteral("src"), QStringLiteral("dst")));
    EXPECT_EQ(dir.read("dst"), "new content");
    EXPECT_EQ(modeOf("dst"), mode_t(0640));
    // The same file under another spelling, which a comparison of names would not notice. Opening
    // the target with truncation would empty the source before it is read.
    EXPECT_FALSE(platform.copyFile(here, QStringLiteral("src"), QStringLiteral("./src")));
    EXPECT_EQ(dir.read("src"), "new content");
    EXPECT_EQ(platform.copyFile(here, QStringLiteral("none"), QStringLiteral("x")).kind(),
              ErrorKind::FileNotFound);
}

// Linux would let the directory's owner delete or (as root) overwrite these.
TEST_F(LinuxPlatformTest, ReadOnlyProtectsFromDeleteAndOverwrite) {
    dir.touch("src", "new");
    dir.touch("by-mode", "kept");
    ::chmod((dir.nativePath() + "/by-mode").constData(), 0444);
    dir.touch("by-record", "kept");
    // Stored directly so that the file keeps its write bits and the record alone says read-only;
    // setAttributes would clear the bits as well.
    const QByteArray record = packDosAttrib(DosAttrib{FileAttribute::ReadOnly});
    ASSERT_EQ(::setxattr((dir.nativePath() + "/by-record").constData(), kDosAttribName,
                         record.constData(), size_t(record.size()), 0),
              0);
    for (const char* name : {"by-mode", "by-record"}) {
        const QString file = QLatin1String(name);
        const Status removed = platform.removeFile(here, file);
        EXPECT_EQ(removed.kind(), ErrorKind::Other) << name;
        EXPECT_EQ(platform.copyFile(here, QStringLiteral("src"), file).kind(), ErrorKind::Other)
            << name;
        EXPECT_EQ(dir.read(name), "kept") << name;
    }
}

TEST_F(LinuxPlatformTest, RemoveAndReadWholeFile) {
    dir.touch("\xfe-data", QByteArray("a\0b", 3));
    EXPECT_EQ(*platform.readWholeFile(here, name("\xfe-data"), 3), QByteArray("a\0b", 3));
    EXPECT_EQ(*platform.fileLength(here, name("\xfe-data")), 3);
    ASSERT_TRUE(platform.removeFile(here, name("\xfe-data")));
    EXPECT_FALSE(dir.exists("\xfe-data"));
    EXPECT_EQ(platform.removeFile(here, QStringLiteral("gone")).kind(), ErrorKind::FileNotFound);
    EXPECT_EQ(platform.readWholeFile(here, QStringLiteral("gone"), 3).error().kind,
              ErrorKind::FileNotFound);
}

// A pipe would block the program, a device feed it without end.
TEST_F(LinuxPlatformTest, NothingButARegularFileIsOpened) {
    dir.touch("file", "content");
    dir.makeDir("folder");
    // Bare names here and in the system calls below resolve against the current directory, which
    // must be the temporary one for them to meet the entries that the handle sees.
    ASSERT_TRUE(makeFifo("pipe"));
    ASSERT_TRUE(makeSocket("socket"));
    ASSERT_EQ(::symlink("pipe", "link-to-pipe"), 0);
    ASSERT_EQ(::symlink("/dev/zero", "link-to-zero"), 0);
    const QString file = QStringLiteral("file");
    const Deadline deadline;
    for (const char* entry : {"folder", "pipe", "socket", "link-to-pipe", "link-to-zero"}) {
        SCOPED_TRACE(entry);
        const QString other = QLatin1String(entry);
        EXPECT_FALSE(platform.isRegularFile(here, other));
        // The device /dev/zero reports a length of 0, so a limit checked against the reported
        // length alone would not stop the read.
        EXPECT_FALSE(platform.readWholeFile(here, other, 1 << 20));
        bool read = false;
        EXPECT_FALSE(
            platform.readInPieces(here, other, 4096, [&](QByteArrayView) { return read = true; }));
        EXPECT_FALSE(read);
        EXPECT_FALSE(platform.isProgram(here, other));
        EXPECT_FALSE(platform.copyFile(here, other, QStringLiteral("copy")));
        // As a target each entry is refused too: opening a pipe for writing would wait for a
        // reader.
        EXPECT_FALSE(platform.copyFile(here, file, other));
    }
    EXPECT_FALSE(dir.exists("copy"));
    struct stat st {};
    // lstat looks at the entry itself: the pipe must still be there and not have been replaced by
    // a copied regular file.
    ASSERT_EQ(::lstat("pipe", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(platform.isRegularFile(here, file));
    ASSERT_EQ(::symlink("file", "link-to-file"), 0);
    // A link to a regular file is allowed. Its 7 bytes fit a limit of 7, while a limit of 6 fails
    // instead of returning shortened content.
    EXPECT_EQ(*platform.readWholeFile(here, QStringLiteral("link-to-file"), 7), "content");
    EXPECT_FALSE(platform.readWholeFile(here, QStringLiteral("link-to-file"), 6));
}

TEST_F(LinuxPlatformTest, StartsProgramsFromAnArgumentVectorWithoutAShell) {
    EXPECT_EQ(platform.startProgram({QStringLiteral("no-such-program-here")}).kind(),
              ErrorKind::FileNotFound);
    // The name holds a blank, a quote, a wildcard and an invalid byte: it
    // must reach the program as one exact argument.
    const QString target = name("made by 'touch' *\xff");
    // The -- ends touch's options, so the target cannot be taken for one. The relative name lands
    // in dir only if the program runs in the current directory.
    ASSERT_TRUE(platform.startProgram({QStringLiteral("touch"), QStringLiteral("--"), target}));
    QElapsedTimer clock;
    clock.start();
    // The program runs on its own after the start, so its file may appear later; the wait gives up
    // after ten seconds and leaves the check below to fail.
    while (!dir.exists("made by 'touch' *\xff") && clock.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"made by 'touch' *\xff"}));
}

TEST_F(LinuxPlatformTest, ProgramsAreLaunchersOrExecutablesThatStartAsPrograms) {
    // Content and mode are weighed together: letter.doc has execute bits but plain text and is
    // refused, not-executable.sh has a script's first line but no execute bits, and app.desktop
    // counts even at 0644.
    struct Row {
        const char* name;
        // The ELF row splits its bytes into two literals because E is a hex digit and would
        // otherwise be read as part of the escape.
        QByteArray content;
        mode_t mode;
        bool program;
    };
    // Files on FAT, NTFS and exFAT mounts all carry execute bits.
    const Row rows[] = {
        {"run.sh", "#!/bin/sh\n", 0755, true},
        {"tool",
         QByteArray("\x7f"
                    "ELF\x02\x01",
                    6),
         0700, true},
        {"letter.doc", "plain text", 0755, false},
        {"empty", "", 0755, false},
        {"not-executable.sh", "#!/bin/sh\n", 0644, false},
        {"app.desktop", "[Desktop Entry]\n", 0644, true},
        {"photo.jpg", "\xff\xd8\xff", 0644, false},
    };
    for (const Row& row : rows) {
        dir.touch(row.name, row.content);
        ::chmod((dir.nativePath() + '/' + row.name).constData(), row.mode);
    }
    // A pipe with execute bits is no program, and asking must not block.
    ASSERT_EQ(::mkfifo((dir.nativePath() + "/pipe").constData(), 0755), 0);
    for (const Row& row : rows)
        EXPECT_EQ(platform.isProgram(here, QLatin1String(row.name)), row.program) << row.name;
    EXPECT_FALSE(platform.isProgram(here, QStringLiteral("pipe")));
    EXPECT_FALSE(platform.isProgram(here, QStringLiteral("missing")));
}

TEST_F(LinuxPlatformTest, AHandleKeepsItsDirectoryWhenTheCurrentOneChangesOrItsPathMoves) {
    dir.makeDir("listed");
    dir.makeDir("elsewhere");
    dir.touch("listed/a", "listed");
    dir.touch("elsewhere/a", "elsewhere");
    // Opened before the current directory changes and the path moves; from here on the handle
    // stands for this directory, whatever the path leads to.
    const DirHandle listed = *platform.openDirectory(dir.path() + QStringLiteral("/listed"));
    ASSERT_TRUE(platform.changeDirectory(dir.path() + QStringLiteral("/elsewhere")));
    // Both directories hold an a: the rename must reach the one behind the handle, though
    // elsewhere is current.
    ASSERT_TRUE(platform.rename(listed, "a", "b"));
    // The path now leads to another directory of the same name.
    ASSERT_EQ(::rename((dir.nativePath() + "/listed").constData(),
                       (dir.nativePath() + "/moved").constData()),
              0);
    dir.makeDir("listed");
    dir.touch("listed/b", "impostor");
    EXPECT_FALSE(listed.pathStillLeadsHere());
    ASSERT_TRUE(
        platform.setAttributes(listed, "b", FileAttribute::ReadOnly | FileAttribute::Hidden));
    // The text listed has 6 bytes; the impostor at the old path has 8.
    EXPECT_EQ(*platform.fileLength(listed, QStringLiteral("b")), 6);
    QStringList names;
    ASSERT_TRUE(platform.enumerate(listed, [&](const DirEntry& e) {
        names << e.name;
        EXPECT_EQ(*e.attributes, FileAttribute::ReadOnly | FileAttribute::Hidden);
        return true;
    }));
    EXPECT_EQ(names, QStringList{QStringLiteral("b")});
    // Read-only would refuse the removal.
    ASSERT_TRUE(platform.setAttributes(listed, "b", FileAttribute::Normal));
    ASSERT_TRUE(platform.removeFile(listed, QStringLiteral("b")));
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"elsewhere", "listed", "moved"}));
    EXPECT_EQ(dir.read("elsewhere/a"), "elsewhere");
    EXPECT_EQ(dir.read("listed/b"), "impostor");
    // Setting ReadOnly by path would have cleared this bit on the impostor.
    EXPECT_EQ(modeOf("listed/b") & 0200, mode_t(0200));
    EXPECT_FALSE(dir.exists("moved/b"));
}

TEST_F(LinuxPlatformTest, LinksAreEntriesOfTheirOwnAndNothingIsWrittenThroughThem) {
    dir.makeDir("outside");
    dir.makeDir("listed");
    dir.touch("outside/secret.txt", "secret");
    // The fixed old time and the mode 0444 set next serve as traces: a write that went through a
    // link would change one of them, the content or the stored record.
    dir.setModified("outside/secret.txt", 946684800); // 2000-01-01
    ::chmod((dir.nativePath() + "/outside/secret.txt").constData(), 0444);
    const QByteArray listedPath = dir.nativePath() + "/listed/";
    ASSERT_EQ(::symlink("../outside/secret.txt", (listedPath + "link.txt").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", (listedPath + "dangling").constData()), 0);
    // Points to itself, so following it fails with ELOOP, yet the entry must still be listed and
    // have its times.
    ASSERT_EQ(::symlink("loop", (listedPath + "loop").constData()), 0);
    ASSERT_EQ(::mkfifo((dir.nativePath() + "/outside/pipe").constData(), 0644), 0);
    ASSERT_EQ(::symlink("../outside/pipe", (listedPath + "pipe-link").constData()), 0);
    const DirHandle listed = *platform.openDirectory(dir.path() + QStringLiteral("/listed"));

    QMap<QString, DirEntry> seen;
    ASSERT_TRUE(platform.enumerate(listed, [&](const DirEntry& e) {
        seen.insert(e.name, e);
        return true;
    }));
    ASSERT_EQ(seen.keys(), (QStringList{QStringLiteral("dangling"), QStringLiteral("link.txt"),
                                        QStringLiteral("loop"), QStringLiteral("pipe-link")}));
    // The link's own length would be 21, the characters of ../outside/secret.txt.
    EXPECT_EQ(*seen[QStringLiteral("link.txt")].size, 6); // the target's
    EXPECT_EQ(seen[QStringLiteral("link.txt")].modified->seconds, 946684800);
    EXPECT_EQ(*seen[QStringLiteral("dangling")].size, 7);   // the link's own
    EXPECT_EQ(*seen[QStringLiteral("pipe-link")].size, 15); // a link to no regular file: its own
    EXPECT_FALSE(seen[QStringLiteral("pipe-link")].special);
    EXPECT_TRUE(seen[QStringLiteral("loop")].modified && seen[QStringLiteral("loop")].creation);
    // A saved listing and a search read the length again: it is the listed one.
    for (const DirEntry& entry : seen) {
        SCOPED_TRACE(entry.name.toStdString());
        const Result<std::int64_t> length = platform.fileLength(listed, entry.name);
        ASSERT_TRUE(length);
        EXPECT_EQ(*length, *entry.size);
    }

    const QString link = QStringLiteral("link.txt");
    // Both directions are refused: if the link were followed, Normal would give the target its
    // write bit back and Hidden would store a record on it.
    for (std::uint32_t attributes : {FileAttribute::Normal, FileAttribute::Hidden}) {
        const Status set = platform.setAttributes(listed, FileName::fromText(link), attributes);
        ASSERT_FALSE(set);
        EXPECT_EQ(set.kind(), ErrorKind::Other);
    }
    EXPECT_FALSE(
        platform.setCreationTime(listed, FileName::fromText(link), FileStamp{1577836800, 0}));
    (void)platform.setModifiedTime(listed, FileName::fromText(link), FileStamp{1577836800, 0});
    dir.touch("source", "copied");
    EXPECT_EQ(platform.copyFile(listed, dir.path() + QStringLiteral("/source"), link).kind(),
              ErrorKind::Other);
    ASSERT_TRUE(platform.rename(listed, FileName::fromText(link), "renamed.txt"));

    EXPECT_EQ(modeOf("outside/secret.txt"), mode_t(0444));
    EXPECT_EQ(dir.read("outside/secret.txt"), "secret");
    struct stat st {};
    ASSERT_EQ(::stat((dir.nativePath() + "/outside/secret.txt").constData(), &st), 0);
    // Whether setModifiedTime succeeds is left open above; what counts is that the target keeps
    // its time.
    EXPECT_EQ(st.st_mtime, 946684800);
    // With size 0 getxattr returns the length of the value, so a record stored through the link
    // would give a positive number.
    EXPECT_EQ(::getxattr((dir.nativePath() + "/outside/secret.txt").constData(), kDosAttribName,
                         nullptr, 0),
              -1);
    EXPECT_TRUE(dir.exists("listed/renamed.txt"));
}

TEST_F(LinuxPlatformTest, ShellOpenGetsFileUrlsThatKeepEveryByte) {
    // The path must not be parsed as a URL: http: stays part of the last segment instead of
    // becoming a scheme.
    EXPECT_EQ(fileUrl(QStringLiteral("/d/http:evil.example")).toString(QUrl::FullyEncoded),
              QStringLiteral("file:///d/http:evil.example"));
    EXPECT_EQ(fileUrl(QStringLiteral("/d/--manual")).toString(QUrl::FullyEncoded),
              QStringLiteral("file:///d/--manual"));
    // Characters with a meaning in URLs are percent-encoded, # as %23 and ? as %3F. The escaped
    // byte returns as the single %FF, not as %EF%9F%BF, the UTF-8 of its private character.
    const QUrl odd = fileUrl(name("/d/a b#?%\xff"));
    EXPECT_EQ(odd.toString(QUrl::FullyEncoded), QStringLiteral("file:///d/a%20b%23%3F%25%FF"));
}

} // namespace
