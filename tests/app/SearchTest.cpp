/*
 * Runs the workbench's searches over file names and file contents on real files, with the prompt
 * answered from a prepared text. A test lists its files in a chosen order, searches, then compares
 * the rows, messages and captions left behind. Hits replace the listing and are numbered and named
 * anew, so a second search looks only through them; a search without hits leaves the rows as they
 * were. Names compare by composed letters, contents by raw bytes, and a file that vanished or
 * became a pipe or device since the listing is passed over.
 */
#include "app/workbench/Workbench.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/Deadline.h"
#include "support/FakeControls.h"
#include "support/ListOrder.h"
#include "support/RecordingUi.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"
#include "support/WorkbenchRig.h"

#include <QElapsedTimer>
#include <QLocale>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using Scope = Workbench::SearchScope;

const QString kStartCaption = QStringLiteral("Vellicor 7.02 : lndustrial Version");
const QString kNoFiles = QStringLiteral("No files found...");

class SearchTest : public ::testing::Test, protected WorkbenchRig {
protected:
    // The options go on to the rig's constructor, so a derived fixture can list and search with
    // settings of its own.
    explicit SearchTest(FileListingOptions listing = {}) : WorkbenchRig(listing) {}
    // Lists the files, each holding the given content, in the order given.
    void listFiles(const QList<QPair<QByteArray, QByteArray>>& files) {
        for (const auto& [name, content] : files)
            dir.touch(name, content);
        bench.ListRefresh();
        // The refresh sorts by its own rule, so each file is looked up again and its row noted.
        // Were a.txt row 0 and c.txt row 1, asking for c.txt first would give the order {1, 0}.
        // Names are compared as encoded bytes because some, such as "\xff\n", are no valid UTF-8.
        std::vector<std::int32_t> order;
        for (const auto& file : files) {
            for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
                if (encodeFileName(*list.SourceName(p)) == file.first)
                    order.push_back(list.rowAt(p));
            }
        }
        // A file the listing lacks, or shows twice, would make the order no permutation of the
        // rows.
        ASSERT_EQ(order.size(), std::size_t(files.size()));
        list.setOrder(order);
    }
    void search(Scope scope, const char* text) {
        // Assigned, not appended, so a second search in the same test gets its own text.
        ui.answers = QStringList{QString::fromUtf8(text)};
        bench.Search(scope);
    }
    QList<QByteArray> shown() const {
        QList<QByteArray> names;
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
            names << encodeFileName(*list.SourceName(p));
        return names;
    }
    // Every cell of every row, by row index.
    QStringList cells() const {
        QStringList texts;
        // Goes by row and not by display position, so comparing two snapshots shows changed texts
        // or row counts but not a mere change of order.
        for (std::int32_t row = 0; row < list.rowCount(); ++row) {
            for (int column = FileListModel::NoColumn; column < FileListModel::ColumnCount;
                 ++column)
                texts << list.cellText(column, row);
        }
        return texts;
    }
};

TEST_F(SearchTest, FileNamesWithEmptyTextRelistEveryFileInDisplayOrder) {
    listFiles({{"c.txt", "1"}, {"a.txt", "22"}, {"b|pipe", QByteArray(4444, 'x')}});
    // The listing's rows in the order shown, less the new names.
    QStringList expected;
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
        // Hits are numbered by their place on screen, so the number cell is p + 1 and not the text
        // the old row held.
        expected << QString::number(p + 1);
        for (const int column : {FileListModel::Date1Column, FileListModel::Date2Column,
                                 FileListModel::SourceColumn, FileListModel::SizeColumn})
            expected << list.cellText(column, list.rowAt(p));
    }
    search(Scope::FileNames, "");
    EXPECT_EQ(ui.prompts, QStringList{QStringLiteral("Search current filename list for :")});
    EXPECT_EQ(ui.titles, QStringList{QStringLiteral("Search")});
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(bench.LastIndex(), 2);
    // The hits were copied in the order shown, which makes row and position the same again; the
    // loop below relies on this when it reads cells by row.
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0, 1, 2}));
    QStringList hits;
    for (std::int32_t row = 0; row <= bench.LastIndex(); ++row) {
        for (const int column :
             {FileListModel::NoColumn, FileListModel::Date1Column, FileListModel::Date2Column,
              FileListModel::SourceColumn, FileListModel::SizeColumn})
            hits << list.cellText(column, row);
    }
    EXPECT_EQ(hits, expected);
    EXPECT_EQ(shown(), (QList<QByteArray>{"c.txt", "a.txt", "b|pipe"}));
    // The size is grouped as the system's locale has it, so the expected text is made by that
    // locale and not written out.
    EXPECT_EQ(list.cellText(FileListModel::SizeColumn, 2), QLocale::system().toString(4444));
    EXPECT_EQ(*list.DesName(1), QStringLiteral("New_Filename_2.txt"));
    EXPECT_EQ(controls.captionHistory, QStringList{kStartCaption});
}

// An empty hits list stands for a search that finds nothing: the message is expected then, and an
// untouched list.
struct NameCase {
    const char* label;
    const char* text;
    QList<QByteArray> hits;
};

class FileNameSearch : public SearchTest, public ::testing::WithParamInterface<NameCase> {};

// Names compare composed: "è" typed finds a name written with "e" and a
// combining grave, and the other way round.
const QByteArray kComposedName = "Cr\xC3\xA8me NFC.txt";
const QByteArray kDecomposedName = "Cre\xCC\x80me NFD.txt";

// All six files are empty, so a hit can come from the name alone.
TEST_P(FileNameSearch, KeepsNamesHoldingTheTextCaseSensitively) {
    listFiles({{"a.jpg", ""},
               {"B.JPG", ""},
               {"xJPGy", ""},
               {"\xff-JPG", ""},
               {kComposedName, ""},
               {kDecomposedName, ""}});
    const QStringList before = cells();
    search(Scope::FileNames, GetParam().text);
    if (GetParam().hits.isEmpty()) {
        EXPECT_EQ(ui.messages, QStringList{kNoFiles});
        EXPECT_EQ(cells(), before);
        EXPECT_EQ(bench.LastIndex(), 5);
    } else {
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_EQ(shown(), GetParam().hits);
    }
}

// The last case finds nothing although the bytes of the decomposed name begin with "Cre": once
// composed, its third letter is "è", and a plain "e" no longer matches.
INSTANTIATE_TEST_SUITE_P(
    Texts, FileNameSearch,
    ::testing::Values(NameCase{"upper", "JPG", {"B.JPG", "xJPGy", "\xff-JPG"}},
                      NameCase{"lower", ".jpg", {"a.jpg"}}, NameCase{"none", "jpeg", {}},
                      NameCase{"composed", "Cr\xC3\xA8", {kComposedName, kDecomposedName}},
                      NameCase{"decomposed", "Cre\xCC\x80", {kComposedName, kDecomposedName}},
                      NameCase{"baseLetterAlone", "Cre", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// The needle's bytes 65 CC 80 stand in nfd.txt only; nfc.txt writes the same letter as C3 A8, and
// a name search would have found both.
TEST_F(SearchTest, ContentsCompareByteForByteUncomposed) {
    listFiles({{"nfc.txt", "Cr\xC3\xA8me"}, {"nfd.txt", "Cre\xCC\x80me"}});
    search(Scope::FileContents, "Cre\xCC\x80");
    EXPECT_EQ(shown(), QList<QByteArray>{"nfd.txt"});
}

// Empty text matches any name but ends a content search right after the prompt: no file is
// announced in the caption and no events are run.
TEST_F(SearchTest, ContentsWithEmptyTextDoNothing) {
    listFiles({{"a", "x"}});
    const QStringList before = cells();
    search(Scope::FileContents, "");
    EXPECT_EQ(ui.prompts,
              QStringList{QStringLiteral(
                  "Search inside all files in the current file list for :\n\nThis will open each "
                  "and every file in the current directory and search for the selected character "
                  "string. Files with the search string will be displayed when search is "
                  "finished. (Upper and lower case charaters are different)")});
    EXPECT_EQ(ui.titles, QStringList{QStringLiteral("Search")});
    EXPECT_EQ(cells(), before);
    EXPECT_TRUE(controls.captionHistory.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(ui.eventRuns, 0);
}

TEST_F(SearchTest, ContentsWithoutHitShowTheMessageAndKeepTheList) {
    listFiles({{"a", "needle"}, {"\xff\n", "NEEDLE"}});
    const QStringList before = cells();
    search(Scope::FileContents, "Needle");
    EXPECT_EQ(ui.messages, QStringList{kNoFiles});
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(bench.LastIndex(), 1);
    // One caption for each file searched, then the start caption again, which has to come back
    // even when nothing is found.
    EXPECT_EQ(controls.captionHistory,
              (QStringList{QStringLiteral("Searching File a"),
                           // as the list shows the name
                           QStringLiteral("Searching File \uFFFD\u2424"), kStartCaption}));
    EXPECT_EQ(ui.eventRuns, 2);
    EXPECT_EQ(ui.busyDepth, 0);
}

// A content search that reads four bytes at a time.
class SearchInSmallPieces : public SearchTest {
protected:
    SearchInSmallPieces() : SearchTest(inPieces()) {}
    // Static because it is called while the base class is still to be built, when no member of the
    // fixture may be used.
    static FileListingOptions inPieces() {
        FileListingOptions listing;
        // The needle used below has six bytes, so no piece of four can hold it whole, and each hit
        // has to be put together across a border: "xxneedle" arrives as "xxne" and "edle".
        listing.searchPieceSize = 4;
        return listing;
    }
};

TEST_F(SearchInSmallPieces, ContentHitsBecomeTheListingNumberedAndNamedAnew) {
    listFiles({{"e", "no"},
               {"d", "xxneedle"},         // across the first piece border
               {"gone", "needle"},        // removed after the listing: skipped
               {"c", "0123456789needle"}, // at the end, many pieces in
               {"b", "nee"},
               {"a", QByteArray("abc\0needle\xff", 11)}});
    // Removed behind the listing's back: its row is still there when the search comes to it.
    ASSERT_TRUE(platform.removeFile(here, QStringLiteral("gone")));
    search(Scope::FileContents, "needle");
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(shown(), (QList<QByteArray>{"d", "c", "a"}));
    EXPECT_EQ(bench.LastIndex(), 2);
    EXPECT_EQ(controls.Zeros, QStringLiteral("0"));
    QStringList names;
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        names << *list.DesName(p);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("New_Filename_1"), QStringLiteral("New_Filename_2"),
                           QStringLiteral("New_Filename_3")}));
    // Six files and the closing start caption. The removed file is announced and counted like the
    // others before it is passed over.
    EXPECT_EQ(controls.captionHistory.size(), 7);
    EXPECT_EQ(controls.captionHistory.last(), kStartCaption);
    EXPECT_EQ(ui.eventRuns, 6);
    EXPECT_EQ(ui.busyDepth, 0);

    // A second search narrows the hits of the first.
    search(Scope::FileNames, "c");
    EXPECT_EQ(shown(), QList<QByteArray>{"c"});
    EXPECT_EQ(bench.LastIndex(), 0);
}

// The same names, other things: a pipe nobody writes to, an endless device.
TEST_F(SearchTest, ANameThatBecameAPipeOrADeviceSinceTheListingIsSkippedAtOnce) {
    listFiles(
        {{"a.txt", "hello"}, {"pipe.txt", "hello"}, {"zero.txt", "hello"}, {"b.txt", "hello"}});
    // Bare names work here only while the listed directory is the working directory.
    ASSERT_EQ(::unlink("pipe.txt"), 0);
    ASSERT_TRUE(makeFifo("pipe.txt"));
    ASSERT_EQ(::unlink("zero.txt"), 0);
    std::string why;
    // Making a device node takes privileges a test run often lacks; a link leads the search to the
    // same endless data.
    if (!makeZeroDevice("zero.txt", why)) {
        std::cout << why << "; a link to /dev/zero stands in\n";
        ASSERT_EQ(::symlink("/dev/zero", "zero.txt"), 0);
    }
    const Deadline deadline;
    QElapsedTimer timer;
    timer.start();
    search(Scope::FileContents, "hello");
    // Opening a pipe for reading can wait for a writer for good, and /dev/zero never ends nor
    // holds "hello", so a search that trusted the listed file type would not come back.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(shown(), (QList<QByteArray>{"a.txt", "b.txt"}));
}

} // namespace
