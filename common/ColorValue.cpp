#include "common/ColorValue.h"

namespace {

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

} // namespace

QColor colorFromValue(quint32 value, const QPalette& palette) {
    if (value & kSystemColorFlag)
        return palette.color(roleOf(value & ~kSystemColorFlag));
    return rawColor(value);
}

QColor rawColor(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
