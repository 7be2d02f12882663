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

// The least contrast a text colour keeps on its background (WCAG 2 AA).
inline constexpr double kLegibleContrast = 4.5;

// WCAG 2 contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The text colour, or one moved towards black or white just far enough to
// reach kLegibleContrast on the background; its hue stays as far as it can.
QColor legibleOn(const QColor& text, const QColor& background);

struct ColorPair {
    QColor text;
    QColor background;
};

// A text colour value and the value of the background it was chosen with,
// resolved together so a dark palette cannot put a fixed colour on a dark
// system colour. Two system colours come from the palette, two fixed ones are
// taken as they are; where one of each was chosen, the system colour is the
// one the choice was made against: the light desktop's (Fusion's default
// palette). The text is then made legible on the background (legibleOn).
ColorPair colorPair(quint32 text, quint32 background, const QPalette& palette);
