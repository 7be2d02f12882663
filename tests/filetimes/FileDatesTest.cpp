#include "filetimes/FileDates.h"

#include "filetimes/DateText.h"
#include "platform/FileAttributes.h"
#include "platform/FileStatus.h"
#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

class FileDatesTest : public ::testing::Test {
protected:
    TempDir dir;
    DirHandle here = dir.handle();
    LinuxPlatform platform;
    static constexpr std::time_t kOld = 946684800; // 2000-01-01T00:00:00Z

    void SetUp() override {
        dir.touch("f.txt", "data");
        dir.setModified("f.txt", kOld);
        // A known creation time that differs from what the new dates set.
        ASSERT_TRUE(platform.setCreationTime(here, "f.txt", FileStamp{kOld, 0}));
    }
    FileTimes times() const { return *platform.fileTimes(here, "f.txt"); }
    static QString text(const CivilDateTime& c) { return generalDateText(dateTimeValue(c)); }
    static std::int64_t localStamp(const CivilDateTime& c) { return stampFromLocal(c)->seconds; }
};

TEST_F(FileDatesTest, OnlyTheModifiedText) {
    const CivilDateTime when{2024, 7, 14, 10, 20, 30};
    EXPECT_EQ(SetFileDates(platform, here, "f.txt", {}, text(when)).value(), true);
    EXPECT_EQ(times().modified.seconds, localStamp(when));
    EXPECT_EQ(times().creation.seconds, kOld);
}

TEST_F(FileDatesTest, OnlyTheCreationText) {
    const CivilDateTime when{2023, 1, 2, 3, 4, 5};
    EXPECT_EQ(SetFileDates(platform, here, "f.txt", text(when), {}).value(), true);
    EXPECT_EQ(times().creation.seconds, localStamp(when));
    EXPECT_EQ(times().modified.seconds, kOld);
    EXPECT_EQ(civilDateTime(GetCreationDate(platform, here, "f.txt")), when);
}

TEST_F(FileDatesTest, ADateWithoutTimeIsLocalMidnight) {
    const QString dateOnly = systemDateText().shortDate(dateTimeValue({2022, 5, 6, 0, 0, 0}));
    EXPECT_EQ(SetFileDates(platform, here, "f.txt", dateOnly, dateOnly).value(), true);
    EXPECT_EQ(times().modified.seconds, localStamp({2022, 5, 6, 0, 0, 0}));
    EXPECT_EQ(times().creation.seconds, localStamp({2022, 5, 6, 0, 0, 0}));
}

TEST_F(FileDatesTest, BothEmptyReturnsFalseAndChangesNothing) {
    ASSERT_TRUE(
        platform.setAttributes(here, "f.txt", FileAttribute::ReadOnly | FileAttribute::Archive));
    EXPECT_EQ(SetFileDates(platform, here, "f.txt", {}, {}).value(), false);
    EXPECT_EQ(*platform.attributes(here, "f.txt"),
              FileAttribute::ReadOnly | FileAttribute::Archive);
    EXPECT_EQ(times().modified.seconds, kOld);
}

// The owner dates a read-only file as it stands: its mode and its stored
// attributes stay; only the creation time in the record changes.
TEST_F(FileDatesTest, AReadOnlyFileKeepsItsModeAndItsRecord) {
    ASSERT_TRUE(
        platform.setAttributes(here, "f.txt", FileAttribute::ReadOnly | FileAttribute::Archive));
    const QByteArray path = dir.nativePath() + "/f.txt";
    ASSERT_EQ(::chmod(path.constData(), 0444), 0);
    const auto record = [&] { return readDosAttrib(path.constData()); };
    const auto rawRecord = [&] {
        QByteArray bytes(256, '\0');
        const ssize_t n = ::getxattr(path.constData(), "user.DOSATTRIB", bytes.data(), 256);
        return bytes.left(n < 0 ? 0 : n);
    };
    const auto mode = [&] {
        struct stat st {};
        ::stat(path.constData(), &st);
        return st.st_mode & 07777;
    };
    const auto before = record();
    const QByteArray rawBefore = rawRecord();
    ASSERT_TRUE(before);

    const CivilDateTime when{2024, 7, 14, 10, 20, 30};
    EXPECT_EQ(SetFileDates(platform, here, "f.txt", {}, text(when)).value(), true);
    EXPECT_EQ(times().modified.seconds, localStamp(when));
    EXPECT_EQ(mode(), mode_t(0444));
    EXPECT_EQ(rawRecord(), rawBefore);

    EXPECT_EQ(SetFileDates(platform, here, "f.txt", text(when), {}).value(), true);
    EXPECT_EQ(times().creation.seconds, localStamp(when));
    EXPECT_EQ(mode(), mode_t(0444));
    EXPECT_EQ(record()->attributes, before->attributes);
}

TEST_F(FileDatesTest, HiddenOrMissingFilesAreLeftAlone) {
    ASSERT_TRUE(platform.setAttributes(here, "f.txt", FileAttribute::Hidden));
    const QString when = text({2024, 7, 14, 10, 20, 30});
    EXPECT_EQ(SetFileDates(platform, here, "f.txt", when, when).value(), false);
    EXPECT_EQ(*platform.attributes(here, "f.txt"), FileAttribute::Hidden);
    EXPECT_EQ(times().modified.seconds, kOld);
    EXPECT_EQ(SetFileDates(platform, here, "missing", when, when).value(), false);
}

TEST_F(FileDatesTest, UnreadableFileShowsThe1601Date) {
    EXPECT_EQ(GetCreationDate(platform, here, "missing"), unreadableCreationValue());
}

TEST(FormatDate, FixedPatternsAndTheShortDate) {
    const DateTimeValue value = dateTimeValue({2026, 3, 4, 5, 6, 7});
    const char* expected[] = {"04/03/26", "04/03/2026", "04-03-26", "04-03-2026",
                              "03/04/26", "03/04/2026", "03-04-26", "03-04-2026"};
    for (int format = 1; format <= 8; ++format)
        EXPECT_EQ(FormatDate(value, format), QLatin1String(expected[format - 1])) << format;
    EXPECT_EQ(FormatDate(value, 0), systemDateText().shortDate(value));
    EXPECT_EQ(FormatDate(value), FormatDate(value, 0));
    EXPECT_EQ(FormatDate(value, 9), QString());
    EXPECT_EQ(FormatDate(value, -1), QString());
}

} // namespace
