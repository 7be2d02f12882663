#pragma once
// Builds the list's row text of one file, the same for the listing and the
// search: creation, "|", modified, "|", name, "||", size. Its caches make a
// million rows cheap, so keep one builder per listing.
#include "filetimes/DateText.h"
#include "filetimes/DateTimeValue.h"
#include "platform/Platform.h"

#include <QLocale>
#include <QString>

class RowBuilder {
public:
    RowBuilder();

    // Empty when a part of the row cannot be formed.
    QString rowText(const DirEntry& entry);

private:
    DateTextFormat& dates_;
    LocalTimeConverter times_;
    QLocale locale_;
};
