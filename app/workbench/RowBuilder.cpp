#include "app/workbench/RowBuilder.h"

RowBuilder::RowBuilder() : dates_(QLocale::system()), locale_(QLocale::system()) {}

void RowBuilder::addRow(RowWriter& rows, const DirEntry& entry) {
    if (!entry.creation || !entry.modified || !entry.size) {
        rows.append({}, false);
        return;
    }
    const QByteArray creation =
        dates_.general(times_.toLocalValue(entry.creation->seconds)).toUtf8();
    const QByteArray modified =
        dates_.general(times_.toLocalValue(entry.modified->seconds)).toUtf8();
    const QByteArray name = entry.name.toUtf8();
    const QByteArray size = locale_.toString(qlonglong(*entry.size)).toUtf8();
    // The run's date step finds normal files only: the others keep their
    // own dates, in the list too.
    rows.append({creation, modified, name, {}, size, {}}, isNormalEntry(entry));
}
