// The comma-separated and rich-text listings, byte for byte.
#include "ListingFixture.h"
#include "export/core/CsvListing.h"
#include "export/core/RtfListing.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {
using namespace Qt::StringLiterals;

// Holds characters special to either format: the comma and quotes for CSV, the braces and
// backslash for rich text.
const QByteArray kDirectory = R"(Fotos {1} \ & Co, "x")";
// Has commas, so CSV must quote it, and is longer than the date column of the rich text, so it is
// cut there.
const QString kLongDate = u"Wednesday, September 9, 2001 1:46:40 AM"_s;

// Shown in reverse: raw\xff first, a,b.txt last.
const std::vector<ListedFile> kFiles = {
    {"a,b.txt", "12345", u"9/9/2001 1:46:40 AM"_s},
    {R"(say "hi".txt)", "", kLongDate},
    {"two\nlines", "xy", u"1/2/2003"_s},
    {"pipe|name", "0123456789", QString()},
    {"caf\xC3\xA9 \xE2\x82\xAC\xE6\x97\xA5.txt", "z", u"d"_s},
    {"raw\xFF", "abc", u"d"_s},
};

// Unlike ExcelFile, these writers are given a device that is already open. The status is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value.
template <typename Writer> QByteArray written(const Listing& listing, Writer writer) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(writer(listing, buffer), 0);
    return buffer.data();
}

QByteArray rtfLines(std::initializer_list<QByteArray> lines) {
    QByteArray joined;
    for (const QByteArray& line : lines)
        joined += line + "\n\r\n";
    return joined;
}

const QByteArray kRtfHead1 =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang3081{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
    R"({\f1\fmodern\fprq1\fcharset0 Courier New;}})";
const QByteArray kRtfHead2 = R"({\*\generator Vellicor 4 ;}\viewkind4\uc1\pard\f0\fs28 )";
const QByteArray kRtfHeading =
    R"(\b\fs24 No.       Date/Time                 FileSize        Filename \b0\par)";

// The number belongs to the row, not to the place on screen: the sixth file is shown first and
// keeps its 6. Fields with a comma, a quote or a line break are quoted, with inner quotes doubled;
// the bar in "pipe|name" needs nothing. The byte 0xFF, which is not valid UTF-8, comes out
// unchanged.
TEST(CsvListing, WritesTheRowsInDisplayOrderQuotingOnlyWhereNeeded) {
    ListingFixture fixture(kDirectory);
    fixture.list(kFiles);
    const QByteArray dir = QFile::encodeName(fixture.dir.path());
    const QByteArray expected = "No,Date/Time,Byte Size,\"Filenames at Directory " + dir +
                                R"(/Fotos {1} \ & Co, ""x""")"
                                "\r\n"
                                "6,d,3,raw\xFF\r\n"
                                "5,d,1,caf\xC3\xA9 \xE2\x82\xAC\xE6\x97\xA5.txt\r\n"
                                "4,,10,pipe|name\r\n"
                                "3,1/2/2003,2,\"two\nlines\"\r\n"
                                R"(2,"Wednesday, September 9, 2001 1:46:40 AM",0,"say ""hi"".txt")"
                                "\r\n"
                                "1,9/9/2001 1:46:40 AM,5,\"a,b.txt\"\r\n";
    EXPECT_EQ(written(fixture.listing(), writeCsvListing), expected);
}

// Number, date and size fill columns of 10, 26 and 16 characters. In row 2 the date is cut after
// "September 9, 20", and the 0 right behind it is the file's size, not part of the year. The
// invalid byte 0xFF appears as U+FFFD, written as the signed 16-bit number 65533 - 65536 = -3. The
// line feed in a name is shown as a symbol, although rtfText by itself would give \'0a.
TEST(RtfListing, WritesEscapedTextInFixedColumns) {
    ListingFixture fixture(kDirectory);
    fixture.list(kFiles);
    const QByteArray dir = QFile::encodeName(fixture.dir.path());
    const QByteArray expected = rtfLines({
        kRtfHead1,
        kRtfHead2 + "Directory " + dir + R"(/Fotos \{1\} \\ & Co, "x"\par)",
        R"(\par)",
        R"(\b\f1 \b0\par)",
        kRtfHeading,
        R"(6         d                         3               raw\u-3 ?\par)",
        R"(5         d                         1               caf\'e9 \'80\u26085 ?.txt\par)",
        R"(4                                   10              pipe|name\par)",
        R"(3         1/2/2003                  2               two\u9252 ?lines\par)", // U+2424
        R"(2         Wednesday, September 9, 200               say "hi".txt\par)",
        R"(1         9/9/2001 1:46:40 AM       5               a,b.txt\par)",
        "}",
    });
    EXPECT_EQ(written(fixture.listing(), writeRtfListing), expected);
}

// The directory name has nothing special here, so the last CSV heading stays unquoted. The rich
// text still needs its closing brace.
TEST(ListingText, AnEmptyListingWritesOnlyTheHeadings) {
    ListingFixture fixture;
    fixture.list({});
    const QByteArray title = "Directory " + QFile::encodeName(fixture.directory());
    EXPECT_EQ(written(fixture.listing(), writeCsvListing),
              "No,Date/Time,Byte Size,Filenames at " + title + "\r\n");
    EXPECT_EQ(written(fixture.listing(), writeRtfListing),
              rtfLines({kRtfHead1, kRtfHead2 + title + R"(\par)", R"(\par)", R"(\b\f1 \b0\par)",
                        kRtfHeading, "}"}));
}

// The mark is put on first and so ends up inside the quotes: 'x,y becomes ''x,y and is then quoted
// for its comma. A mark alone is no reason to quote, as =1+1 shows.
TEST(CsvListing, MarksNamesASpreadsheetWouldEvaluateBeforeQuotingThem) {
    ListingFixture fixture;
    fixture.list({{"=1+1", "", u"d"_s}, {"'x,y", "", u"d"_s}, {"\rz", "", u"d"_s}});
    const QByteArray title = "Directory " + QFile::encodeName(fixture.directory());
    EXPECT_EQ(written(fixture.listing(), writeCsvListing), "No,Date/Time,Byte Size,Filenames at " +
                                                               title +
                                                               "\r\n"
                                                               "3,d,0,\"'\rz\"\r\n"
                                                               "2,d,0,\"''x,y\"\r\n"
                                                               "1,d,0,'=1+1\r\n");
}

struct FormulaMarkCase {
    const char* name;
    QString text;
    QString field;
};

void PrintTo(const FormulaMarkCase& c, std::ostream* os) {
    *os << c.name;
}

class FormulaMarkTest : public testing::TestWithParam<FormulaMarkCase> {};

TEST_P(FormulaMarkTest, MarksOnlyTextsThatStartAFormulaOrAMark) {
    EXPECT_EQ(withFormulaMark(GetParam().text), GetParam().field);
}

// A text that already starts with the mark gets another one, so that removing one leading mark
// gives back the original: "=1" and "'=1" stay distinct as "'=1" and "''=1". Only the first
// character decides, so a blank or a line feed before the equals sign leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Starts, FormulaMarkTest,
    testing::Values(FormulaMarkCase{"Equals", u"=SUM(1,2)"_s, u"'=SUM(1,2)"_s},
                    FormulaMarkCase{"Plus", u"+1 555.txt"_s, u"'+1 555.txt"_s},
                    FormulaMarkCase{"Minus", u"-rf"_s, u"'-rf"_s},
                    FormulaMarkCase{"At", u"@x"_s, u"'@x"_s},
                    FormulaMarkCase{"Tab", u"\tx"_s, u"'\tx"_s},
                    FormulaMarkCase{"CarriageReturn", u"\rx"_s, u"'\rx"_s},
                    FormulaMarkCase{"MarkAlready", u"'quoted"_s, u"''quoted"_s},
                    FormulaMarkCase{"OnlyTheFirstCharacterCounts", u"a=1+1"_s, u"a=1+1"_s},
                    FormulaMarkCase{"LineFeed", u"\n=1"_s, u"\n=1"_s},
                    FormulaMarkCase{"Blank", u" =1"_s, u" =1"_s},
                    FormulaMarkCase{"Empty", QString(), QString()}),
    [](const testing::TestParamInfo<FormulaMarkCase>& info) { return info.param.name; });

struct RtfTextCase {
    const char* name;
    QString text;
    QByteArray rtf;
};

void PrintTo(const RtfTextCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfTextTest : public testing::TestWithParam<RtfTextCase> {};

// Calls rtfText directly, without the columns and the replacing of line feeds that come with a
// whole listing.
TEST_P(RtfTextTest, EscapesAsRichTextRequires) {
    EXPECT_EQ(rtfText(GetParam().text), GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfTextTest,
    testing::Values(RtfTextCase{"GroupsAndBackslash", uR"(a\b{c})"_s, R"(a\\b\{c\})"},
                    RtfTextCase{"Cp1252Letters", u"é€ž"_s, R"(\'e9\'80\'9e)"},
                    RtfTextCase{"ControlCharacters", u"\t\r\n"_s, R"(\'09\'0d\'0a)"},
                    RtfTextCase{"ByteTheCodePageLeavesUnused", u"\u0081"_s, R"(\u129 ?)"},
                    RtfTextCase{"OutsideTheCodePage", u"日"_s, R"(\u26085 ?)"},
                    RtfTextCase{"SurrogatePair", u"\U0001F600"_s, R"(\u-10179 ?\u-8704 ?)"}),
    [](const testing::TestParamInfo<RtfTextCase>& info) { return info.param.name; });
} // namespace
