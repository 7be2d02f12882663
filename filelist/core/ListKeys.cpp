/*
 * Works out the target line of a key press and then the scroll position that shows it, keeping no
 * state of its own.
 */
#include "filelist/core/ListKeys.h"

#include "filelist/core/ListLayout.h"

#include <Qt>
#include <algorithm>

namespace listkeys {

int wholeRowsShown(int scaleHeight, int rowHeight) {
    if (rowHeight <= 0)
        return 1;
    // With the 17-pixel header, height 218 and rows of 20 give (218 - 17 - 1) / 20 = 10.
    return std::max(1, (scaleHeight - listlayout::kHeaderHeight - 1) / rowHeight);
}

std::optional<qint32> movedPosition(int key, std::optional<qint32> current, qint32 firstShown,
                                    int pageRows, qint32 itemTotal) {
    // itemTotal is itself a valid position. The sum is made in 64 bits, so a page step near the
    // range's end cannot overflow before it is clamped.
    const auto within = [itemTotal](qint64 p) {
        return qint32(std::clamp<qint64>(p, 0, itemTotal));
    };
    switch (key) {
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return itemTotal;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return std::nullopt;
    }
    if (!current)
        return within(firstShown);
    const qint64 step = key == Qt::Key_Up       ? -1
                        : key == Qt::Key_Down   ? 1
                        : key == Qt::Key_PageUp ? -qint64(pageRows)
                                                : qint64(pageRows);
    return within(*current + step);
}

qint32 firstShownFor(qint32 position, qint32 firstShown, int pageRows, qint32 valueMax) {
    qint32 first = firstShown;
    if (position < first)
        first = position;
    else if (position >= first + pageRows)
        first = position - pageRows + 1;
    return std::clamp(first, 0, std::max(valueMax, 0));
}

} // namespace listkeys
