#include "export/core/Cp1252.h"

#include "common/ComposedText.h"

#include <QChar>
#include <array>

namespace {
// The characters at 0x80..0x9F; 0 where the code page leaves the byte unused.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

std::optional<quint8> cp1252Byte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return quint8(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == codePoint)
            return quint8(0x80 + i);
    return std::nullopt;
}

QByteArray toCp1252(QStringView input) {
    // A letter written decomposed has its byte only once composed.
    const QString text = composedText(input.toString());
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        // A surrogate pair is one character and so one byte; a lone half has no byte.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < text.size() &&
            text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        bytes.append(char(cp1252Byte(codePoint).value_or('?')));
    }
    return bytes;
}
