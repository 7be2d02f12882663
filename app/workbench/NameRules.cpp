/*
 * Makes new names out of old ones by plain text rules, and decides key by key what the name boxes
 * take. Nothing is remembered between calls: row index and random source come from the caller.
 * kKeepExtension is the mark by which swapExtension and randomName leave the old extension alone,
 * and both other key filters fall back on acceptsNameKey.
 */
#include "app/workbench/NameRules.h"

#include <algorithm>
#include <charconv>
#include <iterator>

QString properCase(const QString& name) {
    QString result = name.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ');
    }
    return result;
}

// Only a dot exactly four from the end counts, so "a.jpeg" stays as it is. "a.jpg" with ".html"
// gives "a.htm", and with ".c" gives "a.cpg".
QString swapExtension(QString name, const QString& extension) {
    if (extension == kKeepExtension || name.size() < 4 || name[name.size() - 4] != QLatin1Char('.'))
        return name;
    const qsizetype start = name.size() - 4;
    const qsizetype count = std::min<qsizetype>(4, extension.size());
    for (qsizetype k = 0; k < count; ++k)
        name[start + k] = extension[k];
    return name;
}

QString currentExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString decimalText(std::int64_t value) {
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return QString::fromLatin1(digits, qsizetype(end - digits));
}

QString numberText(const QString& zeroText, int zeroWidth, std::int32_t index) {
    if (zeroWidth <= 0)
        return {};
    // Widened before adding 1, so the largest index does not overflow.
    const QString number = decimalText(std::int64_t(index) + 1);
    const qsizetype total = zeroText.size() + number.size();
    // Cut from the left: "000", width 3 and index 41 give "00042", less 2, "042". Once the zeros
    // are used up leading digits go too, so 1234 becomes "234".
    const qsizetype skip = std::max<qsizetype>(0, total - zeroWidth);
    QString result;
    result.reserve(total - skip);
    if (skip < zeroText.size())
        result.append(QStringView(zeroText).sliced(skip));
    result.append(QStringView(number).sliced(std::max<qsizetype>(0, skip - zeroText.size())));
    return result;
}

QString randomName(const QString& name, std::int32_t index, const QString& extension, bool upper,
                   const std::function<double()>& random) {
    const QString base = extension == kKeepExtension ? name.toLower() : extension;
    QString letters;
    // random must stay in 0 to below 1, or the letters leave A to X.
    for (int k = 0; k < 8; ++k)
        letters.append(QChar(char16_t(65 + int(random() * 24))));
    const QString hex = QString::number(index, 16).toUpper();
    // Index 26 is "1A" and replaces the last two letters, which keeps rows apart even when the
    // random letters agree.
    const QString result =
        letters.left(std::max<qsizetype>(0, 8 - hex.size())) + hex + base.right(4);
    return upper ? result.toUpper() : result.toLower();
}

bool acceptsNameKey(QChar key) {
    static const QString forbidden = QStringLiteral("|*\"/:<>?\\");
    return !forbidden.contains(key);
}

bool acceptsPatternKey(const QString& before, QChar key) {
    // A token is open when the last "<" comes after the last ">"; with neither, both are -1 and
    // none is open.
    const bool inToken =
        before.lastIndexOf(QLatin1Char('<')) > before.lastIndexOf(QLatin1Char('>'));
    if (key == QLatin1Char('<'))
        return !inToken;
    if (key == QLatin1Char('>') || key == QLatin1Char('|'))
        return inToken;
    return acceptsNameKey(key);
}

bool acceptsExtensionKey(const QString& boxText, QChar key) {
    if (boxText.indexOf(QLatin1Char('?')) >= 1)
        return false;
    return acceptsNameKey(key);
}
