/*
 * Resolves stored colour values to QColors and keeps text readable on its background. colorPair
 * looks up both values, from the caller's palette or the fixed light colours, then hands the text
 * to legibleOn, which measures each candidate with contrastRatio. Nothing here keeps state between
 * calls.
 */
#include "common/ColorValue.h"

#include <algorithm>
#include <cmath>

namespace {

// Expects the number with kSystemColorFlag already cleared; with the flag left in, every value
// would fall to Window.
QPalette::ColorRole roleOf(quint32 number) {
    switch (number) {
    case 2:
        return QPalette::Highlight;
    case 5:
        return QPalette::Base;
    case 8:
        return QPalette::Text;
    case 15:
        return QPalette::Button;
    case 18:
        return QPalette::ButtonText;
    default:
        return QPalette::Window;
    }
}

// The light desktop the fixed colours were chosen on: Fusion's default.
QColor lightColor(QPalette::ColorRole role) {
    switch (role) {
    case QPalette::Highlight:
        return QColor(0x30, 0x8c, 0xc6);
    case QPalette::Base:
        return Qt::white;
    case QPalette::Text:
    case QPalette::ButtonText:
        return Qt::black;
    default:
        return QColor(0xef, 0xef, 0xef);
    }
}

bool isSystem(quint32 value) {
    return (value & kSystemColorFlag) != 0;
}

QColor lightFromValue(quint32 value) {
    return isSystem(value) ? lightColor(roleOf(value & ~kSystemColorFlag)) : rawColor(value);
}

// Each sRGB channel is made linear before weighting, so black gives 0 and white 1.
double luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

} // namespace

QColor colorFromValue(quint32 value, const QPalette& palette) {
    if (isSystem(value))
        return palette.color(roleOf(value & ~kSystemColorFlag));
    return rawColor(value);
}

QColor rawColor(quint32 value) {
    // The top byte is ignored: 0x00C68C30 gives red 0x30, green 0x8C and blue 0xC6.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so argument order does not matter; black and white give 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mixed towards black or white, whichever the background sets off better,
// in small steps.
QColor legibleOn(const QColor& text, const QColor& background) {
    if (contrastRatio(text, background) >= kLegibleContrast)
        return text;
    const QColor target =
        contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
            ? QColor(Qt::black)
            : QColor(Qt::white);
    QColor mixed = text;
    // Each step mixes from the original text, not the previous mix, so steps are even twentieths.
    // Step 20 is the target itself, which reaches at least about 4.58 on any opaque background.
    for (int step = 1; step <= 20 && contrastRatio(mixed, background) < kLegibleContrast; ++step) {
        const double t = step / 20.0;
        const auto mix = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
        mixed = QColor(mix(text.red(), target.red()), mix(text.green(), target.green()),
                       mix(text.blue(), target.blue()));
    }
    return mixed;
}

ColorPair colorPair(quint32 text, quint32 background, const QPalette& palette) {
    ColorPair pair;
    // Text 0x80000008 on fixed white differs in kind, so it becomes black even if the palette's
    // Text is white.
    if (isSystem(text) == isSystem(background)) {
        pair.text = colorFromValue(text, palette);
        pair.background = colorFromValue(background, palette);
    } else {
        pair.text = lightFromValue(text);
        pair.background = lightFromValue(background);
    }
    pair.text = legibleOn(pair.text, pair.background);
    return pair;
}
