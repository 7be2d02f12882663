/*
 * Drives the worksheet writer through its public calls and compares the bytes it leaves and the
 * statuses it returns with values spelled out by hand. Two tables feed parameterized tests: calls
 * that must succeed with given bytes, and calls that must fail and leave the output as it was.
 * Each case holds its call as an Operation and runs it on a fresh writer whose file is already
 * open. The other tests follow the life of a file: calls without an open one, closing, release,
 * reuse, replacing an older file and a full disk.
 */
#include "export/core/ExcelFile.h"

#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {
using namespace Qt::StringLiterals;
using Operation = std::function<qint16(ExcelFile&)>;

// fromHex skips characters that are not hex digits, so the blanks between bytes are there for the
// reader only. A mistyped letter past F would be skipped just as quietly and give a wrong expected
// value.
QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// The begin-of-file record and the code page its texts are in.
const QByteArray kStart = hex("09 00 04 00 02 00 10 00 42 00 02 00 E4 04");
// Type 0x000A with a length of 0: the record has no body, so these four bytes are all of it.
const QByteArray kEof = hex("0A 00 00 00");
// The number 0.5 as an IEEE 754 double, 0x3FE0000000000000, lowest byte first.
const QByteArray kHalf = hex("00 00 00 00 00 00 E0 3F");

// Counts characters, not UTF-16 units, which is why it takes a char32_t: 256 of a character
// outside the BMP give a QString of size 512.
QString repeated(char32_t character, int count) {
    return QString::fromUcs4(&character, 1).repeated(count);
}

// A property gives back no status; as an operation it reports 0.
Operation property(void (ExcelFile::*set)(bool), bool value) {
    // The setter and the value are captured by copy, because the Operation runs long after this
    // function has returned.
    return [=](ExcelFile& excel) {
        (excel.*set)(value);
        // As this status cannot fail, such a case is decided by its bytes alone.
        return qint16(0);
    };
}

// The bytes are written out in full instead of as kStart + kEof, so this test also guards the two
// constants the others build on. Numbers are stored low byte first: E4 04 is 0x04E4, code page
// 1252.
TEST(ExcelFileTest, EmptyFileIsTheBeginCodePageAndEndRecords) {
    QBuffer buffer;
    ExcelFile excel;
    ASSERT_EQ(excel.CreateFile(buffer), 0);
    ASSERT_EQ(excel.CloseFile(), 0);
    EXPECT_EQ(buffer.data(), hex("09 00 04 00 02 00 10 00 42 00 02 00 E4 04 0A 00 00 00"));
}

// One call that must succeed on an open file. The bytes it adds form a record: a two-byte type, a
// two-byte length that counts only the body, then the body.
struct RecordCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits only, or GoogleTest refuses it.
    const char* name;
    Operation operation;
    // Given in the file's units, not the caller's. A column width of 12 is stored as 12 * 256 =
    // 0x0C00, a font height of 9 as 9 * 20 = 180 = 0x00B4. The cell style's 197 splits into 3 * 64
    // + 5: font 3 has its own byte, and format 5 joins the lock bits 192 as 0xC5. Empty where the
    // call succeeds without writing, as with value type 3.
    QByteArray bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase. Without it a failure would print the struct as raw memory.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class ExcelRecordTest : public testing::TestWithParam<RecordCase> {};

// The bytes are compared while the file is still open, so no end record follows them. The buffer
// is declared before the writer because the writer goes first at the end of the test, and its
// release still writes to the buffer.
TEST_P(ExcelRecordTest, AppendsTheRecord) {
    QBuffer buffer;
    ExcelFile excel;
    ASSERT_EQ(excel.CreateFile(buffer), 0);
    EXPECT_EQ(GetParam().operation(excel), 0);
    // Compared as spaced hex text so that a failure shows readable bytes. What CreateFile wrote is
    // cut off first.
    EXPECT_EQ(buffer.data().mid(kStart.size()).toHex(' '), GetParam().bytes.toHex(' '));
}

// The longest text a record can take, since its length is stored in one byte: 255 is FF.
const QString k255 = repeated('x', 255);

// LabelNo traced: type 04 00, then length 0B 00 = 11 for two bytes of row, two of column, three
// attributes, the text length and three letters. Rows and columns count from 1 in the call and
// from 0 in the file, so row 3, column 1 become 02 00 and 00 00. WriteValue takes font, alignment,
// hidden/locked, but the file has hidden/locked first: 64, 1, 0 is stored as 00 40 01. The rows
// around 32768 show that the row is an unsigned word: row 32769 is 00 80.
INSTANTIATE_TEST_SUITE_P(
    Records, ExcelRecordTest,
    testing::Values(
        RecordCase{"LabelNo",
                   [](ExcelFile& e) { return e.WriteValue(2, 64, 1, 0, 3, 1, u"No."_s); },
                   hex("04 00 0B 00 02 00 00 00 00 40 01 03 4E 6F 2E")},
        RecordCase{"LabelOf255Characters",
                   [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 1, k255); },
                   hex("04 00 07 01 00 00 00 00 00 00 00 FF") + QByteArray(255, 'x')},
        RecordCase{"LabelInCodePage1252",
                   [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 1, u"é€日"_s); },
                   hex("04 00 0B 00 00 00 00 00 00 00 00 03 E9 80 3F")},
        RecordCase{"LabelOfANumberIsItsDecimalText",
                   [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 1, 42); },
                   hex("04 00 0A 00 00 00 00 00 00 00 00 02 34 32")},
        RecordCase{"EmptyLabel", [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 2, 1, u""_s); },
                   hex("04 00 08 00 01 00 00 00 00 00 00 00")},
        RecordCase{"AttributeBytesInOrderHiddenLockedFontAlignment",
                   [](ExcelFile& e) { return e.WriteValue(2, 192, 255, 128, 1, 1, u""_s); },
                   hex("04 00 08 00 00 00 00 00 80 C0 FF 00")},
        RecordCase{"NumberHalf", [](ExcelFile& e) { return e.WriteValue(1, 0, 0, 0, 1, 1, 0.5); },
                   hex("03 00 0F 00 00 00 00 00 00 00 00") + kHalf},
        RecordCase{"NumberFromText",
                   [](ExcelFile& e) { return e.WriteValue(1, 0, 0, 0, 1, 1, u" 0.5 "_s); },
                   hex("03 00 0F 00 00 00 00 00 00 00 00") + kHalf},
        RecordCase{"Integer", [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 2, 3, 1234); },
                   hex("02 00 09 00 01 00 02 00 00 00 00 D2 04")},
        RecordCase{"IntegerLargest",
                   [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, 32767); },
                   hex("02 00 09 00 00 00 00 00 00 00 00 FF 7F")},
        RecordCase{"IntegerRoundsHalfToEven",
                   [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, 2.5); },
                   hex("02 00 09 00 00 00 00 00 00 00 00 02 00")},
        RecordCase{"IntegerJustBelowZeroRoundsToZero",
                   [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, -0.4); },
                   hex("02 00 09 00 00 00 00 00 00 00 00 00 00")},
        RecordCase{"IntegerFromText",
                   [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, u"12"_s); },
                   hex("02 00 09 00 00 00 00 00 00 00 00 0C 00")},
        RecordCase{"Row32767",
                   [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 32767, 1, u""_s); },
                   hex("04 00 08 00 FE 7F 00 00 00 00 00 00")},
        RecordCase{"Row32768",
                   [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 32768, 1, u""_s); },
                   hex("04 00 08 00 FF 7F 00 00 00 00 00 00")},
        RecordCase{"Row32769",
                   [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 32769, 1, u""_s); },
                   hex("04 00 08 00 00 80 00 00 00 00 00 00")},
        RecordCase{"Row65536Column256",
                   [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 65536, 256, u""_s); },
                   hex("04 00 08 00 FF FF FF 00 00 00 00 00")},
        RecordCase{"OtherValueTypeWritesNothing",
                   [](ExcelFile& e) { return e.WriteValue(3, 0, 0, 0, 1, 1, u"x"_s); },
                   {}},
        RecordCase{"TopMargin", [](ExcelFile& e) { return e.SetMargin(40, 0.5); },
                   hex("28 00 08 00") + kHalf},
        RecordCase{"MarginTypeIsNotChecked", [](ExcelFile& e) { return e.SetMargin(7, 0.5); },
                   hex("07 00 08 00") + kHalf},
        RecordCase{"ColumnWidth", [](ExcelFile& e) { return e.SetColumnWidth(1, 1, 12); },
                   hex("24 00 04 00 00 00 00 0C")},
        RecordCase{"ColumnWidthRangeWidest",
                   [](ExcelFile& e) { return e.SetColumnWidth(3, 256 - 1, 127); },
                   hex("24 00 04 00 02 FE 00 7F")},
        RecordCase{"Font", [](ExcelFile& e) { return e.SetFont(u"Arial"_s, 9, 1); },
                   hex("31 00 0A 00 B4 00 01 00 05 41 72 69 61 6C")},
        RecordCase{"FontHighest", [](ExcelFile& e) { return e.SetFont(u"é"_s, 1638, 15); },
                   hex("31 00 06 00 F8 7F 0F 00 01 E9")},
        // Font 3 and number format 5 apart, the lock bits beside the format.
        RecordCase{"CellStyle", [](ExcelFile& e) { return e.SetCellStyle(192 + 5, 0x8B, 192); },
                   hex("43 00 04 00 03 00 C5 8B")},
        RecordCase{"CellStyleOfTheFileRows", [](ExcelFile& e) { return e.SetCellStyle(0, 1, 0); },
                   hex("43 00 04 00 00 00 00 01")},
        RecordCase{"Header", [](ExcelFile& e) { return e.SetHeader(u"Dir"_s); },
                   hex("14 00 04 00 03 44 69 72")},
        RecordCase{"FooterOf255Characters", [](ExcelFile& e) { return e.SetFooter(k255); },
                   hex("15 00 00 01 FF") + QByteArray(255, 'x')},
        RecordCase{"PrintGridLines", property(&ExcelFile::PrintGridLines, true),
                   hex("2B 00 02 00 01 00")},
        RecordCase{"NoGridLines", property(&ExcelFile::PrintGridLines, false),
                   hex("2B 00 02 00 00 00")},
        RecordCase{"Protect", property(&ExcelFile::ProtectSpreadsheet, true),
                   hex("12 00 02 00 01 00")},
        RecordCase{"Unprotect", property(&ExcelFile::ProtectSpreadsheet, false),
                   hex("12 00 02 00 00 00")}),
    [](const auto& info) { return std::string(info.param.name); });

// One call that must fail on an open file. Status 6 stands for an argument or number out of range,
// 13 for a value that does not convert to the wanted type. Integers are judged after rounding half
// to even: 32767.5 becomes 32768 and fails, -0.6 becomes -1 and fails, while -0.4 becomes 0 and is
// accepted in the table above.
struct CheckCase {
    const char* name;
    Operation operation;
    qint16 status;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class ExcelCheckTest : public testing::TestWithParam<CheckCase> {};

// The whole buffer must still equal kStart, so a call has to finish its checks before it writes
// the first byte of a record. A type and length without their body would make everything after
// them unreadable.
TEST_P(ExcelCheckTest, FailsAndWritesNothing) {
    QBuffer buffer;
    ExcelFile excel;
    ASSERT_EQ(excel.CreateFile(buffer), 0);
    EXPECT_EQ(GetParam().operation(excel), GetParam().status);
    EXPECT_EQ(buffer.data(), kStart);
}

// One character more than the length byte can count.
const QString k256 = repeated('x', 256);
// Every ordered comparison with NaN is false, so a check that only looks for values below 0 or
// above 32767 would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Some limits come from the stored form. A font height of 1639 would be 1639 * 20 = 32780, past
// 32767, while 1638 gives 32760 and fits. The margin type is itself the record's type word, so 7
// is accepted but 65536 is not. Attributes are checked before the value type: type 3 with
// alignment 256 gives 6, though type 3 alone succeeds. An empty text is a valid label but no
// number; a QVariant without a value is neither.
INSTANTIATE_TEST_SUITE_P(
    Checks, ExcelCheckTest,
    testing::Values(
        CheckCase{"Row0", [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 0, 1, u""_s); }, 6},
        CheckCase{"Row65537",
                  [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 65537, 1, u""_s); }, 6},
        CheckCase{"Column0", [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 0, u""_s); }, 6},
        CheckCase{"Column257", [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 257, u""_s); },
                  6},
        CheckCase{"HiddenLocked256",
                  [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 256, 1, 1, u""_s); }, 6},
        CheckCase{"CellFontUsedNegative",
                  [](ExcelFile& e) { return e.WriteValue(2, -1, 0, 0, 1, 1, u""_s); }, 6},
        CheckCase{"Alignment256",
                  [](ExcelFile& e) { return e.WriteValue(2, 0, 256, 0, 1, 1, u""_s); }, 6},
        CheckCase{"AttributeCheckedBeforeValueType",
                  [](ExcelFile& e) { return e.WriteValue(3, 0, 256, 0, 1, 1, u""_s); }, 6},
        CheckCase{"CellStyleFont256", [](ExcelFile& e) { return e.SetCellStyle(256, 0, 0); }, 6},
        CheckCase{"CellStyleAlignmentNegative",
                  [](ExcelFile& e) { return e.SetCellStyle(0, -1, 0); }, 6},
        CheckCase{"CellStyleHiddenLocked256",
                  [](ExcelFile& e) { return e.SetCellStyle(0, 0, 256); }, 6},
        CheckCase{"IntegerNegative",
                  [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, -1); }, 6},
        CheckCase{"IntegerRoundsBelowZero",
                  [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, -0.6); }, 6},
        CheckCase{"Integer32768",
                  [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, 32768); }, 6},
        CheckCase{"IntegerRoundsPast32767",
                  [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, 32767.5); }, 6},
        CheckCase{"IntegerNaN", [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, kNaN); },
                  6},
        CheckCase{"IntegerFromNonNumericText",
                  [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, u"12a"_s); }, 13},
        CheckCase{"NumberFromNonNumericText",
                  [](ExcelFile& e) { return e.WriteValue(1, 0, 0, 0, 1, 1, u""_s); }, 13},
        CheckCase{"NumberWithoutValue",
                  [](ExcelFile& e) { return e.WriteValue(1, 0, 0, 0, 1, 1, QVariant()); }, 13},
        CheckCase{"LabelWithoutValue",
                  [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 1, QVariant()); }, 13},
        CheckCase{"LabelOf256Characters",
                  [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 1, k256); }, 6},
        CheckCase{"LabelOf256CharactersOutsideBmpCountsCharacters",
                  [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 1, repeated(U'😀', 256)); },
                  6},
        CheckCase{"MarginTypeNegative", [](ExcelFile& e) { return e.SetMargin(-1, 0.5); }, 6},
        CheckCase{"MarginTypePastAWord", [](ExcelFile& e) { return e.SetMargin(65536, 0.5); }, 6},
        CheckCase{"FirstColumn0", [](ExcelFile& e) { return e.SetColumnWidth(0, 1, 12); }, 6},
        CheckCase{"LastColumn0", [](ExcelFile& e) { return e.SetColumnWidth(1, 0, 12); }, 6},
        CheckCase{"Width128", [](ExcelFile& e) { return e.SetColumnWidth(1, 1, 128); }, 6},
        CheckCase{"WidthNegative", [](ExcelFile& e) { return e.SetColumnWidth(1, 1, -1); }, 6},
        CheckCase{"FontNameOf256", [](ExcelFile& e) { return e.SetFont(k256, 9, 0); }, 6},
        CheckCase{"FontFormat256", [](ExcelFile& e) { return e.SetFont(u"Arial"_s, 9, 256); }, 6},
        CheckCase{"FontFormatNegative", [](ExcelFile& e) { return e.SetFont(u"Arial"_s, 9, -1); },
                  6},
        CheckCase{"FontHeight1639", [](ExcelFile& e) { return e.SetFont(u"Arial"_s, 1639, 0); }, 6},
        CheckCase{"FontHeightNegative", [](ExcelFile& e) { return e.SetFont(u"Arial"_s, -1, 0); },
                  6},
        CheckCase{"HeaderOf256", [](ExcelFile& e) { return e.SetHeader(k256); }, 6},
        CheckCase{"FooterOf256", [](ExcelFile& e) { return e.SetFooter(k256); }, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Every operation that writes, each valid when a file is open.
const std::pair<const char*, Operation> kWritingOperations[] = {
    {"CloseFile", [](ExcelFile& e) { return e.CloseFile(); }},
    {"Integer", [](ExcelFile& e) { return e.WriteValue(0, 0, 0, 0, 1, 1, 1); }},
    {"Number", [](ExcelFile& e) { return e.WriteValue(1, 0, 0, 0, 1, 1, 0.5); }},
    {"Label", [](ExcelFile& e) { return e.WriteValue(2, 0, 0, 0, 1, 1, u"x"_s); }},
    {"SetMargin", [](ExcelFile& e) { return e.SetMargin(38, 0.5); }},
    {"SetColumnWidth", [](ExcelFile& e) { return e.SetColumnWidth(1, 1, 12); }},
    {"SetFont", [](ExcelFile& e) { return e.SetFont(u"Arial"_s, 9, 0); }},
    {"SetHeader", [](ExcelFile& e) { return e.SetHeader(u"x"_s); }},
    {"SetFooter", [](ExcelFile& e) { return e.SetFooter(u"x"_s); }},
};

// Puts each operation through the three ways to have no open file: never created, failed to
// create, already closed. The file name is relative and is then looked for through dir, so the
// test counts on TempDir being the working directory.
TEST(ExcelFileTest, WithoutAnOpenFileEveryWriteFailsWithBadFileNumber) {
    TempDir dir;
    for (const auto& [name, operation] : kWritingOperations) {
        SCOPED_TRACE(name);
        ExcelFile never;
        EXPECT_EQ(operation(never), 52);

        ExcelFile failed;
        EXPECT_NE(failed.CreateFile(u"missing/listing.xls"_s), 0);
        EXPECT_EQ(operation(failed), 52);
        // The two properties return no status, so their doing nothing can only be seen from
        // outside: here no directory appears, and below the closed buffer keeps its bytes.
        failed.PrintGridLines(true);
        failed.ProtectSpreadsheet(true);
        EXPECT_FALSE(dir.exists("missing"));

        QBuffer buffer;
        ExcelFile closed;
        ASSERT_EQ(closed.CreateFile(buffer), 0);
        ASSERT_EQ(closed.CloseFile(), 0);
        EXPECT_EQ(operation(closed), 52);
        closed.PrintGridLines(true);
        closed.ProtectSpreadsheet(true);
        EXPECT_EQ(buffer.data(), kStart + kEof);
    }
}

// The inner scope makes both writers go while their buffers live on to be examined. The one still
// open must add the end record and close its device; the closed one must not add a second end
// record.
TEST(ExcelFileTest, ReleaseFinishesAnOpenFileAndLeavesAClosedOneAlone) {
    QBuffer open;
    QBuffer closed;
    {
        ExcelFile stillOpen;
        ASSERT_EQ(stillOpen.CreateFile(open), 0);
        ASSERT_EQ(stillOpen.SetHeader(u"x"_s), 0);

        ExcelFile finished;
        ASSERT_EQ(finished.CreateFile(closed), 0);
        ASSERT_EQ(finished.CloseFile(), 0);
        EXPECT_EQ(finished.CloseFile(), 52);
    }
    EXPECT_EQ(open.data(), kStart + hex("14 00 02 00 01 78") + kEof);
    // The writer opened this device in CreateFile, so it also has to close it.
    EXPECT_FALSE(open.isOpen());
    EXPECT_EQ(closed.data(), kStart + kEof);
}

// A refused CreateFile must not disturb the file in progress: the first buffer still ends as a
// complete file. CloseFile then frees the same object for the next one.
TEST(ExcelFileTest, OneFileAtATimeAndANewOneAfterClosing) {
    QBuffer first;
    QBuffer second;
    ExcelFile excel;
    ASSERT_EQ(excel.CreateFile(first), 0);
    EXPECT_EQ(excel.CreateFile(second), 55);
    EXPECT_EQ(excel.CreateFile(u"other.xls"_s), 55);
    EXPECT_FALSE(second.isOpen());
    ASSERT_EQ(excel.CloseFile(), 0);
    EXPECT_EQ(first.data(), kStart + kEof);

    ASSERT_EQ(excel.CreateFile(second), 0);
    ASSERT_EQ(excel.CloseFile(), 0);
    EXPECT_EQ(second.data(), kStart + kEof);
}

// CreateFile opens the device itself and refuses one that is already open. The refusal leaves the
// writer without a file, hence 52 from CloseFile.
TEST(ExcelFileTest, DeviceOpenedElsewhereIsRefused) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ExcelFile excel;
    EXPECT_EQ(excel.CreateFile(buffer), 55);
    EXPECT_EQ(excel.CloseFile(), 52);
    EXPECT_TRUE(buffer.data().isEmpty());
}

// An older file is replaced whole, whether it is shown in listings or hidden.
TEST(ExcelFileTest, FileByNameReplacesAnOlderLongerFile) {
    TempDir dir;
    for (const QByteArray name : {"listing.xls", ".hidden.xls"}) {
        SCOPED_TRACE(name.toStdString());
        // The new file has 14 + 6 + 4 = 24 bytes, so any of the older 100 left in place would show
        // as a tail of "z".
        dir.touch(name, QByteArray(100, 'z'));
        ExcelFile excel;
        ASSERT_EQ(excel.CreateFile(QString::fromLatin1(name)), 0);
        ASSERT_EQ(excel.SetFooter(u"x"_s), 0);
        ASSERT_EQ(excel.CloseFile(), 0);
        EXPECT_EQ(dir.read(name), kStart + hex("15 00 02 00 01 78") + kEof);
    }
    // The exact list of names also fails if a temporary file is left beside the result.
    EXPECT_EQ(dir.names(), (QList<QByteArray>{".hidden.xls", "listing.xls"}));
}

TEST(ExcelFileTest, CreateFileReportsWhyItFailed) {
    TempDir dir;
    dir.makeDir("folder");
    const struct {
        QString name;
        qint16 status;
    } cases[] = {
        {u"missing/listing.xls"_s, 76}, // path not found
        {u""_s, 76},
        {u"folder"_s, 75}, // a directory: path or file access error
    };
    for (const auto& c : cases) {
        // A new writer for each name, so that no case can be answered with the 55 of a file still
        // open.
        ExcelFile excel;
        EXPECT_EQ(excel.CreateFile(c.name), c.status) << c.name.toStdString();
    }
}

// A worksheet saved over an older one on a disk with no room left.
class ExcelFileFullDiskTest : public testing::Test {
protected:
    // The older file has to be written and closed before the disk is filled: afterwards there is
    // no room for it, and until close its bytes may still sit in QFile's buffer. A skip here also
    // keeps the test body from running.
    void SetUp() override {
        if (!disk.mounted())
            GTEST_SKIP() << disk.reason();
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kOld), kOld.size());
        file.close();
        disk.fill();
    }
    // Checks the names as well as the bytes, so a half-written new file may not stay on the disk
    // either.
    void expectTheOlderFileWhole() const {
        EXPECT_EQ(readFileAt(QFile::encodeName(name)), kOld);
        EXPECT_EQ(namesIn(disk.nativePath()), (QList<QByteArray>{"filler", "listing.xls"}));
    }

    // Holds a footer, which none of the tests below write, so a new file cannot pass for the older
    // one.
    const QByteArray kOld = kStart + hex("15 00 02 00 01 78") + kEof;
    SmallTmpfs disk;
    // Built from disk, so it must stay declared after it: members are initialized in order of
    // declaration.
    QString name = disk.path() + u"/listing.xls"_s;
};

TEST_F(ExcelFileFullDiskTest, FullDiskIsReportedAtTheLatestByCloseFile) {
    ExcelFile excel;
    ASSERT_EQ(excel.CreateFile(name), 0); // still in the write buffer
    EXPECT_EQ(excel.CloseFile(), 61);
    // A CloseFile that fails still gives up the file, so the second call finds none.
    EXPECT_EQ(excel.CloseFile(), 52);
    expectTheOlderFileWhole();
}

// Each record takes 4 + 8 + 255 = 267 bytes, so the loop can hand over about 2.67 million. The
// limit on writes ends the test even if no write reports the full disk.
TEST_F(ExcelFileFullDiskTest, FullDiskPastTheBufferIsReportedByTheWriteThatMetIt) {
    ExcelFile excel;
    ASSERT_EQ(excel.CreateFile(name), 0);
    const QString text = repeated('x', 255);
    qint16 status = 0;
    int writes = 0;
    // Far more than any write buffer holds.
    while (status == 0 && writes < 10000) {
        status = excel.WriteValue(2, 0, 0, 0, 1, 1, text);
        ++writes;
    }
    EXPECT_EQ(status, 61);
    EXPECT_LT(writes, 10000);
    // The failure is remembered: CloseFile reports it again instead of putting the incomplete file
    // in the older one's place.
    EXPECT_EQ(excel.CloseFile(), 61);
    expectTheOlderFileWhole();
}

// Released with the file still open, the writer finishes it, but a file that
// could not be written whole never takes the older one's place.
TEST_F(ExcelFileFullDiskTest, ReleaseKeepsTheOlderFileWhenTheNewOneDidNotFit) {
    {
        ExcelFile excel;
        ASSERT_EQ(excel.CreateFile(name), 0);
        ASSERT_EQ(excel.SetHeader(u"x"_s), 0);
    }
    expectTheOlderFileWhole();
}
} // namespace
