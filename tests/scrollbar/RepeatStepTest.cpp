/*
 * Checks the decision made at each tick of a held key or button, as a table of inputs and expected
 * steps with no widget or timer. An input joins what is held, the press row, the thumb, the bar's
 * height, the value and the range. No result means that nothing is to be done, whereas a step with
 * an unchanged value is still a step.
 */
#include "scrollbar/RepeatStep.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct Row {
    const char* name;
    RepeatInput in;
    std::optional<RepeatStep> out;
};

// A 240-row bar, thumb length 5 with its top at 100, range 0 to 100, value 50.
RepeatInput held(ScrollRepeat repeat, int pressY, qint32 value = 50) {
    // The last braces are the range: minimum, maximum, large change and small change.
    return {repeat, pressY, 100, 5, 240, value, {0, 100, 5, 1}};
}

// The defaults describe a plain step toward the minimum; steps that raise the value add a
// stepOffset of 17 for the thumb's place.
RepeatStep step(qint32 value, int stepOffset = 0, bool stopAtPress = false, bool fast = false) {
    return {value, stepOffset, stopAtPress, fast};
}

constexpr auto Mouse = ScrollRepeat::Mouse;
constexpr auto PageUp = ScrollRepeat::PageUp;
constexpr auto PageDown = ScrollRepeat::PageDown;
constexpr auto LineUp = ScrollRepeat::LineUp;
constexpr auto LineDown = ScrollRepeat::LineDown;

} // namespace

TEST(RepeatStep, EveryCase) {
    // The largest 32-bit number, not a row of the thumb.
    const qint32 top = std::numeric_limits<qint32>::max();
    // A page of 5 from top - 2 would pass the limit by 3, so the sum must be made in a wider type
    // or checked before it is cut to the maximum.
    RepeatInput nearLimit = held(PageDown, 0, top - 2);
    nearLimit.range.max = top;

    const Row rows[] = {
        {"press reached: 3 rows above the thumb", held(Mouse, 97), std::nullopt},
        {"press reached: the thumb's top row", held(Mouse, 100), std::nullopt},
        {"press reached: second row below the thumb", held(Mouse, 111), std::nullopt},
        {"page-down key", held(PageDown, 0), step(55, 17)},
        {"page-up key", held(PageUp, 0), step(45)},
        {"keys go before the press point", held(PageDown, 5), step(55, 17)},
        {"up-arrow key", held(LineUp, 150), step(49, 0, false, true)},
        {"down-arrow key", held(LineDown, 5), step(51, 17, false, true)},
        {"up arrow held", held(Mouse, 16), step(49, 0, false, true)},
        {"down arrow held", held(Mouse, 224), step(51, 17, false, true)},
        {"down arrow held at the maximum changes nothing", held(Mouse, 231, 100), step(100)},
        {"up arrow held at the minimum changes nothing", held(Mouse, 5, 0), step(0)},
        {"track below the thumb pages and stops at the press", held(Mouse, 150),
         step(55, 17, true)},
        {"track far above the thumb pages", held(Mouse, 88), step(45)},
        {"track close above the thumb moves by the distance", held(Mouse, 90), step(46)},
        {"row 17 is neither arrow nor track", held(Mouse, 17, 60), step(60)},
        {"the track is consulted when an arrow key is at its end", held(LineUp, 150, 0),
         step(5, 17, true)},
        {"paging stops at the maximum", held(PageDown, 0, 98), step(100, 17)},
        {"paging stops at the minimum", held(PageUp, 0, 2), step(0)},
        {"no overflow at the 32-bit limit", nearLimit, step(top, 17)},
    };
    for (const Row& row : rows) {
        const std::optional<RepeatStep> got = nextRepeatStep(row.in);
        // Ends the test at the first mismatch, since the fields below can only be read when both
        // sides hold a step.
        ASSERT_EQ(got.has_value(), row.out.has_value()) << row.name;
        if (!got)
            continue;
        EXPECT_EQ(got->value, row.out->value) << row.name;
        EXPECT_EQ(got->stepOffset, row.out->stepOffset) << row.name;
        EXPECT_EQ(got->stopAtPress, row.out->stopAtPress) << row.name;
        EXPECT_EQ(got->fast, row.out->fast) << row.name;
    }
}
