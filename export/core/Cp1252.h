#pragma once
// Code page 1252, the single-byte character set the spreadsheet and rich-text
// files declare: which characters it holds, and text converted to it.
#include <QByteArray>
#include <QStringView>
#include <optional>

// The byte for a character, or nothing where code page 1252 lacks it.
std::optional<quint8> cp1252Byte(char32_t codePoint);

// One byte per character of the composed text; a character the code page
// lacks becomes "?".
QByteArray toCp1252(QStringView text);
