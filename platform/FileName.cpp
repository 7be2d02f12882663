/*
 * Turns file name bytes into UTF-16 text and back without loss, and makes the forms for showing
 * and for URLs. decodeFileName escapes what strict UTF-8 refuses, along with real characters of
 * the escape block, and encodeFileName undoes exactly that, so the two must change together.
 * displayFileName goes one way only: its result no longer leads back to the name.
 */
#include "FileName.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

// Length of the valid UTF-8 sequence starting at p, or 0 when it is not one.
// Rejects overlong forms, surrogates and code points past U+10FFFF, exactly
// the bytes a strict decoder would refuse.
int validSequenceLength(const unsigned char* p, qsizetype left, char32_t& codePoint) {
    // The caller must have at least one byte left. codePoint may be set even when 0 is returned,
    // so the length has to be tested first.
    const unsigned char lead = p[0];
    int length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // C0 and C1 are left out because they could only begin overlong forms, as F5 and above
        // could only pass U+10FFFF.
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
        // U+00E9.
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 has the right shape but gives 0, below
    // the minimum of 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString decodeFileName(QByteArrayView bytes) {
    // Most names are plain ASCII, which reads the same in every form.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; }))
        return QString::fromLatin1(bytes);
    QString result;
    // Enough for the whole text, as no sequence yields more UTF-16 units than it has bytes.
    result.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        char32_t codePoint = 0;
        const int length = validSequenceLength(p + i, size - i, codePoint);
        const bool escapeBlock = codePoint >= kEscapeBlockFirst && codePoint <= kEscapeBlockLast;
        if (length == 0 || escapeBlock) {
            // Escape each byte of an invalid or reserved sequence on its own.
            const int count = length == 0 ? 1 : length;
            // U+F700, stored as EF 9C 80, becomes U+F7EF U+F79C U+F780. An invalid sequence gives
            // up just its first byte, since the next may begin a valid one.
            for (int k = 0; k < count; ++k)
                result.append(QChar(char16_t(kEscapeBlockFirst + p[i + k])));
            i += count;
        } else if (codePoint < 0x10000) {
            result.append(QChar(char16_t(codePoint)));
            i += length;
        } else {
            result.append(QChar::highSurrogate(codePoint));
            result.append(QChar::lowSurrogate(codePoint));
            i += length;
        }
    }
    return result;
}

bool utf8IsFileName(QByteArrayView utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    for (qsizetype i = 0; i < size;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const int length = validSequenceLength(p + i, size - i, codePoint);
        // Only the upper half of the block is refused, as encodeFileName turns just those units
        // into single bytes; U+F700..U+F77F it writes as ordinary UTF-8.
        if (length == 0 || (codePoint >= 0x80 + kEscapeBlockFirst && codePoint <= kEscapeBlockLast))
            return false;
        i += length;
    }
    return true;
}

QByteArray fileNameFromUtf8(QByteArrayView utf8) {
    if (utf8IsFileName(utf8))
        return utf8.toByteArray();
    // Not QString::fromUtf8, which drops a leading byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // An escaped byte given as UTF-8 becomes the byte again: EF 9F BF is U+F7FF and ends as FF.
    return encodeFileName(QString(decoder.decode(utf8)));
}

QString displayFileName(QString name) {
    for (QChar& c : name) {
        // One unit replaces one unit, so length and positions stay. The newline is tested before
        // the general control range, which would otherwise give it U+240A.
        const char16_t unit = c.unicode();
        if (unit >= 0x80 + kEscapeBlockFirst && unit <= kEscapeBlockLast)
            c = QChar::ReplacementCharacter;
        else if (unit == u'\n')
            c = QChar(kNewlinePicture);
        else if (unit < 0x20)
            c = QChar(char16_t(kControlPictures + unit));
    }
    return name;
}

QByteArray encodeFileName(QStringView name) {
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return name.toLatin1();
    QByteArray result;
    // One unit needs at most three bytes, and a surrogate pair four for its two.
    result.reserve(name.size() * 3);
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name[i].unicode();
        char32_t codePoint = unit;
        if (unit >= 0x80 + kEscapeBlockFirst && unit <= kEscapeBlockLast) {
            // U+F7E9 gives back the byte E9.
            result.append(char(unit - kEscapeBlockFirst));
            continue;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < size && name[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(unit, name[i + 1].unicode());
            // The pair is used up here, so its low half is not encoded again: D83D DE00 is U+1F600
            // and becomes F0 9F 98 80.
            ++i;
        }
        if (codePoint < 0x80) {
            result.append(char(codePoint));
        } else if (codePoint < 0x800) {
            result.append(char(0xC0 | (codePoint >> 6)));
            result.append(char(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            result.append(char(0xE0 | (codePoint >> 12)));
            result.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
            result.append(char(0x80 | (codePoint & 0x3F)));
        } else {
            result.append(char(0xF0 | (codePoint >> 18)));
            result.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
            result.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
            result.append(char(0x80 | (codePoint & 0x3F)));
        }
    }
    return result;
}

// The path must begin with a slash, or its first part would be read as the host. Encoding works on
// the name's bytes, so an escaped FF comes out as %FF, and "%", "?" and "#" are encoded too, which
// would otherwise change the URL's meaning.
QUrl fileUrl(QStringView absolutePath) {
    // Only what a path may not hold is encoded, so ":" and the like stay.
    return QUrl::fromEncoded("file://" +
                                 encodeFileName(absolutePath).toPercentEncoding("/:@!$&'()*+,;="),
                             QUrl::StrictMode);
}
