#pragma once
// The row text handed to the list: fields joined with "|". A "|" inside a
// field (Linux names may hold one) travels as U+F77C and is given back on
// the way into the list, so every field keeps its exact text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

inline constexpr QChar kRowFieldSeparator = QLatin1Char('|');
inline constexpr char16_t kEscapedSeparator = 0xF77C;

QString escapeRowField(QStringView field);
QString unescapeRowField(QStringView field);

// The row texts of one listing, kept in one UTF-8 buffer.
class RowTexts {
public:
    void reserve(std::size_t rows, std::size_t bytes);
    void append(QStringView rowText);
    void appendUtf8(QByteArrayView rowText);
    std::size_t size() const { return ends_.size(); }
    // The highest index, -1 when there is none.
    qsizetype upperIndex() const { return qsizetype(size()) - 1; }
    QByteArrayView utf8(std::size_t index) const;
    QString at(std::size_t index) const { return QString::fromUtf8(utf8(index)); }

private:
    std::vector<char> data_;
    std::vector<std::uint32_t> ends_;
};
