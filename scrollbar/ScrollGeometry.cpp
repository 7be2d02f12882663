/*
 * Converts between the bar's value and the thumb's pixels, in both directions, with no state of
 * its own. thumbLength comes first, since placing and dragging both need its result. The
 * arithmetic is in double, and results are limited before they become integers.
 */
#include "scrollbar/ScrollGeometry.h"

#include "common/Rnd.h"

#include <algorithm>

namespace scrollgeometry {

namespace {

// Both ends are widened first: -2000000000 to 2000000000 spans 4000000000, too much for qint32.
double span(const ScrollRange& range) {
    return double(range.max) - double(range.min);
}

} // namespace

// Height 1040, range 0 to 100 and a large change of 5 make 20 pages, so 1000 / 20 / 2 = 25 pixels.
std::optional<int> thumbLength(int height, const ScrollRange& range) {
    if (range.largeChange == 0 || range.max == range.min)
        return std::nullopt;
    const double pages = span(range) / range.largeChange;
    const double length = rnd((height - 40) / pages / 2);
    // Also catches the negative lengths that a bar under 40 pixels or a reversed range can give.
    if (length < kMinThumbLength)
        return kMinThumbLength;
    // Takes a large change of more than twice the span: height 240, span 100 and large change 250
    // give 250, over 200, so the thumb becomes 140.
    if (length > height - 40)
        // A thumb that would fill the track is cut back, but never below the
        // minimum: on a bar under 105 pixels the cut would leave it shorter
        // or even negative.
        return std::max(kMinThumbLength, height - 100);
    return int(length);
}

int clampThumbTop(double top, int height, int length) {
    const double rounded = rnd(top);
    if (rounded > bottomStop(height, length))
        return bottomStop(height, length);
    if (rounded < kTopStop)
        return kTopStop;
    return int(rounded);
}

int placeThumb(int previousTop, qint64 value, const ScrollRange& range, int height, int length,
               int stepOffset) {
    // An empty range has no fraction to compute, so the thumb stays where it was, within the
    // stops.
    if (range.max == range.min)
        return clampThumbTop(previousTop, height, length);
    // Height 240, length 17 and value 50 of 0 to 100 give 0.5 * 200 = 100, or 117 with a
    // stepOffset of 17, before the clamp.
    const double fraction = (double(value) - range.min) / span(range);
    return clampThumbTop(rnd(fraction * (height - (length + 23)) + stepOffset), height, length);
}

// The second corner is inclusive: top 20 and length 10 cover rows 20 to 34.
QRect thumbRect(int width, int top, int length) {
    return QRect(QPoint(0, top), QPoint(width - 1, top + length + 4));
}

bool onThumb(double y, int top, int length) {
    return top < y && y < top + length + 6;
}

// The minimum is applied last, so it wins on a reversed range. Limiting before the cast keeps the
// double within what qint32 can hold.
qint32 limitValue(double value, const ScrollRange& range) {
    value = std::min(value, double(range.max));
    value = std::max(value, double(range.min));
    return qint32(value);
}

DragPlace dragTo(double y, int height, int length, const ScrollRange& range) {
    DragPlace place;
    // Centres the thumb on the pointer: y 100 and length 10 put its top at 92.
    place.thumbTop = int(rnd(y - length / 2.0 - 3));
    double offset;
    if (place.thumbTop < kTopStop) {
        place.thumbTop = kTopStop;
        offset = 0;
    } else if (place.thumbTop > bottomStop(height, length)) {
        place.thumbTop = bottomStop(height, length);
        offset = height - kTopStop;
    } else {
        offset = rnd(y - kTopStop);
    }
    const int travel = height - (length + 12);
    if (travel != 0)
        place.value = limitValue(rnd(offset / travel * span(range) + range.min), range);
    return place;
}

} // namespace scrollgeometry
