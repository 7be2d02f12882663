/*
 * Stores row texts end to end in one buffer; a row begins where the one before it ends.
 */
#include "filelist/core/RowText.h"

#include <stdexcept>

void RowTexts::reserve(std::size_t rows, std::size_t bytes) {
    ends_.reserve(rows);
    data_.reserve(bytes);
}

void RowTexts::append(QStringView rowText) {
    appendUtf8(rowText.toUtf8());
}

void RowTexts::appendUtf8(QByteArrayView rowText) {
    // Ends are 32-bit offsets, and checking first leaves both vectors unchanged when a row is
    // refused.
    if (data_.size() + std::size_t(rowText.size()) > UINT32_MAX)
        throw std::length_error("row texts full");
    data_.insert(data_.end(), rowText.begin(), rowText.end());
    ends_.push_back(std::uint32_t(data_.size()));
}

QByteArrayView RowTexts::utf8(std::size_t index) const {
    const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    return {data_.data() + begin, qsizetype(ends_[index] - begin)};
}
