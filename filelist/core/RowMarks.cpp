/*
 * Sets or clears one row's reason, reading the old state first to keep count_ right.
 */
#include "filelist/core/RowMarks.h"

void RowMarks::mark(std::int32_t row, QByteArrayView reason) {
    if (row < 0 || std::size_t(row) >= rows())
        return;
    const bool was = isMarked(row);
    reasons_.set(std::size_t(row), reason);
    count_ = count_ - (was ? 1 : 0) + (reason.isEmpty() ? 0 : 1);
}
