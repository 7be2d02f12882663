/*
 * Checks the arithmetic that turns a range and a bar height into thumb length, place and grab
 * band, and a pointer row back into a value. The functions are called with plain numbers, so no
 * widget is needed. Where the range gives nothing to divide by, the result is empty or the
 * previous place is used.
 */
#include "scrollbar/ScrollGeometry.h"

#include <gtest/gtest.h>

using namespace scrollgeometry;

namespace {

ScrollRange range(qint32 min, qint32 max, qint32 largeChange = 5) {
    return {min, max, largeChange, 1};
}

} // namespace

// The length is (height - 40) / pages / 2, with pages the range divided by the large change: 400 /
// 2 / 2 = 100 for 440 rows. The 300-row bar would get 650 and is cut to 200. The floor of 5 wins
// over that cut, as on 80 rows, where H - 100 is negative.
TEST(ScrollGeometry, ThumbLength) {
    const struct {
        const char* name;
        int height;
        ScrollRange range;
        std::optional<int> length;
    } rows[] = {
        {"twenty pages on 240 rows", 240, range(0, 100), 5},
        {"short bar floors at 5", 108, range(0, 100), 5},
        {"two pages", 440, range(0, 10), 100},
        {"longer than the track is cut to H - 100", 300, range(0, 1), 200},
        {"the cut never goes below 5", 80, range(0, 1), 5},
        {"inverted range floors at 5", 240, range(100, 0), 5},
        {"empty range", 240, range(7, 7), std::nullopt},
        {"no large change", 240, range(0, 100, 0), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(thumbLength(row.height, row.range), row.length) << row.name;
}

// The top is the value's share of (height - 5 - 23), plus the step offset, then held between 17
// and height - 27. On 240 rows, 50 gives 106, and 123 with the offset; 100 with the offset would
// be 229 and stops at 213. On 241 rows the half is 106.5 and goes to the even 106.
TEST(ScrollGeometry, ThumbPlace) {
    const struct {
        const char* name;
        int previous;
        qint64 value;
        ScrollRange range;
        int height;
        int stepOffset;
        int top;
    } rows[] = {
        {"minimum sits on the up button's last row", 0, 0, range(0, 100), 240, 0, 17},
        {"maximum", 0, 100, range(0, 100), 240, 0, 212},
        {"a step toward the maximum is 17 lower", 0, 50, range(0, 100), 240, 17, 123},
        {"the step offset stops at the bottom", 0, 100, range(0, 100), 240, 17, 213},
        {"a half rounds to even", 0, 50, range(0, 100), 241, 0, 106},
        {"below the minimum clamps to the top", 0, -500, range(0, 100), 240, 0, 17},
        {"far above the maximum clamps to the bottom", 0, 1LL << 40, range(0, 100), 240, 0, 213},
        {"offset range", 0, 60, range(10, 110), 240, 0, 106},
        {"empty range keeps the previous top", 50, 3, range(3, 3), 240, 17, 50},
        {"empty range still clamps", 0, 3, range(3, 3), 240, 0, 17},
    };
    for (const auto& row : rows)
        EXPECT_EQ(placeThumb(row.previous, row.value, row.range, row.height, 5, row.stepOffset),
                  row.top)
            << row.name;
}

// Length 5 means 10 painted rows, here 17 to 26.
TEST(ScrollGeometry, ThumbRectCoversLengthPlusFiveRows) {
    EXPECT_EQ(thumbRect(27, 17, 5), QRect(0, 17, 27, 10));
}

TEST(ScrollGeometry, OnlyTheBandStrictlyInsideGrabsTheThumb) {
    const struct {
        double y;
        bool grabs;
    } rows[] = {{97, false}, {100, false},  {100.5, true}, {101, true},
                {110, true}, {110.9, true}, {111, false}};
    // The band ends before top + length + 6 = 111, so row 110, just below the painted thumb, still
    // grabs it.
    for (const auto& row : rows)
        EXPECT_EQ(onThumb(row.y, 100, 5), row.grabs) << row.y;
}

// Dragging is not the reverse of placing: row 100 gives top 94 and value 37, while placing 37
// would give 0.37 * 212, row 78. On a 17-row bar the highest allowed top, 17 - 27 = -10, wins over
// the lowest, and no value is returned.
TEST(ScrollGeometry, Drag) {
    const struct {
        const char* name;
        double y;
        int height;
        ScrollRange range;
        int top;
        std::optional<qint32> value;
    } rows[] = {
        {"above the top", -40, 240, range(0, 100), 17, 0},
        {"below the bottom", 900, 240, range(0, 100), 213, 100},
        {"middle, the thumb's middle above the pointer", 100, 240, range(0, 100), 94, 37},
        {"offset range", 100, 240, range(-50, 50), 94, -13},
        {"no room to map a place", 30, 17, range(0, 100), -10, std::nullopt},
    };
    for (const auto& row : rows) {
        const DragPlace place = dragTo(row.y, row.height, 5, row.range);
        EXPECT_EQ(place.thumbTop, row.top) << row.name;
        EXPECT_EQ(place.value, row.value) << row.name;
    }
}
