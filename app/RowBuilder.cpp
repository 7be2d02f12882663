#include "app/RowBuilder.h"

#include "filelist/RowText.h"

RowBuilder::RowBuilder() : dates_(systemDateText()), locale_(QLocale::system()) {}

QString RowBuilder::rowText(const DirEntry& entry) {
    if (!entry.creation || !entry.modified || !entry.size)
        return {};
    QString row;
    row.reserve(64 + entry.name.size());
    row.append(dates_.general(times_.toLocalValue(entry.creation->seconds)));
    row.append(kRowFieldSeparator);
    row.append(dates_.general(times_.toLocalValue(entry.modified->seconds)));
    row.append(kRowFieldSeparator);
    row.append(entry.name.contains(kRowFieldSeparator) ? escapeRowField(entry.name) : entry.name);
    row.append(kRowFieldSeparator).append(kRowFieldSeparator);
    row.append(locale_.toString(qlonglong(*entry.size)));
    return row;
}
