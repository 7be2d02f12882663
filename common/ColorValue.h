#pragma once
// Colour values as the controls store them: 0x00BBGGRR (red in the low byte),
// or 0x80000000 + n for the desktop's colour number n, taken from the palette.
#include <QColor>
#include <QPalette>
#include <QtGlobal>

inline constexpr quint32 kSystemColorFlag = 0x80000000u;

// Window background, window text, button face, button text and the active
// caption map to Base, Text, Button, ButtonText and Highlight; other colour
// numbers give the palette's Window colour.
QColor colorFromValue(quint32 value, const QPalette& palette);

// The plain 0x00BBGGRR bytes of a value, without looking up system colours.
QColor rawColor(quint32 value);
