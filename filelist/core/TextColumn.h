#pragma once
// One text per row, all rows in a single UTF-8 buffer with offsets, so a
// million rows cost no heap block per cell. A row appended with the text of
// the row before shares its bytes (the dates of files made together, their
// sizes). A changed text is appended and the buffer is compacted when more
// than half of it is stale.
#include "common/FlatArray.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>

class TextColumn {
public:
    void reset(std::size_t rows);
    void reserveBytes(std::size_t bytes) { data_.reserve(bytes); }
    void reserveRows(std::size_t rows) { cells_.reserve(rows); }
    // The room kept for more rows given back, once no more come.
    void squeeze();
    std::size_t size() const { return rows_; }

    // A new last row holding utf8.
    void append(QByteArrayView utf8);
    // Every row of other after the rows so far, its texts copied in one piece.
    void appendRows(const TextColumn& other);

    void set(std::size_t row, QByteArrayView utf8);
    void set(std::size_t row, QStringView text) { set(row, QByteArrayView(text.toUtf8())); }
    QByteArrayView utf8(std::size_t row) const {
        if (cells_.empty())
            return {};
        const Cell& cell = cells_[row];
        return {data_.data() + cell.start, qsizetype(cell.length & kLength)};
    }
    QString text(std::size_t row) const { return QString::fromUtf8(utf8(row)); }

private:
    struct Cell {
        std::uint32_t start = 0;
        std::uint32_t length = 0; // with kShared where other rows hold the same bytes
    };
    // A shared text is never written over in place.
    static constexpr std::uint32_t kShared = 1u << 31;
    static constexpr std::uint32_t kLength = kShared - 1;
    void compact();
    // Every row's cell, from the first text on: a column empty in every row
    // (the sixth field, the new names before generation) keeps none.
    void giveCells();

    FlatArray<char> data_;
    FlatArray<Cell> cells_; // empty, or one per row
    std::size_t rows_ = 0;
    std::size_t liveBytes_ = 0;
};
