/*
 * Keeps a column's texts in one byte buffer, with a start and a length per cell. Replacing a text
 * can leave dead bytes behind; liveBytes_ counts the bytes still in use, and set compares it with
 * the buffer size to decide when compact is worth the copying.
 */
#include "TextColumn.h"

#include <stdexcept>

void TextColumn::reset(std::size_t rows) {
    data_.clear();
    data_.shrink_to_fit();
    cells_.assign(rows, Cell{});
    liveBytes_ = 0;
}

void TextColumn::set(std::size_t row, QByteArrayView utf8) {
    Cell& cell = cells_.at(row);
    liveBytes_ -= cell.length;
    const auto length = std::size_t(utf8.size());
    if (length <= cell.length) { // fits where the old text was
        std::copy(utf8.begin(), utf8.end(), data_.begin() + cell.start);
        cell.length = std::uint32_t(length);
        liveBytes_ += length;
        return;
    }
    // Waits until the buffer is over 1 MiB and less than half live. The row's old text is already
    // off the count but is still copied.
    if (data_.size() > (1u << 20) && data_.size() > 2 * liveBytes_)
        compact();
    if (data_.size() + length > UINT32_MAX)
        throw std::length_error("text column full");
    cell.start = std::uint32_t(data_.size());
    cell.length = std::uint32_t(length);
    data_.insert(data_.end(), utf8.begin(), utf8.end());
    liveBytes_ += length;
}

void TextColumn::append(QByteArrayView utf8) {
    const auto length = std::size_t(utf8.size());
    // Starts are 32-bit offsets. Checking before the push leaves a full column unchanged.
    if (data_.size() + length > UINT32_MAX)
        throw std::length_error("text column full");
    cells_.push_back(Cell{std::uint32_t(data_.size()), std::uint32_t(length)});
    data_.insert(data_.end(), utf8.begin(), utf8.end());
    liveBytes_ += length;
}

void TextColumn::compact() {
    std::vector<char> fresh;
    fresh.reserve(liveBytes_ + liveBytes_ / 4);
    for (Cell& cell : cells_) {
        const auto begin = data_.begin() + cell.start;
        cell.start = std::uint32_t(fresh.size());
        fresh.insert(fresh.end(), begin, begin + cell.length);
    }
    data_.swap(fresh);
}
