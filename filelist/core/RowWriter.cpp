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

void RowWriter::appendRowsOf(const RowWriter& other) {
    for (std::size_t row = 0; row < other.rows_; ++row) {
        Fields fields;
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k] = other.columns_[k].utf8(row);
        append(fields, other.takesHeaderDates_[row] != 0);
    }
}
