#pragma once
// Where the scroll bar's thumb lies for a value, and which value a thumb place
// means. Painting, the mouse and the auto-repeat all go through these, so the
// picture and the hit zones cannot drift apart.
#include <QRect>
#include <QtGlobal>
#include <optional>

struct ScrollRange {
    qint32 min = 0;
    qint32 max = 100;
    qint32 largeChange = 5;
    qint32 smallChange = 1;
};

namespace scrollgeometry {

// The up button's lowest frame row: the thumb's top never goes above it.
inline constexpr int kTopStop = 17;
inline constexpr int kMinThumbLength = 5;

// The thumb length parameter L (the thumb covers L + 5 rows), or nullopt when
// the range is empty or the large change is 0, so the caller keeps the old one.
std::optional<int> thumbLength(int height, const ScrollRange& range);

// The lowest top: the thumb then covers the down button's highest frame row.
inline int bottomStop(int height, int length) {
    return height - (length + 22);
}

// Rounds a computed top and keeps it between the two stops.
int clampThumbTop(double top, int height, int length);

// The clamped top for a value. stepOffset moves it down after a step toward
// the maximum. On an empty range the previous top is kept (then clamped).
int placeThumb(int previousTop, qint64 value, const ScrollRange& range, int height, int length,
               int stepOffset = 0);

// The rows the thumb covers, from top to top + length + 4, full width.
QRect thumbRect(int width, int top, int length);

// A press strictly inside this band grabs the thumb; it is one row taller
// than the thumb itself.
bool onThumb(double y, int top, int length);

// Limited to the maximum first, then to at least the minimum.
qint32 limitValue(double value, const ScrollRange& range);

struct DragPlace {
    int thumbTop = 0;
    // nullopt where the height leaves no room to map a place to a value.
    std::optional<qint32> value;
};

// The thumb top and value for the pointer at y during a drag.
DragPlace dragTo(double y, int height, int length, const ScrollRange& range);

} // namespace scrollgeometry
