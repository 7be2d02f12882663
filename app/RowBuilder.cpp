/*
 * Turns a directory entry into one row of UTF-8 cells, with its dates and size as locale text.
 */
#include "app/RowBuilder.h"

RowBuilder::RowBuilder() : dates_(QLocale::system()), locale_(QLocale::system()) {}

void RowBuilder::addRow(RowWriter& rows, const DirEntry& entry) {
    // An entry lacking a time or a size appends an empty row; a size of 0 is present and passes.
    if (!entry.creation || !entry.modified || !entry.size) {
        rows.append({});
        return;
    }
    const QByteArray creation =
        dates_.general(times_.toLocalValue(entry.creation->seconds)).toUtf8();
    const QByteArray modified =
        dates_.general(times_.toLocalValue(entry.modified->seconds)).toUtf8();
    const QByteArray name = entry.name.toUtf8();
    const QByteArray size = locale_.toString(qlonglong(*entry.size)).toUtf8();
    rows.append({creation, modified, name, {}, size, {}});
}
