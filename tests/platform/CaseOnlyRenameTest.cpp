// Renames that change only letter case, on a case-insensitive FAT volume
// (through FUSE, as a USB stick may be mounted) and on a case-sensitive one.
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr long kFuseMagic = 0x65735546;

// A fresh FAT image mounted with fusefat in a temporary directory; when that
// cannot be done here, skipReason says why.
class FatVolume {
public:
    FatVolume() {
        if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
            skipReason = QStringLiteral("no /dev/fuse on this machine");
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            skipReason = QStringLiteral("/dev/fuse is not open to this user");
            return;
        }
        const QString mkfs = findTool("mkfs.fat");
        const QString fusefat = findTool("fusefat");
        if (mkfs.isEmpty() || fusefat.isEmpty()) {
            skipReason = QStringLiteral("mkfs.fat or fusefat missing (dosfstools, fusefat)");
            return;
        }
        const QString image = scratch_.path() + QStringLiteral("/fat.img");
        mountPoint = scratch_.path() + QStringLiteral("/mnt");
        QDir().mkpath(mountPoint);
        if (QString error = run(mkfs, {QStringLiteral("-C"), image, QStringLiteral("4096")});
            !error.isEmpty()) {
            skipReason = QStringLiteral("mkfs.fat failed: ") + error;
            return;
        }
        if (QString error =
                run(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image, mountPoint});
            !error.isEmpty()) {
            skipReason = QStringLiteral("fusefat could not mount: ") + error;
            return;
        }
        for (int wait = 0; wait < 250 && !isMounted(); ++wait)
            QThread::msleep(20);
        mounted_ = isMounted();
        if (!mounted_)
            skipReason = QStringLiteral("the fusefat mount did not appear");
    }
    ~FatVolume() {
        if (mounted_)
            run(QStringLiteral("fusermount"),
                {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint});
    }
    FatVolume(const FatVolume&) = delete;
    FatVolume& operator=(const FatVolume&) = delete;

    QString mountPoint;
    QString skipReason;

private:
    QTemporaryDir scratch_;
    bool mounted_ = false;

    static QString findTool(const char* name) {
        return QStandardPaths::findExecutable(QLatin1String(name),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    }
    // Empty on success, else what went wrong.
    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000))
            return process.errorString();
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return {};
        return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    }
    bool isMounted() const {
        struct statfs info {};
        return ::statfs(QFile::encodeName(mountPoint).constData(), &info) == 0 &&
               info.f_type == kFuseMagic;
    }
};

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
    ASSERT_TRUE(platform.rename(*dir, c.from, c.to));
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
    EXPECT_EQ(
        platform.rename(dir.handle(), QStringLiteral("a.txt"), QStringLiteral("A.txt")).kind(),
        ErrorKind::FileExists);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"A.txt", "a.txt"}));
    EXPECT_EQ(dir.read("a.txt"), "lower");
    EXPECT_EQ(dir.read("A.txt"), "upper");
}

} // namespace
