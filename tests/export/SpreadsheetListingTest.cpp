// The worksheet listing, byte for byte, built here from the record layout.
#include "export/core/SpreadsheetListing.h"

#include "ListingFixture.h"
#include "export/core/ExcelFile.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <numeric>

namespace {
using namespace Qt::StringLiterals;

// Puts the low byte first on any host, so word(0x10) is 10 00.
QByteArray word(quint16 value) {
    QByteArray bytes(2, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A record is its type, the length of its data and the data, so an empty record of type 10 is 0A
// 00 00 00.
QByteArray record(quint16 type, const QByteArray& data) {
    return word(type) + word(quint16(data.size())) + data;
}

// The length takes a single byte, so a text can hold at most 255 bytes. The long-title test below
// rests on this limit.
QByteArray counted(const QByteArray& text) {
    return char(text.size()) + text;
}

// Rows and columns count from 1 here and from 0 in the record. The three attribute bytes are
// stored as locked, font, alignment, which is not the order of the parameters.
QByteArray label(int row, int column, quint8 font, quint8 alignment, quint8 locked,
                 const QByteArray& text) {
    return record(4, word(quint16(row - 1)) + word(quint16(column - 1)) + char(locked) +
                         char(font) + char(alignment) + counted(text));
}

// Builds all that comes before the first file row. The tests compare whole byte strings, so the
// order of the records matters as much as their contents.
QByteArray head(const QByteArray& title, const QByteArray& pageTitle) {
    // The little-endian double 0.5, used for all four margins.
    const QByteArray half = QByteArray::fromHex("000000000000E03F");
    QByteArray bytes =
        record(9, word(2) + word(0x10)) + record(66, word(1252)) + record(43, word(0));
    for (const quint16 margin : {40, 38, 39, 41})
        bytes += record(margin, half);
    for (const char format : {0, 1, 4, 3})
        bytes += record(49, word(180) + format + '\0' + counted("Arial"));
    bytes += record(67, QByteArray::fromHex("00000001")); // font 0, left, unlocked
    // Each record names a first and a last column and then a width, whose high byte is 0x0C (12)
    // or 0x3E (62). Three columns are narrow and the filename column is wide, matching the 15-twip
    // case below.
    bytes +=
        record(36, QByteArray::fromHex("0000000C")) + record(36, QByteArray::fromHex("0101000C")) +
        record(36, QByteArray::fromHex("0202000C")) + record(36, QByteArray::fromHex("0303003E"));
    bytes += record(20, counted(pageTitle)) + record(21, counted(pageTitle));
    bytes += label(1, 1, 64, 0, 64, title);
    // The rest of rows 1 and 2 is written as cells with empty text rather than left out.
    for (int column = 2; column <= 4; ++column)
        bytes += label(1, column, 64, 0, 64, {});
    for (int column = 1; column <= 4; ++column)
        bytes += label(2, column, 64, 0, 64, {});
    int column = 1;
    for (const QByteArray heading : {"No.", "Date / Time", "Filesize", "Filename"})
        bytes += label(3, column++, 64, 1, 0, heading);
    return bytes;
}

QByteArray fileRow(int row, const QByteArray& number, const QByteArray& date,
                   const QByteArray& size, const QByteArray& name) {
    return label(row, 1, 0, 1, 0, number) + label(row, 2, 0, 1, 0, date) +
           label(row, 3, 0, 1, 0, size) + label(row, 4, 0, 1, 0, name);
}

// The buffer is read only after CloseFile, so whatever closing still writes is part of the
// comparison. The result comes back through the parameter because the bytes are the return value.
QByteArray written(const Listing& listing, SpreadsheetResult& result) {
    QBuffer buffer;
    ExcelFile excel;
    EXPECT_EQ(excel.CreateFile(buffer), 0);
    result = writeSpreadsheetListing(listing, excel, {});
    EXPECT_EQ(excel.CloseFile(), 0);
    return buffer.data();
}

const QByteArray kEof = record(10, {});

// Cell texts are in code page 1252: é becomes E9, the euro sign 80, and the Japanese character,
// which has no place there, a question mark. The "&" in the directory name is doubled in the page
// texts but not in the title cell.
TEST(SpreadsheetListing, WritesTextCellsInDisplayOrder) {
    ListingFixture fixture("Tom & Jerry");
    fixture.list({{"a,b.txt", "12345", u"9/9/2001 1:46:40 AM"_s},
                  {"caf\xC3\xA9 \xE2\x82\xAC\xE6\x97\xA5 \"{x}\".txt", "", u"d"_s}});
    const QByteArray title = "Directory " + QFile::encodeName(fixture.directory());
    QByteArray pageTitle = title;
    pageTitle.replace("&", "&&");
    SpreadsheetResult result;
    EXPECT_EQ(written(fixture.listing(), result).toHex(' ').toStdString(),
              (head(title, pageTitle) + fileRow(4, "2", "d", "0", "caf\xE9 \x80? \"{x}\".txt") +
               fileRow(5, "1", "9/9/2001 1:46:40 AM", "5", "a,b.txt") + kEof)
                  .toHex(' ')
                  .toStdString());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.rowsLeftOut, 0u);
}

TEST(SpreadsheetListing, AnEmptyListingWritesRowsOneToThree) {
    ListingFixture fixture;
    fixture.list({});
    const QByteArray title = "Directory " + QFile::encodeName(fixture.directory());
    SpreadsheetResult result;
    EXPECT_EQ(written(fixture.listing(), result).toHex(' ').toStdString(),
              (head(title, title) + kEof).toHex(' ').toStdString());
}

// Page texts double "&"; a cut never leaves half of such a pair.
TEST(SpreadsheetListing, ALongTitleIsCutToWhatTheCellsHold) {
    FileListModel empty;
    // "Directory /" and 243 letters make 254 bytes, so the "&" is byte 255 and still fits the
    // cell. Doubled for the page text it would need 256, so both halves are dropped and 254 bytes
    // remain.
    const QString directory = u"/"_s + u"d"_s.repeated(243) + u"&xyz"_s;
    const Listing listing(empty, directory, {}, {});
    SpreadsheetResult result;
    const QByteArray bytes = written(listing, result);
    EXPECT_EQ(result.status, 0);
    const QByteArray title = "Directory /" + QByteArray(243, 'd') + "&";
    const QByteArray pageTitle = "Directory /" + QByteArray(243, 'd');
    EXPECT_TRUE(bytes.contains(record(20, counted(pageTitle))));
    EXPECT_TRUE(bytes.contains(label(1, 1, 64, 0, 64, title)));
}

// The sheet ends at row 65536, stored as 65535, the largest value its 16-bit field can hold. The
// one file beyond is counted in rowsLeftOut, and the status still reports success.
TEST(SpreadsheetListing, FilesPastTheLastRowAreLeftOutAndCounted) {
    constexpr int files = 65534; // rows 4 to 65537
    RowTexts texts;
    for (int i = 0; i < files; ++i)
        texts.append(u"d|m|f|||"_s);
    FileListModel model;
    model.AddArray(texts);
    std::vector<std::int32_t> rows(files);
    std::iota(rows.begin(), rows.end(), 0);
    const Listing listing(model, u"/x"_s, rows, std::vector<qint64>(files, 1));
    SpreadsheetResult result;
    const QByteArray bytes = written(listing, result);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.rowsLeftOut, 1u);
    // The last file cell is directly followed by the end record, so nothing of row 65537 was
    // written, not even wrapped round to row 0.
    EXPECT_TRUE(bytes.endsWith(label(65536, 4, 0, 1, 0, "f") + kEof));
}

struct WidthCase {
    double twipsPerPixel;
    qint16 narrow, wide;
};

class SpreadsheetColumnsTest : public testing::TestWithParam<WidthCase> {};

// The expected widths fit pixels * twips / 120. At 15 twips that gives 12.5 and 62.5, which become
// 12 and 62; rounding halves up would give 13 and 63.
TEST_P(SpreadsheetColumnsTest, Are100And500ScreenPixelsRoundedHalfToEven) {
    const SpreadsheetColumns columns = spreadsheetColumns(GetParam().twipsPerPixel);
    EXPECT_EQ(columns.narrow, GetParam().narrow);
    EXPECT_EQ(columns.wide, GetParam().wide);
}

// 96, 120, 144 and 72 pixels per inch.
INSTANTIATE_TEST_SUITE_P(Screens, SpreadsheetColumnsTest,
                         testing::Values(WidthCase{15, 12, 62}, WidthCase{12, 10, 50},
                                         WidthCase{10, 8, 42}, WidthCase{20, 17, 83}));
} // namespace
