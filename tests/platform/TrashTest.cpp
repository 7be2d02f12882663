/*
 * Moves real files to the trash through LinuxPlatform and reads back what arrives on disk. Each
 * test redirects the home trash with a TrashHome, then checks two places together: the file below
 * "files" and its record below "info". The record names the place the file came from, as an
 * absolute path in the home trash and as a path below the volume's root in a volume's own trash.
 * Refused moves must leave the file where it was.
 */
#include "platform/Trash.h"

#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"
#include "support/TrashHome.h"

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the first line that begins with the key and "=", so "Path" cannot match a longer key such
// as "PathX". A missing key and a key with no value both give an empty result.
QByteArray recordLine(const QByteArray& record, const QByteArray& key) {
    for (const QByteArray& line : record.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return {};
}

// Names with a blank, a "%" and a byte that is no UTF-8 come back exactly
// from the record's path; a second file of a name already in the Trash
// takes a name of its own there and replaces nothing.
TEST(Trash, AFileMovesBesideARecordOfWhereItWas) {
    TempDir dir;
    TrashHome home;
    LinuxPlatform platform;
    const DirHandle here = dir.handle();
    // The hex escape ends at the "-", which is no hex digit, so the last bytes are 0xFE and then
    // "-raw".
    const QByteArray names[] = {"a b%.txt", "\xfe-raw", "noext"};
    for (const QByteArray& name : names) {
        dir.touch(name, "first " + name);
        // The record's time has whole seconds: a file trashed at 10:00:00.7 reads back as
        // 10:00:00. Without the second taken off, it would seem deleted before the test began.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_TRUE(platform.moveToTrash(here, decodeFileName(name))) << name.constData();
        EXPECT_FALSE(dir.exists(name));
        EXPECT_EQ(home.content(name), "first " + name);
        const QByteArray record = home.record(name);
        EXPECT_TRUE(record.startsWith("[Trash Info]\n")) << record.constData();
        // The "%" in the first name must itself be written in encoded form, or decoding here would
        // not give the name back.
        EXPECT_EQ(QByteArray::fromPercentEncoding(recordLine(record, "Path")),
                  dir.nativePath() + '/' + name);
        const QDateTime deleted = QDateTime::fromString(
            QString::fromLatin1(recordLine(record, "DeletionDate")), Qt::ISODate);
        EXPECT_TRUE(deleted >= before && deleted <= QDateTime::currentDateTime())
            << record.constData();
    }
    dir.touch("a b%.txt", "second");
    dir.touch("noext", "second");
    ASSERT_TRUE(platform.moveToTrash(here, QStringLiteral("a b%.txt")));
    ASSERT_TRUE(platform.moveToTrash(here, QStringLiteral("noext")));
    // The number goes before the extension, "a b%.2.txt", or at the end where there is none,
    // "noext.2". The list is in byte order, so the name starting with 0xFE comes last.
    EXPECT_EQ(home.trashed(),
              (QList<QByteArray>{"a b%.2.txt", "a b%.txt", "noext", "noext.2", "\xfe-raw"}));
    EXPECT_EQ(home.content("a b%.txt"), "first a b%.txt");
    EXPECT_EQ(home.content("a b%.2.txt"), "second");
    EXPECT_EQ(home.content("noext.2"), "second");
    // The record keeps the name the file had in its folder, not the numbered one it got in the
    // trash.
    EXPECT_EQ(QByteArray::fromPercentEncoding(recordLine(home.record("a b%.2.txt"), "Path")),
              dir.nativePath() + "/a b%.txt");
}

TEST(Trash, AReadOnlyOrMissingFileIsRefusedAndNothingIsRecorded) {
    TempDir dir;
    TrashHome home;
    LinuxPlatform platform;
    dir.touch("locked.txt");
    ::chmod((dir.nativePath() + "/locked.txt").constData(), 0444);
    const Status locked = platform.moveToTrash(dir.handle(), QStringLiteral("locked.txt"));
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.error().code, EACCES);
    EXPECT_TRUE(dir.exists("locked.txt"));
    // A missing file is told apart by the kind of its error, a read-only one above by its errno
    // code.
    EXPECT_EQ(platform.moveToTrash(dir.handle(), QStringLiteral("gone.txt")).kind(),
              ErrorKind::FileNotFound);
    EXPECT_TRUE(namesIn(home.trash() + "/info").isEmpty());
}

// A file on another volume than the home goes to that volume's own trash,
// recorded below the volume's root, or, where none can be had, nowhere.
TEST(Trash, AnotherVolumeHasATrashOfItsOwnOrNone) {
    const QByteArray uid = QByteArray::number(::getuid());
    struct Case {
        const char* setUp; // what the volume's root holds beforehand
        QByteArray trash;  // where the file goes, empty: nowhere
    } const cases[] = {
        {"nothing", ".Trash-" + uid},
        {"a shared .Trash", ".Trash/" + uid},
        {"a .Trash without the sticky bit", ".Trash-" + uid},
        {"a file in the place of .Trash-uid", {}},
    };
    TrashHome home;
    LinuxPlatform platform;
    for (const Case& c : cases) {
        SmallTmpfs volume;
        // The skip leaves the whole test, so the remaining cases are not tried either.
        if (!volume.mounted())
            GTEST_SKIP() << volume.reason();
        const QByteArray root = volume.nativePath();
        const QByteArray setUp(c.setUp);
        // The case's text also chooses the set-up, so rewording a label changes what is tested. "a
        // .Trash without the sticky bit" contains "sticky" but not "shared" and gets mode 0777;
        // the shared one gets 01777.
        if (setUp.contains("shared") || setUp.contains("sticky")) {
            // The mode is set again by chmod because the umask takes bits away from the one given
            // to mkdir.
            ASSERT_EQ(::mkdir((root + "/.Trash").constData(), 0777), 0);
            ::chmod((root + "/.Trash").constData(), setUp.contains("shared") ? 01777 : 0777);
        }
        // A plain file under that name keeps a folder of the same name from being made.
        if (setUp.contains("file in the place"))
            writeFileAt(root + "/.Trash-" + uid);
        // The file lies one level down so that a path below the root, "sub/far.txt", differs from
        // the bare file name.
        ASSERT_EQ(::mkdir((root + "/sub").constData(), 0755), 0);
        writeFileAt(root + "/sub/far.txt", "far");
        auto opened = platform.openDirectory(volume.path() + QStringLiteral("/sub"));
        ASSERT_TRUE(opened);
        const Status moved = platform.moveToTrash(*opened, QStringLiteral("far.txt"));
        if (c.trash.isEmpty()) {
            ASSERT_FALSE(moved) << c.setUp;
            EXPECT_EQ(moved.error().code, kNoTrashError) << c.setUp;
            EXPECT_EQ(readFileAt(root + "/sub/far.txt"), "far") << c.setUp;
        } else {
            ASSERT_TRUE(moved) << c.setUp;
            EXPECT_EQ(readFileAt(root + '/' + c.trash + "/files/far.txt"), "far") << c.setUp;
            EXPECT_EQ(
                recordLine(readFileAt(root + '/' + c.trash + "/info/far.txt.trashinfo"), "Path"),
                "sub/far.txt")
                << c.setUp;
        }
        EXPECT_TRUE(namesIn(home.trash() + "/files").isEmpty()) << c.setUp << ": never copied home";
    }
}

} // namespace
