#pragma once
// Every cell text of rows as the list shows them, row after row, so tests can
// compare what two ways of building rows wrote.
#include "filelist/core/FileListModel.h"
#include "filelist/core/RowWriter.h"

#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

inline std::vector<QByteArray> listCells(RowWriter rows) {
    FileListModel list;
    list.takeRows(std::move(rows));
    std::vector<QByteArray> texts;
    for (std::int32_t row = 0; row < list.rowCount(); ++row) {
        for (int column = FileListModel::Date1Column; column <= FileListModel::ExtraColumn;
             ++column)
            texts.push_back(list.cellUtf8(column, row).toByteArray());
    }
    return texts;
}
