/*
 * Checks the list's geometry as plain arithmetic: column borders, header positions, rows that fit,
 * text cutting, and the mapping of a pointer position to a row or a border. Many calls start from
 * the layout of a 780-pixel surface, so the expected numbers can be worked out by hand. ColumnLeft
 * holds unscrolled positions, and functions that deal with the screen take the scroll offset
 * separately. Tables of named cases feed the parameterised suites.
 */
#include "filelist/core/ListLayout.h"

#include <gtest/gtest.h>

using namespace listlayout;

namespace {

// A 780-pixel surface without horizontal scrolling: ListWidth 765, b 153.
ColumnLayout wide() {
    return defaultColumns(26, 0, 780);
}

} // namespace

// ListWidth is the scroll range plus the surface less 15, and b is a fifth of it. The borders are
// b + 40, 2b + 40, 3b + 60, 4b + 60 and 5b: with b 153 that gives 193, 346, 519, 672 and 765.
TEST(ListLayoutColumns, SplitTheWidthIntoFifths) {
    const ColumnLayout c = wide();
    EXPECT_EQ(c.ListWidth, 765);
    EXPECT_EQ(c.ColumnLeft, (std::array<int, 7>{0, 26, 193, 346, 519, 672, 765}));

    const ColumnLayout scrolled = defaultColumns(26, 400, 780);
    EXPECT_EQ(scrolled.ListWidth, 1165);
    EXPECT_EQ(scrolled.ColumnLeft, (std::array<int, 7>{0, 26, 273, 506, 759, 992, 1165}));

    // 2.5 rounds to even.
    EXPECT_EQ(numberColumnWidth(17.5), 26);
    EXPECT_EQ(numberColumnWidth(18.5), 26);
}

// A button runs to the next border, but the last shown one, named by the third argument, runs on
// to ListWidth. Button 0 is 10 narrower than its column, button 3 begins 9 left of its column, and
// its separator lies 10 left.
TEST(ListLayoutColumns, TheLastShownButtonReachesListWidth) {
    const ColumnLayout c = wide();
    EXPECT_EQ(headerWidth(c, 0, 5), 16);
    EXPECT_EQ(headerWidth(c, 1, 5), 167);
    EXPECT_EQ(headerWidth(c, 3, 5), 173);
    EXPECT_EQ(headerWidth(c, 5, 5), 93);
    EXPECT_EQ(headerWidth(c, 1, 1), 765 - 26);
    EXPECT_EQ(headerWidth(c, 3, 3), 765 - 346);
    EXPECT_EQ(headerWidth(c, 6, 6), 0);
    EXPECT_EQ(headerX(c, 3, 0), 337);
    EXPECT_EQ(headerX(c, 3, 400), -63);
    EXPECT_EQ(separatorX(c, 3, 400), -64);
}

TEST(ListLayoutRows, LargeChangeAndMaximumFollowTheRowsThatFit) {
    // 283 / 14 = 20.2 rows fit.
    EXPECT_EQ(rowsThatFit(300, 14), 20);
    // The first argument is the index of the last row. While it does not exceed the large change
    // there is no maximum, so 20 against 20 gives none and 21 gives the first value.
    EXPECT_EQ(scrollMaximum(20, 20, 300, 14), std::nullopt);
    EXPECT_EQ(scrollMaximum(21, 20, 300, 14), 2) << "rnd(21 - 20.21 + 1)";
    EXPECT_EQ(scrollMaximum(1'000'000, 20, 300, 14), 999'981);
    EXPECT_EQ(rowsThatFit(300, 0), 0);
    EXPECT_EQ(scrollMaximum(100, 0, 300, 0), std::nullopt);
}

struct CutCase {
    const char* name;
    qsizetype length;
    int columnWidth;
    double textWidth;
    qsizetype expected;
};

class ListLayoutCut : public ::testing::TestWithParam<CutCase> {};

// Twenty pixels of the column are kept back and the rest is divided by the average character
// width. In "Cut" a character is 160 / 20 = 8 wide, and (100 - 20) / 8 gives 10. The result stays
// between 0 and the length, so "Fits" gives 10 although 13 would go in.
TEST_P(ListLayoutCut, EstimatesFromTheAverageCharacterWidth) {
    const CutCase& c = GetParam();
    EXPECT_EQ(cutCount(c.length, c.columnWidth, c.textWidth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListLayoutCut,
                         ::testing::Values(CutCase{"Fits", 10, 100, 60, 10},
                                           CutCase{"Cut", 20, 100, 160, 10},
                                           CutCase{"RoundsHalfToEven", 5, 30, 20, 2},
                                           CutCase{"TwentyWide", 10, 20, 60, 0},
                                           CutCase{"NarrowerThanTwenty", 10, 12, 60, 0},
                                           CutCase{"ZeroWidthText", 3, 100, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char* name;
    double y;
    qint32 first;
    qint32 itemTotal;
    std::optional<qint32> expected;
};

class ListLayoutRelease : public ::testing::TestWithParam<ReleaseCase> {};

// Row height 14 on a 300-pixel surface: slot 0 is 0 < y < 31, slot k >= 1
// is 14k + 17 <= y < 14k + 31.
TEST_P(ListLayoutRelease, FindsTheRowSlot) {
    // The result is the first shown position plus the slot: 60 lies in slot 3 (59 to 73), so with
    // first 40 it is 43. itemTotal is the last valid position: with 2, y 50 in slot 2 still counts
    // and 60 gives nothing.
    const ReleaseCase& c = GetParam();
    EXPECT_EQ(releasedPosition(c.y, 14, 300, c.first, c.itemTotal), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListLayoutRelease,
                         ::testing::Values(ReleaseCase{"HeaderStrip", 5, 0, 99, 0},
                                           ReleaseCase{"TopEdge", 0, 0, 99, std::nullopt},
                                           ReleaseCase{"FirstRowEnd", 30.5, 0, 99, 0},
                                           ReleaseCase{"SecondRowStart", 31, 0, 99, 1},
                                           ReleaseCase{"Scrolled", 60, 40, 99, 43},
                                           ReleaseCase{"BelowLastRow", 60, 0, 2, std::nullopt},
                                           ReleaseCase{"OnLastRow", 50, 0, 2, 2},
                                           ReleaseCase{"LastSlotPartlyHidden", 299, 0, 99, 20},
                                           ReleaseCase{"BelowTheSurface", 320, 0, 99, std::nullopt},
                                           ReleaseCase{"NegativeFirstClamped", 5, -3, 99, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListLayoutRelease, NeedsARowHeight) {
    EXPECT_EQ(releasedPosition(5, 0, 300, 0, 99), std::nullopt);
}

TEST(ListLayoutHover, ZonesLieWithinFivePixelsOfEachSeparator) {
    const ColumnLayout c = wide(); // separators of borders 1..5 at 183, 336, 509, 662, 755
    EXPECT_EQ(hoverAt(178, c, 0, 0).dragBorder, 1);
    EXPECT_TRUE(hoverAt(188, c, 0, 0).sizing);
    // The 3 passed in is the border remembered so far; outside the zones it is cleared to 0.
    EXPECT_FALSE(hoverAt(177, c, 0, 3).sizing);
    EXPECT_EQ(hoverAt(177, c, 0, 3).dragBorder, 0);
    EXPECT_EQ(hoverAt(336, c, 0, 0).dragBorder, 2);
    EXPECT_EQ(hoverAt(336 - 400, c, 400, 0).dragBorder, 2) << "zones scroll with the picture";
    EXPECT_FALSE(hoverAt(16, c, 0, 0).sizing) << "the number column's separator is no border";
    // Border 5 shows the arrow but leaves DragBorder as it was.
    EXPECT_TRUE(hoverAt(755, c, 0, 0).sizing);
    EXPECT_EQ(hoverAt(755, c, 0, 0).dragBorder, 0);
    EXPECT_EQ(hoverAt(755, c, 0, 2).dragBorder, 2);
}

struct DragCase {
    const char* name;
    int cSelect;
    int border;
    double x;
    std::array<int, 7> expected;
};

class ListLayoutDrag : public ::testing::TestWithParam<DragCase> {};

// Border n moves ColumnLeft[n + 1] to the pointer plus 10, so 300 gives 310. The stops lie 40 from
// the neighbouring borders: 193 + 40 = 233 and 519 - 40 = 479. For the last shown column the upper
// stop is ListWidth - 40 = 725, even beyond the left edges of hidden columns.
TEST_P(ListLayoutDrag, KeepsColumnsFortyWide) {
    const DragCase& c = GetParam();
    EXPECT_EQ(dragBorderTo(wide(), c.border, c.x, 0, c.cSelect).ColumnLeft, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListLayoutDrag,
    ::testing::Values(
        DragCase{"FollowsThePointer", 5, 2, 300, {0, 26, 193, 310, 519, 672, 765}},
        DragCase{"StopsFortyRightOfItsColumn", 5, 2, 0, {0, 26, 193, 233, 519, 672, 765}},
        DragCase{"StopsFortyLeftOfTheNext", 5, 2, 700, {0, 26, 193, 479, 519, 672, 765}},
        DragCase{"LastShownStopsFortyBeforeListWidth", 3, 2, 760, {0, 26, 193, 725, 519, 672, 765}},
        DragCase{"UndrawnBorderMoves", 3, 3, 450, {0, 26, 193, 346, 460, 672, 765}},
        DragCase{"FifthColumnKeepsForty", 5, 4, 900, {0, 26, 193, 346, 519, 725, 765}},
        DragCase{"FifthColumnLowerStop", 5, 4, 0, {0, 26, 193, 346, 519, 559, 765}},
        DragCase{"NoBorderOnlyLimitsTheLast", 5, 0, 100, {0, 26, 193, 346, 519, 672, 765}}),
    [](const auto& info) { return std::string(info.param.name); });

// The borders at 193 and 250 give a lower stop of 233 and an upper one of 210, which cannot both
// hold. The upper one decides, leaving column 2 just 17 wide.
TEST(ListLayoutDrag, TheUpperLimitWinsOverTheLowerOne) {
    ColumnLayout c = wide();
    c.ColumnLeft[4] = 250; // only 57 pixels between the borders around column 3
    EXPECT_EQ(dragBorderTo(c, 2, 0, 0, 5).ColumnLeft[3], 210);
}

TEST(ListLayoutDrag, ScrolledPointerMapsToUnscrolledColumns) {
    const ColumnLayout c = defaultColumns(26, 400, 780);
    EXPECT_EQ(dragBorderTo(c, 2, 100, 400, 5).ColumnLeft[3], 510);
}
