#include "common/ColorValue.h"

#include <gtest/gtest.h>

TEST(ColorValue, PlainValuesAreBlueGreenRedBytes) {
    EXPECT_EQ(colorFromValue(0x00336699, QPalette()), QColor(0x99, 0x66, 0x33));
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
    for (const auto& row : rows)
        palette.setColor(row.role, row.color);
    for (const auto& row : rows)
        EXPECT_EQ(colorFromValue(row.value, palette), row.color) << std::hex << row.value;
}
