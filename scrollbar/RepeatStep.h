#pragma once
// One auto-repeat step of the scroll bar: which way a held arrow, track press
// or key moves the value, decided from the press point and the thumb's place.
#include "scrollbar/ScrollGeometry.h"

#include <optional>

// What is held: the mouse (or nothing), or one of the four stepping keys.
enum class ScrollRepeat : qint16 { Mouse = 0, PageUp = 1, PageDown = 2, LineUp = 3, LineDown = 4 };

struct RepeatInput {
    ScrollRepeat repeat = ScrollRepeat::Mouse;
    int pressY = 0;
    int thumbTop = 0;
    int thumbLength = 0;
    int height = 0;
    qint32 value = 0;
    ScrollRange range;
};

struct RepeatStep {
    qint32 value = 0; // already limited to the range
    // 17 after a step toward the maximum: the thumb is then placed lower.
    int stepOffset = 0;
    // A track page-down ends once the thumb has passed the press point.
    bool stopAtPress = false;
    // Held arrows step at the fast interval from their first step on.
    bool fast = false;
};

// nullopt when the mouse is held and the thumb has reached the press point:
// the tick then does nothing at all.
std::optional<RepeatStep> nextRepeatStep(const RepeatInput& in);
