#pragma once
// The text rules that turn a current file name into a new one, and the key
// filters of the boxes that hold patterns and names.
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

inline const QString kKeepExtension = QStringLiteral(".???");

// First letter of every blank-separated word upper case, the rest lower.
QString properCase(const QString& name);
// A three-letter extension is overwritten in place by at most four characters
// of the new one; the name never changes length.
QString swapExtension(QString name, const QString& extension);
// Everything from the last "." on, or nothing.
QString currentExtension(const QString& name);
// value in decimal digits, as QString::number writes it, without going
// through the C library's formatting, which a million rows feel.
QString decimalText(std::int64_t value);
// The last zeroWidth characters of zeroText followed by index + 1.
QString numberText(const QString& zeroText, int zeroWidth, std::int32_t index);
// Eight letters A to X ending in the row index in hexadecimal, then the last
// four characters of the (extension-swapped) name.
QString randomName(const QString& name, std::int32_t index, const QString& extension, bool upper,
                   const std::function<double()>& random);

// Characters a file name may not hold, as typed into the pattern boxes.
bool acceptsNameKey(QChar key);
// The pattern box also takes "<" to open a token where none is open, and
// ">" to close one and "|" between a token's fallbacks inside one; before is
// the box's text in front of the key.
bool acceptsPatternKey(const QString& before, QChar key);
// The extension box also takes no key at all while it holds a "?" pattern.
bool acceptsExtensionKey(const QString& boxText, QChar key);
