// The listing after a run: the files the run vouches for keep their rows
// under their new names without being read again, every other entry is
// read, and what it shows is what a new listing of the directory shows.
#include "app/workbench/Workbench.h"
#include "filetimes/DateText.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/WorkbenchRig.h"

#include <QFile>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// Every cell of every listed row, in display order, and whether the row
// takes the dates held in the list header (a next run reads that).
QList<QStringList> shownRows(const FileListModel& list) {
    QList<QStringList> rows;
    for (std::int32_t p = 0; p <= list.lastIndex(); ++p) {
        QStringList cells;
        for (int column = FileListModel::Date1Column; column < FileListModel::ColumnCount; ++column)
            cells << list.cellText(column, list.rowAt(p));
        cells << (list.takesHeaderDates(list.rowAt(p)) ? QStringLiteral("dated") : QString());
        rows << cells;
    }
    return rows;
}

// Until the clock that stamps status changes has passed every change made
// so far: a listing begun then has seen them all.
void waitForTheChangeClock() {
    using namespace std::chrono;
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    const FileStamp made{now.count() / 1'000'000'000, std::int32_t(now.count() % 1'000'000'000)};
    while (changeClockNow() <= made)
        std::this_thread::sleep_for(milliseconds(1));
}

void appendTo(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

const QString kKept = decodeFileName("kept\xff.txt");

struct AfterRunCase {
    const char* label;
    // After the listing, before the run; may list again.
    std::function<void(WorkbenchRig&)> prepare;
    // The entries read again after the run, by the names they have then.
    QStringList reread;
    std::int32_t maxRows = FileListingOptions().maxRows; // of every listing of the case
};

FileListingOptions cutAt(std::int32_t maxRows) {
    FileListingOptions listing;
    listing.maxRows = maxRows;
    return listing;
}

class ListingAfterRun : public ::testing::TestWithParam<AfterRunCase>, protected WorkbenchRig {
protected:
    ListingAfterRun() : WorkbenchRig(cutAt(GetParam().maxRows)) {}
};

TEST_P(ListingAfterRun, ReadsOnlyWhatTheRunCannotVouchForAndShowsWhatANewListingShows) {
    // Dates and sizes apart, so a row that took another file's texts shows.
    const QList<QByteArray> names = {"b.txt",        "a.JPG",        "c",
                                     "kept\xff.txt", "photo_10.png", "photo_2.png"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        dir.touch(names[i], QByteArray(i + 1, 'x'));
        dir.setModified(names[i], 1'600'000'000 + 86'400 * i);
    }
    waitForTheChangeClock();
    bench.ListRefresh();
    GetParam().prepare(*this);
    // One file keeps its name: the run has nothing to say of it.
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
        if (list.SourceName(p) == kKept)
            list.DesChange(p, kKept);
    }
    platform.entriesRead.clear();
    bench.StartRenaming();
    QStringList reread = platform.entriesRead;
    reread.sort();
    QStringList expected = GetParam().reread;
    expected.sort();
    EXPECT_EQ(reread, expected);
    const QList<QStringList> afterRun = shownRows(list);
    ASSERT_FALSE(afterRun.isEmpty());
    bench.ListRefresh();
    EXPECT_EQ(afterRun, shownRows(list));
}

const QStringList kEveryFile = {
    QStringLiteral("New_Filename_1.JPG"), QStringLiteral("New_Filename_2.txt"),
    QStringLiteral("New_Filename_3"),     kKept,
    QStringLiteral("New_Filename_5.png"), QStringLiteral("New_Filename_6.png")};

INSTANTIATE_TEST_SUITE_P(
    Cases, ListingAfterRun,
    ::testing::Values(
        AfterRunCase{"everyOtherFileRenamed", [](WorkbenchRig&) {}, {kKept}},
        AfterRunCase{"intoNamesInAnotherOrder",
                     [](WorkbenchRig& rig) {
                         for (std::int32_t p = 0; p <= rig.list.lastIndex(); ++p)
                             rig.list.DesChange(p, QStringLiteral("%1.txt").arg(10 - p));
                     },
                     {kKept}},
        AfterRunCase{"twoSwapTheirNames",
                     [](WorkbenchRig& rig) {
                         rig.list.DesChange(0, QStringLiteral("b.txt"));
                         rig.list.DesChange(1, QStringLiteral("a.JPG"));
                     },
                     {kKept}},
        AfterRunCase{"aRenameFails",
                     [](WorkbenchRig& rig) {
                         rig.platform.failOn(FaultyPlatform::Op::Rename, QStringLiteral("c"),
                                             PlatformError::other(EACCES));
                     },
                     {kKept, QStringLiteral("c")}},
        AfterRunCase{
            "aFileWentAway",
            [](WorkbenchRig& rig) { QFile::remove(rig.dir.path() + QStringLiteral("/c")); },
            {kKept}},
        AfterRunCase{"aFileCameSinceTheListing",
                     [](WorkbenchRig& rig) { rig.dir.touch("d.txt", "dddd"); },
                     {kKept, QStringLiteral("d.txt")}},
        AfterRunCase{
            "aFileWasWrittenSinceTheListing",
            [](WorkbenchRig& rig) { appendTo(rig.dir.path() + QStringLiteral("/b.txt"), "more"); },
            {kKept, QStringLiteral("New_Filename_2.txt")}},
        AfterRunCase{"aFileIsWrittenDuringTheRun",
                     [](WorkbenchRig& rig) {
                         // At the first progress step, after the first rename.
                         rig.ui.duringEvents = [&rig](int run) {
                             if (run == 1)
                                 appendTo(rig.dir.path() + QStringLiteral("/photo_2.png"), "more");
                         };
                     },
                     {kKept, QStringLiteral("New_Filename_6.png")}},
        AfterRunCase{
            "newNamesWereEditedDuringTheRun",
            [](WorkbenchRig& rig) {
                // The list then shows each of the two under the name the other got.
                rig.ui.duringEvents = [&rig](int run) {
                    if (run != 1)
                        return;
                    const QString first = *rig.list.DesName(0);
                    rig.list.DesChange(0, *rig.list.DesName(1));
                    rig.list.DesChange(1, first);
                };
            },
            {kKept, QStringLiteral("New_Filename_1.JPG"), QStringLiteral("New_Filename_2.txt")}},
        AfterRunCase{"aSubdirectoryAndALink",
                     [](WorkbenchRig& rig) {
                         rig.dir.makeDir("sub");
                         ASSERT_EQ(::symlink("b.txt", (rig.dir.nativePath() + "/link").constData()),
                                   0);
                         waitForTheChangeClock();
                         rig.bench.ListRefresh();
                     },
                     {kKept, QStringLiteral("sub"), QStringLiteral("New_Filename_5")}},
        AfterRunCase{"theRunSetsDates",
                     [](WorkbenchRig& rig) {
                         rig.controls.date2 = generalDateText(dateTimeValue({2020, 5, 6, 7, 8, 9}));
                     },
                     kEveryFile},
        AfterRunCase{"theRunSetsAttributes", [](WorkbenchRig& rig) { rig.controls.normal = true; },
                     kEveryFile},
        AfterRunCase{"aDateWasEditedInTheList",
                     [](WorkbenchRig& rig) {
                         rig.list.FileDateChange1(0, QStringLiteral("2001-01-01 00:00:00"));
                     },
                     kEveryFile},
        AfterRunCase{
            "searchHitsWereListed",
            [](WorkbenchRig& rig) {
                rig.ui.answers << QStringLiteral("photo");
                rig.bench.Search(Workbench::SearchScope::FileNames);
            },
            {kKept, QStringLiteral("a.JPG"), QStringLiteral("b.txt"), QStringLiteral("c")}},
        AfterRunCase{"theFilterChangedSince",
                     [](WorkbenchRig& rig) { rig.bench.setTypeFilter(QStringLiteral("*.PNG")); },
                     {kKept}},
        AfterRunCase{"theListingWasCut",
                     [](WorkbenchRig&) {},
                     // and the first file left out, found to be one
                     {kKept, QStringLiteral("photo_10.png")},
                     4}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
