#include "filetimes/StorableDates.h"

#include "filetimes/DateText.h"
#include "filetimes/FileDates.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/statfs.h>

namespace {

constexpr std::int64_t kOld = 946684800; // 2000-01-01T00:00:00Z
// What ext4 keeps with 256-byte inodes: 1901-12-13 20:45:52 to
// 2446-05-10 22:38:55 UTC; with 128-byte ones it ends in 2038.
constexpr TimeRange kExt4{-2147483648LL, 15032385535LL};

QString localText(std::int64_t seconds) {
    return generalDateText(localValueFromStamp(FileStamp{seconds, 0}));
}

// A directory on the volume of the given type, or the reason there is none.
struct Volume {
    const char* name;
    QString base;
    decltype(statfs::f_type) type;
};

QString reasonWithout(const Volume& volume) {
    struct statfs info {};
    if (::statfs(QFile::encodeName(volume.base).constData(), &info) != 0 ||
        info.f_type != volume.type)
        return QStringLiteral("%1 is no %2 volume here")
            .arg(volume.base, QLatin1String(volume.name));
    return {};
}

// Each header date is either refused before the run, with the range the
// files there hold, or set exactly: never kept as another date, even when
// it is set regardless of the refusal.
TEST(StorableDates, OnExt4AndTmpfsADateIsRefusedOrSetExactly) {
    struct Case {
        const char* date;
        bool modifiedOnExt4, modifiedOnTmpfs, creation;
    };
    const Case cases[] = {
        {"0001-06-15", false, true, false}, {"1601-06-15", false, true, true},
        {"1901-06-15", false, true, true},  {"2446-01-15", true, true, true},
        {"9999-12-31", false, true, true},
    };
    const Volume volumes[] = {{"ext4", QDir::tempPath(), EXT4_SUPER_MAGIC},
                              {"tmpfs", QStringLiteral("/dev/shm"), TMPFS_MAGIC}};
    LinuxPlatform platform;
    int tried = 0;
    for (const Volume& volume : volumes) {
        SCOPED_TRACE(volume.name);
        if (const QString reason = reasonWithout(volume); !reason.isEmpty()) {
            std::printf("skipped on %s: %s\n", volume.name, qPrintable(reason));
            continue;
        }
        QTemporaryDir folder(volume.base + QStringLiteral("/storable-XXXXXX"));
        ASSERT_TRUE(folder.isValid());
        const DirHandle here = *platform.openDirectory(folder.path());
        const StorableTimes times = platform.storableTimes(here);
        ASSERT_TRUE(times.modified);
        const bool ext4 = volume.type == EXT4_SUPER_MAGIC;
        if (ext4 && times.modified->last == INT32_MAX) {
            std::printf("skipped on ext4: its inodes of 128 bytes end in 2038\n");
            continue;
        }
        if (ext4) {
            EXPECT_EQ(*times.modified, kExt4);
        }
        ++tried;
        for (const Case& c : cases) {
            const QString date = QLatin1String(c.date);
            SCOPED_TRACE(c.date);
            const std::int64_t wanted = dateTextStamp(date)->seconds;
            const bool modifiedFits = ext4 ? c.modifiedOnExt4 : c.modifiedOnTmpfs;
            for (const bool creation : {false, true}) {
                SCOPED_TRACE(creation ? "creation" : "modified");
                const bool fits = creation ? c.creation : modifiedFits;
                const QString file = date + (creation ? QStringLiteral("-created.txt")
                                                      : QStringLiteral("-modified.txt"));
                QFile(folder.filePath(file)).open(QIODevice::WriteOnly);
                ASSERT_TRUE(
                    platform.setModifiedTime(here, FileName::fromText(file), FileStamp{kOld, 0}));
                ASSERT_TRUE(
                    platform.setCreationTime(here, FileName::fromText(file), FileStamp{kOld, 0}));

                const QString creationText = creation ? date : QString();
                const QString modifiedText = creation ? QString() : date;
                const QString message = unstorableDateMessage(creationText, modifiedText, times);
                const TimeRange held = creation ? times.creation : *times.modified;
                EXPECT_EQ(message.isEmpty(), fits) << message.toStdString();
                if (!fits) {
                    EXPECT_EQ(message, QStringLiteral("%1 cannot be stored as a %2 date: the files "
                                                      "here hold %2 dates from %3 to %4.")
                                           .arg(date,
                                                creation ? QStringLiteral("creation")
                                                         : QStringLiteral("modified"),
                                                localText(held.first), localText(held.last)));
                }

                const auto set = SetFileDates(platform, here, FileName::fromText(file),
                                              creationText, modifiedText);
                const FileTimes after = *platform.fileTimes(here, FileName::fromText(file));
                const std::int64_t kept =
                    creation ? after.creation.seconds : after.modified.seconds;
                EXPECT_EQ(set.ok(), fits);
                EXPECT_EQ(kept, fits ? wanted : kOld);
            }
        }
    }
    if (tried == 0)
        GTEST_SKIP() << "neither an ext4 nor a tmpfs volume to try";
}

// The ends of the range are held, a second beyond them is not; where the
// range could not be found, the time is read back when set instead.
TEST(StorableDates, TheEndsOfTheRangeAreHeld) {
    const TimeRange range{-100000, 100000};
    const StorableTimes times{range, range};
    const auto text = [](std::int64_t seconds) { return localText(seconds); };
    EXPECT_EQ(unstorableDateMessage(text(range.first), text(range.last), times), QString());
    EXPECT_NE(unstorableDateMessage(text(range.first - 1), {}, times), QString());
    EXPECT_NE(unstorableDateMessage({}, text(range.last + 1), times), QString());
    EXPECT_EQ(unstorableDateMessage({}, text(range.last + 1), StorableTimes{range, {}}), QString());
    EXPECT_EQ(unstorableDateMessage(QStringLiteral("no date"), QStringLiteral("no date"), times),
              QString());
}

} // namespace
