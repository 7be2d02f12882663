/*
 * Turns single values into one line of text and reads them back strictly. The encode and decode
 * templates pick one of these functions by type, and a decoder accepts the whole text or returns
 * nullopt. No encoder lets a raw line feed through, which PropertyBag relies on when it splits its
 * text into lines.
 */
#include "common/PropertyCodec.h"

#include <charconv>
#include <system_error>

namespace propertycodec {

namespace {

// Qt's own number parsing also skips blanks at the ends and takes a plus sign, so the decoders ask
// this first. Empty text fails.
bool allDigits(QStringView text, int base) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const bool decimal = c >= u'0' && c <= u'9';
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!decimal && !(base == 16 && hex))
            return false;
    }
    return true;
}

template <typename F> QString encodeShortest(F value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

template <typename F> std::optional<F> decodeFloating(QStringView text) {
    const QByteArray latin = text.toLatin1();
    F value{};
    const char* end = latin.constData() + latin.size();
    const auto result = std::from_chars(latin.constData(), end, value);
    // Stopping before the end means something follows the number, as in 1.5x; a number out of F's
    // range sets ec.
    if (latin.isEmpty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

QString encodeBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString encodeSigned(qint64 value) {
    return QString::number(value);
}

// 255 becomes 0xFF: the prefix is added after the upper-casing and keeps its small x.
QString encodeUnsigned(quint64 value) {
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

QString encodeFloat(float value) {
    return encodeShortest(value);
}

QString encodeDouble(double value) {
    return encodeShortest(value);
}

// The quotes keep blanks at either end of the value, which PropertyBag would otherwise trim away
// when it reads the line.
QString encodeString(const QString& value) {
    QString text;
    text.reserve(value.size() + 2);
    text += u'"';
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            text += QStringLiteral("\\\\");
            break;
        case u'"':
            text += QStringLiteral("\\\"");
            break;
        case u'\n':
            text += QStringLiteral("\\n");
            break;
        case u'\r':
            text += QStringLiteral("\\r");
            break;
        default:
            text += c;
        }
    }
    text += u'"';
    return text;
}

QString encodeBytes(const QByteArray& value) {
    return QString::fromLatin1(value.toBase64());
}

std::optional<bool> decodeBool(QStringView text) {
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return std::nullopt;
}

std::optional<qint64> decodeSigned(QStringView text) {
    // The sign is taken off for the digit check only. The conversion sees the full text, so the
    // lowest value, -9223372036854775808, still fits.
    const bool negative = text.startsWith(u'-');
    if (!allDigits(negative ? text.mid(1) : text, 10))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<quint64> decodeUnsigned(QStringView text) {
    // The prefix decides the base: 0x10 reads as 16, while 10 reads as ten.
    const bool hex = text.startsWith(u"0x") || text.startsWith(u"0X");
    const QStringView digits = hex ? text.mid(2) : text;
    if (!allDigits(digits, hex ? 16 : 10))
        return std::nullopt;
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, hex ? 16 : 10);
    // Digits that do not fit in 64 bits leave ok false.
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

std::optional<float> decodeFloat(QStringView text) {
    return decodeFloating<float>(text);
}

std::optional<double> decodeDouble(QStringView text) {
    return decodeFloating<double>(text);
}

std::optional<QString> decodeString(QStringView text) {
    // A lone quote both starts and ends with a quote; the size test refuses it.
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return std::nullopt;
    const QStringView body = text.mid(1, text.size() - 2);
    QString value;
    value.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // encodeString escapes the quotes inside a value, so a bare one means damaged text.
        if (c == u'"')
            return std::nullopt;
        if (c != u'\\') {
            value += c;
            continue;
        }
        // Steps on to the escaped character. A backslash at the very end has none, and the text is
        // refused.
        if (++i == body.size())
            return std::nullopt;
        switch (body[i].unicode()) {
        case u'\\':
            value += u'\\';
            break;
        case u'"':
            value += u'"';
            break;
        case u'n':
            value += u'\n';
            break;
        case u'r':
            value += u'\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return value;
}

std::optional<QByteArray> decodeBytes(QStringView text) {
    // Strict decoding refuses characters outside the base64 alphabet instead of skipping them.
    auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(*result);
}

} // namespace propertycodec
