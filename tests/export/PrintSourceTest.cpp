// Printing the listing through a stand-in queue that keeps the PDF document,
// read back with pdftotext: where each text lands on which page, and what a
// refused job shows.
#include "export/widgets/PrintSource.h"

#include "ListingFixture.h"
#include "RecordingExportUi.h"
#include "export/widgets/PrintQueue.h"

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace {
using namespace Qt::StringLiterals;

// Pages count from 1. y grows downwards from the top of the page, so sorting by it gives reading
// order.
struct Word {
    int page;
    double x, y;
    QString text;
};

// Words of the PDF with their page and top-left corner in points.
std::vector<Word> pdfWords(const QString& pdf) {
    // With -bbox, pdftotext writes XHTML with one page element per page and, inside it, one word
    // element per word with its box as attributes. The "-" sends it to standard output, where it
    // is parsed as XML.
    QProcess process;
    process.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QXmlStreamReader xml(process.readAllStandardOutput());
    std::vector<Word> words;
    int page = 0;
    // atEnd is also true after a parse error, so malformed output ends the loop with the words
    // read so far.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page")
            ++page;
        if (xml.name() == u"word") {
            const auto at = [&](const char* name) {
                return xml.attributes().value(QLatin1String(name)).toDouble();
            };
            // The corner is read before readElementText, which moves the reader on to the end tag,
            // where the attributes are gone.
            const double x = at("xMin"), y = at("yMin");
            words.push_back({page, x, y, xml.readElementText()});
        }
    }
    return words;
}

// A printed line: its page and the texts that start at each column.
struct Line {
    int page;
    QStringList columns;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by its name and argument type, and uses it to print lines readably when a
// comparison fails.
void PrintTo(const Line& line, std::ostream* os) {
    *os << "page " << line.page << ": " << line.columns.join(u" | "_s).toStdString();
}

// Keeps the document it is handed at keptAt, or refuses every job.
class KeepingQueue : public PrintQueue {
public:
    std::optional<QPageLayout> pageLayout() const override { return page; }
    // The title is noted before the job is refused, so titles counts attempts and not just jobs
    // accepted. QFile::copy does not overwrite, so a second accepted job with the same keptAt
    // would be reported as failed.
    bool submit(const QString& pdfFile, const QString& title) override {
        titles << title;
        return !refuses && QFile::copy(pdfFile, keptAt);
    }

    // A printer's page: A4 with margins of its own.
    QPageLayout page{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(30, 40, 20, 25),
                     QPageLayout::Point};
    // Must be set before a job is submitted; SetUp points it into the fixture's temporary
    // directory.
    QString keptAt;
    bool refuses = false;
    QStringList titles;
};

class PrintSourceTest : public testing::Test {
protected:
    void SetUp() override {
        // File i is i bytes long, so a printed size tells which row it came from: file-7.txt has 7
        // bytes, and file-0.txt is empty.
        std::vector<ListedFile> files;
        for (int i = 0; i < kFiles; ++i)
            files.push_back({QByteArray("file-") + QByteArray::number(i) + ".txt",
                             QByteArray(i, 'x'), u"9/9/2001"_s});
        // Valid UTF-8 with a two-byte and a three-byte character, which must print as "café
        // €.txt".
        files[3].name = "caf\xC3\xA9 \xE2\x82\xAC.txt";
        files[5].name = "bad\xE9.txt"; // not UTF-8
        // A newline in a name must not break the printed line in two; a visible symbol is expected
        // in its place.
        files[9].name = "line\nbreak.txt";
        fixture.list(files);
        // A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(fixture.platform.changeDirectory(fixture.directory()));
        queue.keptAt = pdf;
    }
    void print() { PrintSource(fixture.model, fixture.platform, fixture.handle(), ui, queue); }

    // Where the four columns start on the queue's page, in points.
    std::vector<double> columnStarts() const {
        // A4 is 595 points wide and the side margins take 30 and 20, leaving 545. The columns then
        // start at 30, at 30 + 38.15 = 68.15, at 68.15 + 109 = 177.15 and at 177.15 + 70 = 247.15.
        const QRectF area = queue.page.paintRect(QPageLayout::Point);
        const double x1 = area.left() + 0.07 * area.width();
        const double x2 = x1 + 0.2 * area.width();
        return {area.left(), x1, x2, x2 + 1400 / 20.0}; // twips to points
    }

    // Lines from the top of each page; a word goes to the last column that
    // starts at or before it.
    std::vector<Line> printedLines(const std::vector<double>& columnStarts) {
        std::vector<Line> lines;
        const Word* previous = nullptr;
        std::vector<Word> words = pdfWords(pdf);
        // y is rounded, so that tiny differences in height within one printed line do not override
        // the order from left to right.
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            return std::tuple(a.page, std::lround(a.y), a.x) <
                   std::tuple(b.page, std::lround(b.y), b.x);
        });
        for (const Word& word : words) {
            // A word opens a new line when the page changes or its top lies more than a point from
            // that of the word before. previous points into words, which must therefore not change
            // during this loop.
            if (!previous || previous->page != word.page || std::abs(previous->y - word.y) > 1)
                lines.push_back({word.page, QStringList(int(columnStarts.size()))});
            int column = 0;
            // One point of slack lets a word that begins a hair before its column still count for
            // it. With the starts worked out above, a word at 120 lands in column 1 and one at
            // 246.5 in column 3.
            while (column + 1 < int(columnStarts.size()) && word.x >= columnStarts[column + 1] - 1)
                ++column;
            QString& text = lines.back().columns[column];
            // A cell of several words is put together again with single spaces: "Byte" and "Size"
            // give "Byte Size".
            text += (text.isEmpty() ? QString() : u" "_s) + word.text;
            previous = &word;
        }
        return lines;
    }

    // Enough rows to run past the first page, which the first test relies on.
    static constexpr int kFiles = 150;
    ListingFixture fixture;
    // Built from fixture, so it has to be declared after it.
    QString pdf = fixture.dir.path() + u"/listing.pdf"_s;
    KeepingQueue queue;
    RecordingExportUi ui;
};

TEST_F(PrintSourceTest, PrintsTitleHeadingsAndEveryRowInDisplayOrderAtTheColumns) {
    print();
    EXPECT_TRUE(ui.events.isEmpty());
    EXPECT_EQ(queue.titles, QStringList{u"Directory "_s + fixture.directory()});

    const std::vector<double> starts = columnStarts();
    const std::vector<Line> lines = printedLines(starts);

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].page, 1);
    // The title runs across the column positions, so its words end up in several cells. Joining
    // the cells restores it, and trimming drops the spaces left by empty cells at the end.
    EXPECT_EQ(lines[0].columns.join(u' ').trimmed(), u"Directory "_s + fixture.directory());
    std::vector<Line> expected = {{1, {}}, // the title, as above
                                  {1, {u"No."_s, u"Date/Time"_s, u"Byte Size"_s, u"Filename"_s}}};
    for (int position = 0; position < kFiles; ++position) {
        // The first line printed is row 149, with number 150 and size 149. The number stays that
        // of the row and does not count printed lines.
        const int row = kFiles - 1 - position; // shown in reverse
        // The byte that is not UTF-8 prints as the replacement character U+FFFD, and the newline
        // as its symbol U+2424.
        const QString name = row == 3   ? u"café €.txt"_s
                             : row == 5 ? u"bad\uFFFD.txt"_s
                             : row == 9 ? u"line\u2424break.txt"_s
                                        : u"file-%1.txt"_s.arg(row);
        expected.push_back(
            {0, {QString::number(row + 1), u"9/9/2001"_s, QString::number(row), name}});
    }
    // Must be an ASSERT, because the loops below index both vectors with the same i.
    ASSERT_EQ(lines.size(), expected.size());
    // The title was checked on its own above, so the actual line is copied in to keep it out of
    // the comparison.
    expected[0] = lines[0];
    // Where the pages break is not fixed here, so the actual page numbers are taken over and the
    // rest of each row is compared.
    for (std::size_t i = 2; i < lines.size(); ++i)
        expected[i].page = lines[i].page; // checked below
    EXPECT_EQ(lines, expected);
    EXPECT_GT(lines.back().page, 1) << "the rows need more than one page";
    for (std::size_t i = 3; i < lines.size(); ++i)
        EXPECT_GE(lines[i].page, lines[i - 1].page);

    // The columns start where they should, not merely in the right order.
    const std::vector<Word> words = pdfWords(pdf);
    // Gives -1 for a word that was not printed. That is far from any column start, so the checks
    // below fail.
    const auto xOf = [&](const QString& text) {
        const auto found =
            std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
        return found == words.end() ? -1.0 : found->x;
    };
    EXPECT_NEAR(xOf(u"No."_s), starts[0], 1.5);
    EXPECT_NEAR(xOf(u"Date/Time"_s), starts[1], 1.5);
    // pdftotext reports single words, so the "Byte Size" heading is found by its first one.
    EXPECT_NEAR(xOf(u"Byte"_s), starts[2], 1.5);
    EXPECT_NEAR(xOf(u"Filename"_s), starts[3], 1.5);
}

TEST_F(PrintSourceTest, TitleAndHeadingsAreBoldAndTheRowsAreNot) {
    print();
    QProcess fonts;
    fonts.start(u"pdffonts"_s, {pdf});
    ASSERT_TRUE(fonts.waitForFinished(60000));
    // pdffonts prints two heading lines and then one line per font, so what remains counts the
    // fonts in the document.
    const QStringList names = QString::fromUtf8(fonts.readAllStandardOutput())
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .mid(2); // the table's heading
    // The third draws the newline picture of "line\nbreak.txt", which the
    // other two lack.
    ASSERT_EQ(names.size(), 3) << names.join(u'\n').toStdString();
    EXPECT_EQ(names.filter(u"FreeSans"_s).size(), 1) << names.join(u'\n').toStdString();
    // Were the rows printed in the headings' bold as well, the regular face would drop out and the
    // count of three above would fail.
    EXPECT_EQ(names.filter(u"Bold"_s).size(), 1) << names.join(u'\n').toStdString();
}

TEST_F(PrintSourceTest, AJobTheQueueRefusesShowsThePrinterMessageOnce) {
    queue.refuses = true;
    print();
    EXPECT_EQ(ui.events, QStringList{kPrinterErrorMessage});
    // The queue notes the title even of a refused job, so a single entry means a single attempt.
    EXPECT_EQ(queue.titles.size(), 1) << "handed over once, not again";
}

TEST_F(PrintSourceTest, AFileGoneSinceTheListingPrintsWithTheSizeTheListingShowed) {
    // Removed from the disk after the model was filled, so the row can only get its size from the
    // listing.
    ASSERT_TRUE(fixture.platform.removeFile(fixture.handle(), u"file-7.txt"_s));
    print();
    EXPECT_TRUE(ui.events.isEmpty());
    const std::vector<Line> lines = printedLines(columnStarts());
    EXPECT_NE(
        std::find_if(
            lines.begin(), lines.end(),
            [](const Line& line) {
                // Row 7 prints as number 8, with the size of 7 bytes that was listed.
                return line.columns == QStringList{u"8"_s, u"9/9/2001"_s, u"7"_s, u"file-7.txt"_s};
            }),
        lines.end());
}

TEST_F(PrintSourceTest, AFileGoneWithNoSizeListedShowsThePrinterMessageAndPrintsNothing) {
    // A model of its own, whose one row has no size. The fixture's directory holds no gone.txt
    // either, so the size cannot be looked up there.
    FileListModel unsized;
    RowWriter rows;
    rows.append({"9/9/2001", "m", "gone.txt", {}, {}, {}});
    unsized.takeRows(std::move(rows));
    PrintSource(unsized, fixture.platform, fixture.handle(), ui, queue);
    EXPECT_EQ(ui.events, QStringList{kPrinterErrorMessage});
    // The failure comes before the job is handed over: the queue was not asked at all, unlike in
    // the refused job above.
    EXPECT_TRUE(queue.titles.isEmpty());
}
} // namespace
