#include "filelist/core/TextColumn.h"

#include <stdexcept>

void TextColumn::reset(std::size_t rows) {
    data_.release();
    cells_.release();
    rows_ = rows;
    liveBytes_ = 0;
}

void TextColumn::giveCells() {
    if (cells_.empty())
        cells_.assign(rows_, Cell{});
}

void TextColumn::set(std::size_t row, QByteArrayView utf8) {
    if (row >= rows_)
        throw std::out_of_range("TextColumn::set");
    if (cells_.empty() && utf8.isEmpty())
        return;
    giveCells();
    Cell& cell = cells_[row];
    liveBytes_ -= cell.length;
    const auto length = std::size_t(utf8.size());
    if (length <= cell.length) { // fits where the old text was
        std::copy(utf8.begin(), utf8.end(), data_.data() + cell.start);
        cell.length = std::uint32_t(length);
        liveBytes_ += length;
        return;
    }
    if (data_.size() > (1u << 20) && data_.size() > 2 * liveBytes_)
        compact();
    if (data_.size() + length > UINT32_MAX)
        throw std::length_error("text column full");
    cell.start = std::uint32_t(data_.size());
    cell.length = std::uint32_t(length);
    data_.append(utf8.data(), length);
    liveBytes_ += length;
}

void TextColumn::append(QByteArrayView utf8) {
    const auto length = std::size_t(utf8.size());
    if (cells_.empty() && length == 0) {
        ++rows_;
        return;
    }
    if (data_.size() + length > UINT32_MAX)
        throw std::length_error("text column full");
    giveCells();
    cells_.push_back(Cell{std::uint32_t(data_.size()), std::uint32_t(length)});
    ++rows_;
    data_.append(utf8.data(), length);
    liveBytes_ += length;
}

void TextColumn::compact() {
    FlatArray<char> fresh;
    fresh.reserve(liveBytes_ + liveBytes_ / 4);
    for (Cell& cell : cells_) {
        const char* begin = data_.data() + cell.start;
        cell.start = std::uint32_t(fresh.size());
        fresh.append(begin, cell.length);
    }
    data_.swap(fresh);
}
