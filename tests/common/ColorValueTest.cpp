/*
 * Pins down how 32-bit colour values become QColor and how a text and background pair is made
 * readable. Plain values hold their channels in blue, green, red order, while values with the top
 * bit set are looked up in the palette handed in. colorPair builds on that lookup: it resolves
 * both colours together, then shifts a text colour whose contrast falls short of kLegibleContrast.
 */
#include "common/ColorValue.h"

#include <gtest/gtest.h>

TEST(ColorValue, PlainValuesAreBlueGreenRedBytes) {
    // Red sits in the lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    EXPECT_EQ(colorFromValue(0x00336699, QPalette()), QColor(0x99, 0x66, 0x33));
    // rawColor does no palette lookup, so the low byte 0x0F of a system value simply comes out as
    // red.
    EXPECT_EQ(rawColor(0x8000000F), QColor(0x0F, 0, 0));
}

TEST(ColorValue, SystemColoursComeFromThePalette) {
    QPalette palette;
    const struct {
        quint32 value;
        QPalette::ColorRole role;
        QColor color;
    } rows[] = {
        {0x80000002, QPalette::Highlight, QColor(1, 2, 3)},
        {0x80000005, QPalette::Base, QColor(4, 5, 6)},
        {0x80000008, QPalette::Text, QColor(7, 8, 9)},
        {0x8000000F, QPalette::Button, QColor(10, 11, 12)},
        {0x80000012, QPalette::ButtonText, QColor(13, 14, 15)},
        {0x80000063, QPalette::Window, QColor(16, 17, 18)},
    };
    // All roles get their own colour before the first lookup, so a value mapped to the wrong role
    // cannot pass by chance.
    for (const auto& row : rows)
        palette.setColor(row.role, row.color);
    for (const auto& row : rows)
        EXPECT_EQ(colorFromValue(row.value, palette), row.color) << std::hex << row.value;
}

TEST(ColorValue, ContrastRatioRunsFromOneToTwentyOne) {
    // The order of the arguments does not matter. Black on white is (1 + 0.05) / (0 + 0.05) = 21,
    // the upper end of the scale.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0, 1e-9);
    // The WCAG example: #767676 on white just passes 4.5:1.
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

namespace {

// A dark desktop of the kind that made the list unreadable.
QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    return palette;
}

} // namespace

// The dark palette is used only when both values are system ones. Once either is fixed, the system
// one takes its light meaning: 0x80000008 is 0xeeeeec beside 0x80000005, but black on the fixed
// yellow.
TEST(ColorValue, ATextColourIsResolvedWithTheBackgroundItWasChosenOn) {
    const QPalette dark = darkPalette();
    const struct {
        const char* name;
        quint32 text, background;
        QColor wantText, wantBackground;
    } rows[] = {
        {"both system: the palette's", 0x80000008, 0x80000005, QColor(0xee, 0xee, 0xec),
         QColor(0x24, 0x24, 0x24)},
        {"both fixed: as chosen", 0x00004000, 0x00FFFFFF, QColor(0, 64, 0), Qt::white},
        {"fixed text on the window colour: the light one", 0x00000000, 0x80000005, Qt::black,
         Qt::white},
        {"system text on fixed yellow: the light one", 0x80000008, 0x00C0FFFF, Qt::black,
         QColor(255, 255, 192)},
        {"fixed text on the button face", 0x00C00000, 0x8000000F, QColor(0, 0, 192),
         QColor(0xef, 0xef, 0xef)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ColorPair pair = colorPair(row.text, row.background, dark);
        EXPECT_EQ(pair.text, row.wantText);
        EXPECT_EQ(pair.background, row.wantBackground);
    }
}

TEST(ColorValue, ATextShortOfTheContrastIsMovedJustFarEnoughKeepingItsHue) {
    const struct {
        const char* name;
        quint32 text, background;
        QPalette palette;
    } rows[] = {
        {"red on the face", 0x000000FF, 0x8000000F, QPalette()},
        {"magenta on the face", 0x00FF00FF, 0x8000000F, QPalette()},
        {"the caption colour on a dark face", 0x80000002, 0x8000000F, darkPalette()},
        {"grey on grey", 0x00808080, 0x00707070, QPalette()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QColor chosen = colorFromValue(row.text, row.palette);
        const ColorPair pair = colorPair(row.text, row.background, row.palette);
        // Guards the row itself: a pair that is legible from the start would pass the checks below
        // without any move being tested.
        ASSERT_LT(contrastRatio(chosen, pair.background), kLegibleContrast) << "needs a move";
        EXPECT_GE(contrastRatio(pair.text, pair.background), kLegibleContrast);
        EXPECT_LT(contrastRatio(pair.text, pair.background), kLegibleContrast + 1.5)
            << "no further than needed";
        // Grey has no hue (hsvHue gives -1), so only coloured text is compared. The margin of 2
        // degrees leaves room for rounding to 8-bit channels.
        if (chosen.hsvSaturation() > 0) {
            EXPECT_NEAR(pair.text.hsvHue(), chosen.hsvHue(), 2);
        }
    }
    // Already legible: untouched.
    EXPECT_EQ(colorPair(0x00004000, 0x00FFFFFF, QPalette()).text, QColor(0, 64, 0));
}
