#pragma once
// Writes the list's row of one file, the same for the listing and the
// search: the creation and modified dates in the general form, the name,
// the size with the user's digit grouping. Its caches make a million rows
// cheap, so keep one builder per listing, and one per thread.
#include "filelist/core/RowWriter.h"
#include "filetimes/DateText.h"
#include "filetimes/DateTimeValue.h"
#include "platform/Platform.h"

#include <QLocale>

class RowBuilder {
public:
    RowBuilder();

    // An empty row when a part of it cannot be formed; the file still counts.
    // Only a normal file's row takes the header dates.
    void addRow(RowWriter& rows, const DirEntry& entry);

private:
    DateTextFormat dates_;
    LocalTimeConverter times_;
    QLocale locale_;
};
