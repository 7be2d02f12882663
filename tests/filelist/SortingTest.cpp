/*
 * Checks the order a FileListModel shows after clicks on its column headings and, separately, the
 * quick sort on bare keys. The list tests load rows with AddArray, call SortButtonClick and
 * compare shownOrder, which gives the listing index of the row at each shown place. What a click
 * does depends on LastSort: a new column is sorted by its type code, while the same column again
 * reverses the order shown, so the sequence of clicks is part of each test. A column with an
 * unreadable cell is not sorted at all. veryQuickSort is run with chosen pivots.
 */
#include "filelist/core/Sorting.h"

#include "common/SharedRandom.h"
#include "filelist/core/QuickSort.h"
#include "filelist/core/SortKeys.h"
#include "filetimes/DateText.h"
#include "support/ListOrder.h"

#include <QLocale>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

// Rows as the listing hands them over: creation|modified|name|new name|size.
RowTexts rows(std::initializer_list<QString> texts) {
    RowTexts result;
    for (const QString& text : texts)
        result.append(text);
    return result;
}

QString size(qlonglong bytes) {
    // Grouped by the system locale, as in "1,200", so the texts fit what the number reader expects
    // there.
    return QLocale::system().toString(bytes);
}

QString date(int year, int month, int day, int hour, int minute, int second) {
    return generalDateText(dateTimeValue({year, month, day, hour, minute, second}));
}

// The types the main window sets, plus a number column of code 2 in column 6.
class SortingTest : public ::testing::Test {
protected:
    // Column 6 gets no type code here, and the tests that click ExtraColumn rely on it.
    void SetUp() override {
        for (const auto& [column, code] : {std::pair{1, 3}, {2, 3}, {3, 1}, {4, 1}, {5, 4}})
            list.ASearchTypes(column, code);
    }
    void fourRows() {
        list.AddArray(
            rows({date(2021, 5, 1, 10, 0, 0) + QStringLiteral("|x|DELTA.txt||") + size(1200),
                  date(2020, 1, 2, 0, 0, 0) + QStringLiteral("|x|Alpha.txt||") + size(5),
                  date(2022, 3, 3, 23, 59, 59) + QStringLiteral("|x|charlie.TXT||") + size(999),
                  date(2020, 1, 2, 12, 0, 1) + QStringLiteral("|x|bravo.txt||") + size(70000)}));
    }
    FileListModel list;
};

TEST_F(SortingTest, AColumnSortsAscendingAndASecondClickGivesTheExactReverse) {
    fourRows();
    QSignalSpy reorders(&list, &FileListModel::orderChanged);
    // Alpha, bravo, charlie and DELTA are listing rows 1, 3, 2 and 0; the second click shows the
    // same rows backwards.
    SortButtonClick(list, FileListModel::SourceColumn);
    EXPECT_EQ(shownOrder(list),
              (std::vector<std::int32_t>{1, 3, 2, 0})); // case ignored in every locale
    EXPECT_EQ(list.LastSort(), 3);
    EXPECT_EQ(list.SourceName(0), QStringLiteral("Alpha.txt"));
    SortButtonClick(list, FileListModel::SourceColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0, 2, 3, 1}));
    EXPECT_EQ(list.LastSort(), 3);
    EXPECT_EQ(reorders.count(), 2);

    SortButtonClick(list, FileListModel::Date1Column);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{1, 3, 0, 2}));
    SortButtonClick(list, FileListModel::SizeColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{1, 2, 0, 3}));
}

TEST_F(SortingTest, SizesSortAsNumbersButAsTextsByTheirFirstCharacters) {
    list.AddArray(
        rows({QStringLiteral("||a||") + size(1200), QStringLiteral("||b||") + size(999)}));
    ASSERT_EQ(list.cellText(FileListModel::SizeColumn, 0).size(), 5); // grouped
    SortButtonClick(list, FileListModel::SizeColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{1, 0}));
    list.ASearchTypes(FileListModel::SizeColumn, 1);
    // A second click in a row on the size column would just reverse {1, 0} into {0, 1}, the same
    // order the text sort gives ("1,200" before "999"), and the check would prove nothing.
    SortButtonClick(list, FileListModel::ExtraColumn); // so the next click sorts again
    SortButtonClick(list, FileListModel::SizeColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(SortingTest, DatesSortInStepsOfAboutEightSeconds) {
    const QString early = date(2024, 6, 1, 0, 0, 5);
    const QString fiveLater = date(2024, 6, 1, 0, 0, 10);
    const QString later = date(2024, 6, 1, 0, 0, 13);
    list.AddArray(rows({QStringLiteral("|") + later, QStringLiteral("|") + fiveLater,
                        QStringLiteral("|") + early}));
    const auto keys = dateKeys(list, FileListModel::Date2Column);
    ASSERT_TRUE(keys);
    // In ten-thousandths of a day (8.64 s), second 5 is 0.58, second 10 is 1.16 and second 13 is
    // 1.505, which round to 1, 1 and 2.
    EXPECT_EQ((*keys)[1], (*keys)[2]); // 5 s apart, one step of 1/10^4 day
    EXPECT_LT((*keys)[1], (*keys)[0]);
    SortButtonClick(list, FileListModel::Date2Column);
    // Rows 1 and 2 have equal keys and may come in either order, so only the last place is
    // checked.
    EXPECT_EQ(list.rowAt(2), 0);
}

TEST_F(SortingTest, NumberClicksFlipBetweenDescendingAndListingOrder) {
    fourRows();
    SortButtonClick(list, FileListModel::SourceColumn);
    SortButtonClick(list, FileListModel::NoColumn); // a sorted order goes back to the listing
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(list.LastSort(), 0);
    SortButtonClick(list, FileListModel::NoColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{3, 2, 1, 0}));
    SortButtonClick(list, FileListModel::NoColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(SortingTest, AnUnsortedColumnShowsTheListingOrderAndItsNextClickReverses) {
    fourRows();
    SortButtonClick(list, FileListModel::SourceColumn);
    // With no type code there is nothing to sort by: the click restores the listing order and
    // records column 6, which makes the next click on it a reversal.
    SortButtonClick(list, FileListModel::ExtraColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(list.LastSort(), 6);
    SortButtonClick(list, FileListModel::ExtraColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{3, 2, 1, 0}));
}

TEST_F(SortingTest, TheFirstClickAfterANewListingReversesItsOrder) {
    fourRows();
    SortButtonClick(list, FileListModel::SourceColumn);
    // Loading again resets the order but not LastSort, so the click below counts as a second one
    // and gives {3, 2, 1, 0}, not the order by name.
    fourRows();
    EXPECT_EQ(list.LastSort(), 3); // the last sorted column is remembered
    SortButtonClick(list, FileListModel::SourceColumn);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{3, 2, 1, 0}));
}

TEST_F(SortingTest, AListOfOneRowStaysInPlaceWhateverIsClicked) {
    list.AddArray(rows({QStringLiteral("||only.txt||") + size(3)}));
    for (int round = 0; round < 2; ++round)
        for (int column = 0; column < FileListModel::ColumnCount; ++column) {
            SortButtonClick(list, column);
            EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0})) << column;
        }
}

struct Unreadable {
    const char* name;
    int column;
    std::int16_t code;
    QString text;
};

class UnreadableColumn : public ::testing::TestWithParam<Unreadable> {};

// The order shown (here by name, descending) and the last sorted column stay.
TEST_P(UnreadableColumn, KeepsTheOrderShown) {
    const Unreadable& c = GetParam();
    FileListModel list;
    list.ASearchTypes(FileListModel::SourceColumn, 1);
    list.ASearchTypes(c.column, c.code);
    RowTexts texts;
    for (const char* name : {"b", "a", "c"}) {
        QStringList fields(6, QString());
        fields[2] = QLatin1String(name);
        const QString readable = c.code == 3 ? date(2024, 1, 2, 3, 4, 5) : QStringLiteral("5");
        // Only row "a" gets the unreadable text, since one such cell is enough to leave the whole
        // column unsorted; columns count from 1, fields from 0.
        fields[c.column - 1] = name[0] == 'a' ? c.text : readable;
        texts.append(fields.join(QLatin1Char('|')));
    }
    list.AddArray(texts);
    SortButtonClick(list, FileListModel::SourceColumn);
    SortButtonClick(list, FileListModel::SourceColumn);
    // Two name clicks have left c, b, a, which are rows 2, 0 and 1; this one must change neither
    // that nor LastSort.
    SortButtonClick(list, c.column);
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_EQ(list.LastSort(), 3);
}

// FixedPointOverflow is a proper number, but times 10^4 it comes to about 10^21, beyond 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Sorting, UnreadableColumn,
    ::testing::Values(Unreadable{"EmptySize", 5, 4, QString()},
                      Unreadable{"BlankGrouping", 5, 4, QStringLiteral("1 200")},
                      Unreadable{"DoubledSeparator", 5, 4,
                                 QStringLiteral("1") +
                                     QLocale::system().groupSeparator().repeated(2) +
                                     QStringLiteral("200")},
                      Unreadable{"NumberText", 6, 2, QStringLiteral("twelve")},
                      Unreadable{"FixedPointOverflow", 6, 2, QStringLiteral("99999999999999999")},
                      Unreadable{"DateText", 1, 3, QStringLiteral("yesterday")},
                      Unreadable{"EmptyDate", 2, 3, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// A constant random() puts the pivot at the same relative place in each range: 0.0 for the first
// key, 0.999999 for the last.
struct Pivot {
    const char* name;
    double (*random)();
};

class QuickSort : public ::testing::TestWithParam<Pivot> {};

// Many equal keys, ranges around the selection-sort size, extreme pivots:
// the keys end ascending and the order still pairs each key with its row.
TEST_P(QuickSort, SortsKeysAndCarriesTheOrderAlong) {
    std::mt19937 generator(7);
    for (const int count : {0, 1, 2, 10, 11, 12, 100, 5000}) {
        std::vector<std::int64_t> original(static_cast<std::size_t>(count));
        // Only 50 different keys, -25 to 24, so 5000 of them hold about 100 of each; the cast
        // comes first because the generator's result is unsigned.
        for (auto& key : original)
            key = std::int64_t(generator() % 50) - 25;
        std::vector<std::int64_t> keys = original;
        std::vector<std::int32_t> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        veryQuickSort(std::span(keys), std::span(order), GetParam().random);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << count;
        for (std::size_t p = 0; p < order.size(); ++p)
            ASSERT_EQ(original[std::size_t(order[p])], keys[p]) << count;
        // Equal keys could hide a row listed twice in the check above; sorting the order and
        // finding no equal neighbours proves each row is there once.
        std::sort(order.begin(), order.end());
        EXPECT_TRUE(std::adjacent_find(order.begin(), order.end()) == order.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Sorting, QuickSort,
                         ::testing::Values(Pivot{"FirstPivot", [] { return 0.0; }},
                                           Pivot{"LastPivot", [] { return 0.999999; }},
                                           Pivot{"MiddlePivot", [] { return 0.5; }},
                                           Pivot{"RandomPivot", nextRandom}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
