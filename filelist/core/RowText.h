#pragma once
// Row texts handed to the list's AddArray: fields joined with "|". The
// listing and the search hand the list their fields directly instead
// (RowWriter), so a name may hold a "|".
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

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
