/*
 * Computes column starts, scroll range, text cuts and mouse hits from plain numbers. Column starts
 * are held unscrolled, and the scroll offset enters only when a separator is compared with the
 * pointer or the pointer is turned back into a start. hoverAt picks the border that dragBorderTo
 * then moves, so both must use the same numbering: border j is the left edge of column j + 1.
 */
#include "filelist/core/ListLayout.h"

#include "common/Rnd.h"

#include <algorithm>

namespace listlayout {

int numberColumnWidth(double widthOfItemTotalAndW) {
    return int(rnd(widthOfItemTotalAndW + 8));
}

ColumnLayout defaultColumns(int columnLeft1, int hScrollMax, int scaleWidth) {
    ColumnLayout c;
    c.ListWidth = hScrollMax + scaleWidth - 15;
    const int b = int(rnd(c.ListWidth / 5.0));
    // A ListWidth of 500 gives b = 100 and starts of 140, 240, 360 and 460 for columns 2 to 5.
    c.ColumnLeft = {0, columnLeft1, b + 40, 2 * b + 40, 3 * b + 60, 4 * b + 60, c.ListWidth};
    return c;
}

int headerWidth(const ColumnLayout& c, int k, int cSelect) {
    if (k == 0)
        return c.ColumnLeft[1] - 10;
    const int left = c.ColumnLeft[std::size_t(k)];
    // Column 6 must be caught here, as there is no seventh start to subtract from.
    if (k == cSelect || k == 6)
        return c.ListWidth - left;
    return c.ColumnLeft[std::size_t(k) + 1] - left;
}

int rowsThatFit(int scaleHeight, int rowHeight) {
    if (rowHeight <= 0)
        return 0;
    return int(rnd(double(scaleHeight - kHeaderHeight) / rowHeight));
}

std::optional<qint32> scrollMaximum(qint32 itemTotal, qint32 largeChange, int scaleHeight,
                                    int rowHeight) {
    if (itemTotal <= largeChange || rowHeight <= 0)
        return std::nullopt;
    // 100 items, height 217 and rows of 20 give 100 - 10 + 1 = 91.
    return qint32(rnd(itemTotal - double(scaleHeight - kHeaderHeight) / rowHeight + 1));
}

qsizetype cutCount(qsizetype length, int columnWidth, double textWidth) {
    // Only text of zero-width characters measures 0; it shows nothing anyway.
    if (textWidth <= 0)
        return length;
    // 40 characters measuring 200 pixels in a column of 120 give 40 * 100 / 200 = 20.
    const double n = rnd(double(length) * (columnWidth - 20) / textWidth);
    if (n <= 0)
        return 0;
    return n >= double(length) ? length : qsizetype(n);
}

std::optional<qint32> releasedPosition(double y, int rowHeight, int scaleHeight,
                                       qint32 firstPosition, qint32 itemTotal) {
    if (rowHeight <= 0)
        return std::nullopt;
    const double lastTop = rnd(scaleHeight - kHeaderHeight);
    for (qint64 k = 0; double(k * rowHeight) <= lastTop; ++k) {
        // Slots overlap by the header's height and the first hit wins: with rows of 20, y = 30
        // falls in slots 0 and 1 and gives 0, while y = 37 gives 1.
        if (y > double(k * rowHeight) && y < double((k + 1) * rowHeight + kHeaderHeight) &&
            firstPosition + k <= itemTotal)
            return qint32(std::clamp<qint64>(firstPosition + k, 0, itemTotal));
    }
    return std::nullopt;
}

Hover hoverAt(double x, const ColumnLayout& c, int hScrollOffset, int dragBorder) {
    std::array<bool, 6> on{};
    bool any = false;
    for (int j = 1; j <= 5; ++j) {
        const int line = separatorX(c, j + 1, hScrollOffset);
        on[std::size_t(j)] = line - 5 <= x && x <= line + 5;
        any = any || on[std::size_t(j)];
    }
    if (!any)
        return {false, 0};
    // Where two borders lie within reach of x, the right one wins.
    for (int j = 1; j <= 4; ++j) {
        if (on[std::size_t(j)])
            dragBorder = j;
    }
    return {true, dragBorder};
}

ColumnLayout dragBorderTo(ColumnLayout c, int dragBorder, double x, int hScrollOffset,
                          int cSelect) {
    auto& left = c.ColumnLeft;
    if (dragBorder >= 1 && dragBorder <= 4) {
        const std::size_t j = std::size_t(dragBorder);
        // Undoes separatorX: x = 200 with offset 30 gives start 240, whose line is drawn at 240 -
        // 30 - 10 = 200.
        left[j + 1] = std::max(int(rnd(x + 10 + hScrollOffset)), left[j] + kMinDragWidth);
    }
    // The upper limits come last, so they win over the lower one.
    for (std::size_t j = 1; j <= 5; ++j) {
        // The last shown column is bounded by ListWidth, not by the start of a column that is not
        // shown.
        if (cSelect == int(j) + 1)
            left[j + 1] = std::min(left[j + 1], c.ListWidth - kMinDragWidth);
        else if (dragBorder == int(j) && j <= 4)
            left[j + 1] = std::min(left[j + 1], left[j + 2] - kMinDragWidth);
    }
    return c;
}

} // namespace listlayout
