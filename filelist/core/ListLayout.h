#pragma once
// The list's geometry as plain arithmetic: column starts, header button
// places, the vertical range, the text cut, the row under a release and the
// column border drag. The widget, its painter and the tests share these.
#include <QtGlobal>
#include <array>
#include <optional>

namespace listlayout {

// The header strip above the first row, and the rows kept free for it.
inline constexpr int kHeaderHeight = 17;
// Every column a drag touches, and the last shown one, stays this wide.
inline constexpr int kMinDragWidth = 40;

struct ColumnLayout {
    // Unscrolled x where data column k (1..6) starts; [0] is unused, and
    // ColumnLeft[1] is also the width of the number column.
    std::array<int, 7> ColumnLeft{};
    // Unscrolled x of the right end of the last shown column.
    int ListWidth = 0;
};

// The number column fits the widest number plus a "W" of room.
int numberColumnWidth(double widthOfItemTotalAndW);

// The default columns of the layout pass; columnLeft1 from numberColumnWidth.
ColumnLayout defaultColumns(int columnLeft1, int hScrollMax, int scaleWidth);

// Header button k (1..6) starts one pixel right of its separator line.
inline int headerX(const ColumnLayout& c, int k, int hScrollOffset) {
    return c.ColumnLeft[std::size_t(k)] - hScrollOffset - 9;
}
// Button 0 spans the number column; the last shown one reaches ListWidth.
int headerWidth(const ColumnLayout& c, int k, int cSelect);
inline int separatorX(const ColumnLayout& c, int k, int hScrollOffset) {
    return c.ColumnLeft[std::size_t(k)] - hScrollOffset - 10;
}

// The scroll bar's large change: the number of rows that fit.
int rowsThatFit(int scaleHeight, int rowHeight);
// The scroll bar's maximum, or nullopt when every row fits (the bar is then
// disabled with maximum 0).
std::optional<qint32> scrollMaximum(qint32 itemTotal, qint32 largeChange, int scaleHeight,
                                    int rowHeight);

// How many leading characters of a text fit its column, estimated from the
// text's average character width with 20 pixels kept free. A column
// narrower than those 20 pixels gets none.
qsizetype cutCount(qsizetype length, int columnWidth, double textWidth);

// The display position a left release at y selects, or nullopt when it hits
// no row slot. The first slot also takes the header strip.
std::optional<qint32> releasedPosition(double y, int rowHeight, int scaleHeight,
                                       qint32 firstPosition, qint32 itemTotal);

struct Hover {
    bool sizing = false; // the west-east sizing pointer shows
    int dragBorder = 0;  // the border (1..4) a drag would move, 0 for none
};
// Borders 1..5 all show the sizing pointer; border 5 never becomes the one
// to drag, so there the previous DragBorder stays.
Hover hoverAt(double x, const ColumnLayout& c, int hScrollOffset, int dragBorder);

// Moves DragBorder to put its separator line under x, within its limits.
ColumnLayout dragBorderTo(ColumnLayout c, int dragBorder, double x, int hScrollOffset, int cSelect);

} // namespace listlayout
