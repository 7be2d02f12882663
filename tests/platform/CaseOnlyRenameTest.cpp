// Renames that change only letter case, on a case-insensitive FAT volume
// (through FUSE, as a USB stick may be mounted) and on a case-sensitive one.
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/FatVolume.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList namesIn(const QString& path) {
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

struct CaseOnlyCase {
    const char* label;
    QString from, to;
};

void PrintTo(const CaseOnlyCase& c, std::ostream* out) {
    *out << c.label;
}

class CaseOnlyOnFat : public ::testing::TestWithParam<CaseOnlyCase> {};

// A name near the longest the volume takes leaves no room for a longer one
// on the way.
TEST_P(CaseOnlyOnFat, WorksOnAFatVolumeThatSeesBothSpellingsAsOneFile) {
    const CaseOnlyCase& c = GetParam();
    FatVolume volume;
    if (!volume.skipReason.isEmpty())
        GTEST_SKIP() << volume.skipReason.toStdString();
    QFile file(volume.mountPoint + QLatin1Char('/') + c.from);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();
    LinuxPlatform platform;
    const auto dir = platform.openDirectory(volume.mountPoint);
    ASSERT_TRUE(dir);
    ASSERT_TRUE(platform.rename(*dir, FileName::fromText(c.from), FileName::fromText(c.to)));
    EXPECT_EQ(namesIn(volume.mountPoint), QStringList{c.to});
    EXPECT_EQ(*platform.readWholeFile(*dir, c.to, 7), "content");
}

INSTANTIATE_TEST_SUITE_P(
    Names, CaseOnlyOnFat,
    ::testing::Values(CaseOnlyCase{"short", QStringLiteral("a.txt"), QStringLiteral("A.TXT")},
                      CaseOnlyCase{"long", QString(246, u'a') + QStringLiteral(".txt"),
                                   QString(246, u'A') + QStringLiteral(".txt")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CaseOnlyRename, TwoFilesOnACaseSensitiveVolumeStayApart) {
    TempDir dir;
    dir.touch("a.txt", "lower");
    dir.touch("A.txt", "upper");
    LinuxPlatform platform;
    EXPECT_EQ(platform.rename(dir.handle(), "a.txt", "A.txt").kind(), ErrorKind::FileExists);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"A.txt", "a.txt"}));
    EXPECT_EQ(dir.read("a.txt"), "lower");
    EXPECT_EQ(dir.read("A.txt"), "upper");
}

} // namespace
