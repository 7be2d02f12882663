// Records we rewrite, read back by the file server's own unpacker
// (python3-samba), so the server shows the same attributes and creation date.
#include "platform/DosAttrib.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// Prints the fields the server reads from a record given as hex.
const char* const kUnpack = R"(
import sys
try:
    from samba.ndr import ndr_unpack
    from samba.dcerpc import xattr
except ImportError as error:
    print(error)
    sys.exit(3)
record = ndr_unpack(xattr.DOSATTRIB, bytes.fromhex(sys.argv[1]))
info = record.info
print(record.version, record.attrib_hex, info.attrib, hex(info.valid_flags), info.create_time)
)";

// Samba 4.17's record after setting read-only and archive: no text, version 5,
// attributes 0x21 and a creation time in 1995.
const QByteArray kServerRecord = QByteArray::fromHex("000005000500000011000000210000"
                                                     "00ddfdfe1ff198dd01");
constexpr std::uint64_t kServerCreation = 0x01dd98f11ffefdddULL;

class DosAttribReadBack : public ::testing::Test {
protected:
    TempDir dir;
    DirHandle here = dir.handle();
    LinuxPlatform platform;

    QByteArray path(const char* name) const { return dir.nativePath() + '/' + name; }
    QByteArray record(const char* name) const {
        char blob[256];
        const ssize_t length =
            ::getxattr(path(name).constData(), kDosAttribName, blob, sizeof blob);
        return length < 0 ? QByteArray() : QByteArray(blob, length);
    }
    // The unpacker's line for the record, or empty with the reason in skipReason.
    QString unpack(const QByteArray& blob, QString& skipReason) const {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(kUnpack),
                      QString::fromLatin1(blob.toHex())});
        if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit) {
            skipReason = QStringLiteral("/usr/bin/python3 did not run: ") + python.errorString();
            return {};
        }
        const QString output = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
        if (python.exitCode() == 3) {
            skipReason = QStringLiteral("python3-samba is not installed (") + output + u')';
            return {};
        }
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
        return output;
    }
};

TEST_F(DosAttribReadBack, SettingHiddenOnTheServersRecordKeepsItsCreationTime) {
    dir.touch("y.txt");
    ASSERT_EQ(::setxattr(path("y.txt").constData(), kDosAttribName, kServerRecord.constData(),
                         size_t(kServerRecord.size()), 0),
              0);
    ::chmod(path("y.txt").constData(), 0444);
    const QString file = QStringLiteral("y.txt");
    EXPECT_EQ(*platform.attributes(here, FileName::fromText(file)),
              FileAttribute::ReadOnly | FileAttribute::Archive);
    EXPECT_EQ(platform.fileTimes(here, FileName::fromText(file))->creation,
              FileStamp::fromNtTime(std::int64_t(kServerCreation)));

    ASSERT_TRUE(platform.setAttributes(here, FileName::fromText(file), FileAttribute::Hidden));
    EXPECT_EQ(*platform.attributes(here, FileName::fromText(file)), FileAttribute::Hidden);
    QString skipReason;
    const QString fields = unpack(record("y.txt"), skipReason);
    if (fields.isEmpty())
        GTEST_SKIP() << skipReason.toStdString();
    EXPECT_EQ(fields, QStringLiteral("5 0x2 2 0x11 %1").arg(kServerCreation));
}

TEST_F(DosAttribReadBack, OurOwnRecordReadsWithItsCreationTime) {
    dir.touch("n.txt");
    const FileStamp when{1000000000, 0};
    ASSERT_TRUE(platform.setCreationTime(here, "n.txt", when));
    ASSERT_TRUE(
        platform.setAttributes(here, "n.txt", FileAttribute::ReadOnly | FileAttribute::System));
    QString skipReason;
    const QString fields = unpack(record("n.txt"), skipReason);
    if (fields.isEmpty())
        GTEST_SKIP() << skipReason.toStdString();
    EXPECT_EQ(fields, QStringLiteral("3 0x5 5 0x11 %1").arg(when.toNtTime()));
}

// Without a creation time of ours the server would fall back to a date of
// its own: a first record, and one that held Wine's text alone, get ours.
TEST_F(DosAttribReadBack, ARecordWithoutACreationTimeGetsTheOneShownBefore) {
    const std::pair<const char*, QByteArray> starts[] = {{"first.txt", {}}, {"wine.txt", "0x20"}};
    for (const auto& [name, before] : starts) {
        SCOPED_TRACE(name);
        dir.touch(name);
        if (!before.isEmpty()) {
            ASSERT_EQ(::setxattr(path(name).constData(), kDosAttribName, before.constData(),
                                 size_t(before.size()), 0),
                      0);
        }
        const QString file = QString::fromLatin1(name);
        const FileStamp shown = platform.fileTimes(here, FileName::fromText(file))->creation;
        ASSERT_TRUE(platform.setAttributes(here, FileName::fromText(file), FileAttribute::Hidden));
        EXPECT_EQ(platform.fileTimes(here, FileName::fromText(file))->creation,
                  FileStamp::fromNtTime(shown.toNtTime()));
        QString skipReason;
        const QString fields = unpack(record(name), skipReason);
        if (fields.isEmpty())
            GTEST_SKIP() << skipReason.toStdString();
        EXPECT_EQ(fields, QStringLiteral("3 0x2 2 0x11 %1").arg(shown.toNtTime()));
    }
}

} // namespace
