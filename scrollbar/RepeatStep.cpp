#include "scrollbar/RepeatStep.h"

#include "common/Rnd.h"

std::optional<RepeatStep> nextRepeatStep(const RepeatInput& in) {
    const int P = in.pressY;
    const int T = in.thumbTop;
    const int L = in.thumbLength;
    const int H = in.height;
    const ScrollRange& r = in.range;
    if (in.repeat == ScrollRepeat::Mouse && T - 3 <= P && P <= T + L + 6)
        return std::nullopt;

    RepeatStep step;
    double value = in.value;
    const auto up = [&](qint32 by) { value -= by; };
    const auto down = [&](qint32 by) {
        value += by;
        step.stepOffset = 17;
    };
    // Keys go first; the press point is still consulted when a held arrow key
    // has reached its end, and always for the track.
    if (in.repeat == ScrollRepeat::PageDown) {
        down(r.largeChange);
    } else if (in.repeat == ScrollRepeat::PageUp) {
        up(r.largeChange);
    } else if (in.repeat == ScrollRepeat::LineUp && in.value > r.min) {
        up(r.smallChange);
        step.fast = true;
    } else if (in.repeat == ScrollRepeat::LineDown && in.value < r.max) {
        down(r.smallChange);
        step.fast = true;
    } else if ((P < 17 || in.repeat == ScrollRepeat::LineUp) && in.value > r.min) {
        up(r.smallChange);
        step.fast = true;
    } else if ((P > H - 17 || in.repeat == ScrollRepeat::LineDown) && in.value < r.max) {
        down(r.smallChange);
        step.fast = true;
    } else if (P < H - 17 && P > T) {
        down(r.largeChange);
        step.stopAtPress = true;
    } else if (P < T && P > 17) {
        if (P < T - L - 6)
            up(r.largeChange);
        else if (H != 0)
            // Close above the thumb: move in proportion to the distance.
            value = rnd(value - double(T - P) / H * (double(r.max) - r.min));
    }
    step.value = scrollgeometry::limitValue(value, r);
    return step;
}
