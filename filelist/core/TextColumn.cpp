/*
 * Keeps each row's text as a start and a length into one byte buffer, data_. Texts that do not fit
 * in place go at the buffer's end, and stale bytes stay until compact copies the used ones into a
 * fresh buffer; liveBytes_ counts what is held to be in use. While no row has had a text, cells_
 * stays empty and only rows_ counts.
 */
#include "filelist/core/TextColumn.h"

#include <cstring>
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
    const bool shared = cell.length & kShared;
    // Another row may still use these bytes, so they stay counted as live and only this cell's
    // flag goes.
    if (shared)
        cell.length &= kLength;
    else
        liveBytes_ -= cell.length;
    const auto length = std::size_t(utf8.size());
    if (!shared && length <= cell.length) { // fits where the old text was
        std::copy(utf8.begin(), utf8.end(), data_.data() + cell.start);
        cell.length = std::uint32_t(length);
        liveBytes_ += length;
        return;
    }
    if (data_.size() > (1u << 20) && data_.size() > 2 * liveBytes_)
        compact();
    // A start has 32 bits and the top bit of a length is the flag, hence the two limits.
    if (data_.size() + length > UINT32_MAX || length > kLength)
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
    if (data_.size() + length > UINT32_MAX || length > kLength)
        throw std::length_error("text column full");
    // Must come before the count: after three empty rows this makes three cells, and the new
    // text's cell becomes the fourth.
    giveCells();
    ++rows_;
    if (length > 0 && !cells_.empty()) {
        Cell& before = cells_[cells_.size() - 1];
        if ((before.length & kLength) == length &&
            std::memcmp(data_.data() + before.start, utf8.data(), length) == 0) {
            before.length |= kShared;
            // Copied out first, as before refers into the array that push_back grows.
            const Cell same = before;
            cells_.push_back(same);
            return;
        }
    }
    cells_.push_back(Cell{std::uint32_t(data_.size()), std::uint32_t(length)});
    data_.append(utf8.data(), length);
    liveBytes_ += length;
}

void TextColumn::appendRows(const TextColumn& other) {
    if (other.cells_.empty() && cells_.empty()) {
        rows_ += other.rows_;
        return;
    }
    if (data_.size() + other.data_.size() > UINT32_MAX)
        throw std::length_error("text column full");
    giveCells();
    const auto offset = std::uint32_t(data_.size());
    data_.append(other.data_.data(), other.data_.size());
    if (other.cells_.empty()) {
        for (std::size_t r = 0; r < other.rows_; ++r)
            cells_.push_back(Cell{});
    }
    // The flag travels inside length, so sharing within other survives; a start of 10 appended
    // behind 100 bytes becomes 110.
    for (const Cell& cell : other.cells_)
        cells_.push_back(Cell{cell.start + offset, cell.length});
    rows_ += other.rows_;
    liveBytes_ += other.liveBytes_;
}

void TextColumn::squeeze() {
    data_.shrinkToFit();
    cells_.shrinkToFit();
}

void TextColumn::compact() {
    FlatArray<char> fresh;
    fresh.reserve(liveBytes_ + liveBytes_ / 4);
    // Rows sharing a text stay sharing it: they follow one another, or
    // have only rows written since between them.
    std::uint32_t sharedWas = UINT32_MAX;
    std::uint32_t sharedIs = 0;
    for (Cell& cell : cells_) {
        const std::uint32_t was = cell.start;
        // If rows 0 and 2 share start 40 and row 1 was rewritten, row 0's copy sets sharedIs and
        // row 2 takes it over.
        if ((cell.length & kShared) && was == sharedWas) {
            cell.start = sharedIs;
            continue;
        }
        cell.start = std::uint32_t(fresh.size());
        fresh.append(data_.data() + was, cell.length & kLength);
        if (cell.length & kShared) {
            sharedWas = was;
            sharedIs = cell.start;
        }
    }
    data_.swap(fresh);
    liveBytes_ = data_.size();
}
