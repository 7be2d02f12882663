/*
 * Collects rows column by column, with one flag per row; columns, flags and rows_ must grow
 * together so that an index means the same row in each.
 */
#include "filelist/core/RowWriter.h"

RowWriter::RowWriter(std::size_t expectedRows) {
    for (TextColumn& column : columns_)
        column.reserveRows(expectedRows);
    takesHeaderDates_.reserve(expectedRows);
}

void RowWriter::append(const Fields& fields, bool takesHeaderDates) {
    for (std::size_t k = 0; k < fields.size(); ++k)
        columns_[k].append(fields[k]);
    takesHeaderDates_.push_back(takesHeaderDates ? 1 : 0);
    ++rows_;
}

// Appends in the same column order, leaving other unchanged.
void RowWriter::appendRowsOf(const RowWriter& other) {
    for (std::size_t k = 0; k < columns_.size(); ++k)
        columns_[k].appendRows(other.columns_[k]);
    takesHeaderDates_.insert(takesHeaderDates_.end(), other.takesHeaderDates_.begin(),
                             other.takesHeaderDates_.end());
    rows_ += other.rows_;
}
