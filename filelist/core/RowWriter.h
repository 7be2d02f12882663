#pragma once
// A new set of rows for the list, written one row's fields at a time while
// the list still shows its old rows (the search reads them as it goes), and
// then handed over whole with FileListModel::takeRows.
#include "filelist/core/TextColumn.h"

#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class RowWriter {
public:
    // Date1, Date2, Source, Des, Size, Extra, as the list stores them: UTF-8.
    // An empty view leaves its field empty.
    using Fields = std::array<QByteArrayView, 6>;

    explicit RowWriter(std::size_t expectedRows = 0);
    // takesHeaderDates: whether the renaming run gives this row the dates
    // picked in the list header, so the row shows them while they are held;
    // the listing tells it per file.
    void append(const Fields& fields, bool takesHeaderDates = true);
    // Every row of other after the rows written so far.
    void appendRowsOf(const RowWriter& other);
    std::size_t size() const { return rows_; }

private:
    friend class FileListModel;
    std::array<TextColumn, 6> columns_;
    std::vector<std::uint8_t> takesHeaderDates_;
    std::size_t rows_ = 0;
};
