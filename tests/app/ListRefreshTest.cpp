/*
 * Runs the directory listing of a Workbench against real files in a temporary directory and
 * compares the rows it leaves in the shared list. A test makes its files first, then calls
 * ListRefresh, and only then reads the list, the recorded controls and LastIndex, since nothing
 * lists by itself here. The parameterised suite does this with the type filter set in between, and
 * one test calls the width function for the numbering zeros directly without a directory. Names
 * are compared sorted where only the choice of files matters, and by position where the order
 * does. Some tests change the working directory of the process or plant pipes, sockets and
 * devices.
 */
#include "app/workbench/Workbench.h"
#include "filetimes/DateText.h"
#include "filetimes/FileDates.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/Deadline.h"
#include "support/FakeControls.h"
#include "support/RecordingUi.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"
#include "support/WorkbenchRig.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ListRefreshTest : public ::testing::Test, protected WorkbenchRig {
protected:
    // Sorting takes the listing order out of the comparison. QStringList sorts by character code,
    // so capitals come before small letters and a leading dot before both; expected lists have to
    // be written in that order.
    QStringList listedNames() {
        QStringList names;
        // LastIndex is the last valid position, not a count: an empty listing has -1, so the loop
        // does not run and the result is an empty list.
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
            names << *list.SourceName(p);
        names.sort();
        return names;
    }
};

struct FilterCase {
    const char* label;
    const char* box;
    std::vector<const char*> files;
    // Has to stand in the order listedNames sorts to, because the two lists are compared element
    // by element: "MYJPGS.TXT" before "b.jpg".
    std::vector<const char*> listed;
};

class TypeFilterTest : public ListRefreshTest, public ::testing::WithParamInterface<FilterCase> {};

// The first character of a name never takes part in the match. "*.JPG" keeps "MYJPGS.TXT", where
// JPG begins at the third character, but drops "JPG.TXT", where it begins at the first. "TXT"
// keeps ".TXT" and drops "TXT.DOC" for the same reason.
TEST_P(TypeFilterTest, KeepsNamesHoldingTheFilterFromTheSecondCharacter) {
    for (const char* file : GetParam().files)
        dir.touch(file);
    bench.setTypeFilter(QString::fromUtf8(GetParam().box));
    bench.ListRefresh();
    QStringList expected;
    for (const char* name : GetParam().listed)
        expected << QString::fromUtf8(name);
    EXPECT_EQ(listedNames(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, TypeFilterTest,
    ::testing::Values(FilterCase{"substring",
                                 "*.JPG",
                                 {"MYJPGS.TXT", "A.JPGX", "JPG.TXT", "b.jpg", "c.png"},
                                 {"A.JPGX", "MYJPGS.TXT", "b.jpg"}},
                      FilterCase{"startOfName", "TXT", {"TXT.DOC", ".TXT"}, {".TXT"}},
                      FilterCase{"everything", "*.*", {"a", "b.c", ".d"}, {".d", "a", "b.c"}},
                      FilterCase{"empty", "", {"a.txt", "b"}, {}},
                      FilterCase{"starDotAlone", "*.", {"a.txt"}, {}},
                      // Composed and decomposed spellings of "è" are one filter.
                      FilterCase{"composed",
                                 "*.cr\xC3\xA8me",
                                 {"a.cr\xC3\xA8me", "b.cre\xCC\x80me", "c.creme"},
                                 {"a.cr\xC3\xA8me", "b.cre\xCC\x80me"}},
                      FilterCase{"decomposed",
                                 "*.CRE\xCC\x80ME",
                                 {"a.cr\xC3\xA8me", "b.cre\xCC\x80me", "c.creme"},
                                 {"a.cr\xC3\xA8me", "b.cre\xCC\x80me"}}),
    [](const auto& info) { return std::string(info.param.label); });

// No file to rename: left out as directories are. A link to one is a link.
// Another program moved the folder after it was entered: each listing shows
// it by the path that reaches it now.
TEST_F(ListRefreshTest, AFolderMovedSinceItWasEnteredIsShownWhereItIsNow) {
    dir.makeDir("before");
    dir.touch("before/a.txt");
    // The relative path works because the temporary directory is the working directory at this
    // point; the pipes and links of the next test rely on the same.
    ASSERT_EQ(::chdir("before"), 0);
    bench.ListRefresh();
    EXPECT_EQ(controls.listedDirectory, dir.path() + QStringLiteral("/before"));
    // Renaming through absolute paths leaves the process in the same directory, whose path alone
    // changes. A listing that kept the path from the first call would still show "/before".
    ASSERT_EQ(::rename((dir.nativePath() + "/before").constData(),
                       (dir.nativePath() + "/after").constData()),
              0);
    bench.ListRefresh();
    EXPECT_EQ(controls.listedDirectory, dir.path() + QStringLiteral("/after"));
    EXPECT_EQ(bench.LastIndex(), 0);
    // The working directory belongs to the whole process, so it is led back to the top of the
    // temporary directory before the test ends.
    ASSERT_EQ(::chdir(dir.nativePath().constData()), 0);
}

TEST_F(ListRefreshTest, LeavesOutPipesSocketsAndDevicesButNotLinksToThem) {
    dir.touch("a.txt");
    ASSERT_TRUE(makeFifo("pipe.txt"));
    ASSERT_TRUE(makeSocket("socket.txt"));
    std::string why;
    // Making a device node needs a privilege that an ordinary user lacks, so a failure here is
    // only reported and the other kinds are still tested.
    if (!makeZeroDevice("zero.txt", why))
        std::cout << why << "; the listing is tried without one\n";
    ASSERT_EQ(::symlink("pipe.txt", "link-to-pipe.txt"), 0);
    ASSERT_EQ(::symlink("a.txt", "link-to-a.txt"), 0);
    // Stands before the listing so that it covers it: opening a pipe that has no writer blocks,
    // and a listing that opened its entries would hang on "pipe.txt".
    const Deadline deadline;
    bench.ListRefresh();
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("link-to-a.txt"),
                                          QStringLiteral("link-to-pipe.txt")}));
}

// Of the seven entries made here three go: "folder", "folder.txt", which shows that an extension
// does not make a directory a file, and the link whose target is a directory. The four left give a
// last index of 3.
TEST_F(ListRefreshTest, ListsHiddenReadOnlyAndSystemFilesButNoDirectories) {
    dir.touch(".hidden");
    dir.touch("readonly");
    dir.touch("system");
    dir.makeDir("folder");
    dir.makeDir("folder.txt");
    ::symlink("folder", (dir.nativePath() + "/link-to-folder").constData());
    ::symlink("nowhere", (dir.nativePath() + "/dangling").constData());
    ASSERT_TRUE(platform.setAttributes(here, "readonly", FileAttribute::ReadOnly));
    ASSERT_TRUE(platform.setAttributes(here, "system", FileAttribute::System));
    bench.ListRefresh();
    // A dangling link is a file under its own name.
    EXPECT_EQ(bench.LastIndex(), 3);
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral(".hidden"), QStringLiteral("dangling"),
                                          QStringLiteral("readonly"), QStringLiteral("system")}));
    EXPECT_TRUE(list.DesName(0)->startsWith(QStringLiteral("New_Filename_1")));
    EXPECT_EQ(ui.busyDepth, 0);
}

// ext4 gives hash order; numbering must follow the names, as the user sees them.
TEST_F(ListRefreshTest, AShuffledPhotoFolderIsNumberedInNameOrder) {
    QList<QByteArray> names;
    for (int i = 1; i <= 45; ++i)
        names << "photo_" + QByteArray::number(i) + ".jpg";
    // 17 and 45 share no factor, so the index passes through each of the 45 names once, in the
    // order 0, 17, 34, 6 and so on, and the files are created out of name order.
    for (int i = 0; i < 45; ++i)
        dir.touch(names[(i * 17) % 45]);
    bench.ListRefresh();
    ASSERT_EQ(bench.LastIndex(), 44);
    std::sort(names.begin(), names.end()); // the same as name order for these names
    // Guards the expectation itself: "." sorts before "0", so "photo_1.jpg" comes first and
    // "photo_10.jpg" second, ahead of "photo_2.jpg".
    EXPECT_EQ(names[1], "photo_10.jpg");
    for (std::int32_t p = 0; p < 45; ++p) {
        EXPECT_EQ(encodeFileName(*list.SourceName(p)), names[p]) << p;
        // 45 files need two digits, so position 0 must read New_Filename_01.jpg and position 44
        // New_Filename_45.jpg.
        EXPECT_EQ(*list.DesName(p),
                  QStringLiteral("New_Filename_%1.jpg").arg(int(p + 1), 2, 10, QLatin1Char('0')));
    }
}

// With nothing to list the model still answers for row 0: five empty cells joined by four commas.
// Only LastIndex, at -1, tells this from a listing of one file, as ItemTotal is 0.
TEST_F(ListRefreshTest, AnEmptyDirectoryGivesOneEmptyRowAndNoGeneration) {
    dir.makeDir("only-a-folder");
    bench.ListRefresh();
    EXPECT_EQ(bench.LastIndex(), -1);
    EXPECT_EQ(controls.Zeros, QStringLiteral("0"));
    EXPECT_EQ(list.ItemTotal(), 0);
    EXPECT_EQ(list.GetText(0), QStringLiteral(",,,,"));
    EXPECT_EQ(list.DesName(0), QString());
    EXPECT_EQ(bench.generation().state.Template, QString()); // generation did not run
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST(ZerosWidth, FollowsTheHighestIndex) {
    // Pairs stand on either side of each step. The width follows the digits of the index up to
    // 9999, then jumps from four zeros to six at 10000, reaches seven at 100000, and from 1000000
    // on the text is empty.
    const std::pair<std::int32_t, const char*> table[] = {
        {-1, "0"},         {9, "0"},          {10, "00"},          {99, "00"},
        {100, "000"},      {999, "000"},      {1000, "0000"},      {9999, "0000"},
        {10000, "000000"}, {99999, "000000"}, {100000, "0000000"}, {999999, "0000000"},
        {1000000, ""}};
    for (const auto& [lastIndex, zeros] : table)
        EXPECT_EQ(zerosForLastIndex(lastIndex), QLatin1String(zeros)) << lastIndex;
}

TEST_F(ListRefreshTest, ElevenFilesGiveTwoDigitsAndTheCapStopsTheListing) {
    // Eleven files, f0 to f10, are the fewest whose last index, 10, has two digits; ten files
    // would still give a single zero.
    for (int i = 0; i < 11; ++i)
        dir.touch("f" + QByteArray::number(i));
    bench.ListRefresh();
    EXPECT_EQ(bench.LastIndex(), 10);
    EXPECT_EQ(controls.Zeros, QStringLiteral("00"));

    WorkbenchOptions seven;
    seven.listing.maxRows = 7;
    Workbench capped(platform, list, controls, ui, seven);
    // Set to a value the listing would not give, so that the "0" expected below can only have been
    // written by the capped listing.
    controls.Zeros = QStringLiteral("00000");
    capped.ListRefresh();
    // Seven rows occupy positions 0 to 6. ItemTotal holds that last position too, not the number
    // of rows, and one digit is enough for an index of 6.
    EXPECT_EQ(capped.LastIndex(), 6);
    EXPECT_EQ(list.ItemTotal(), 6);
    EXPECT_EQ(controls.Zeros, QStringLiteral("0"));
}

TEST_F(ListRefreshTest, RowTextHoldsDatesNameAndGroupedSize) {
    dir.touch("big.bin");
    // Extends the file without writing data, so the size costs hardly any disk space. Three
    // thousand million does not fit a signed 32-bit number, which a size cell built on one would
    // show.
    ASSERT_EQ(::truncate((dir.nativePath() + "/big.bin").constData(), 3'000'000'000LL), 0);
    // Must follow the truncation, which itself sets the modification time to now.
    dir.setModified("big.bin", 1700000000);
    const FileStamp created{1600000000, 0};
    ASSERT_TRUE(platform.setCreationTime(here, "big.bin", created));
    bench.ListRefresh();
    ASSERT_EQ(bench.LastIndex(), 0);
    // Built with the same date and locale functions as the machine uses, as the date format and
    // the digit grouping differ from one locale to another.
    const QString expected = generalDateText(localValueFromStamp(created)) + QLatin1Char(',') +
                             generalDateText(localValueFromStamp({1700000000, 0})) +
                             QStringLiteral(",big.bin,New_Filename_1.bin,") +
                             QLocale::system().toString(3'000'000'000LL);
    EXPECT_EQ(list.GetText(0)->toStdString(), expected.toStdString());
    EXPECT_EQ(list.cellText(FileListModel::Date1Column, 0),
              generalDateText(GetCreationDate(platform, here, "big.bin")));
}

TEST_F(ListRefreshTest, AwkwardNamesAreListedUnderTheirExactNames) {
    const QList<QByteArray> names = {"a|b.txt", "with blank.txt", "bad\xff\xfe.txt",
                                     "-dash",   "quote'\"*?.txt", "line\nbreak"};
    // Each file holds its own name as content, so reading a listed name back proves that it
    // reaches that very file.
    for (const QByteArray& name : names)
        dir.touch(name, name);
    bench.ListRefresh();
    ASSERT_EQ(bench.LastIndex(), names.size() - 1);
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
        const QString shown = *list.SourceName(p);
        // "bad\xff\xfe.txt" is not valid UTF-8. The shown text has to carry those bytes in a form
        // that encodeFileName turns back exactly, or the name would neither be found in the list
        // nor open the file.
        const QByteArray bytes = encodeFileName(shown);
        EXPECT_TRUE(names.contains(bytes)) << shown.toStdString();
        EXPECT_EQ(*platform.readWholeFile(here, shown, bytes.size()), bytes);
    }
}

} // namespace
