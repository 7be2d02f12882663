#pragma once
// Writes the list's row of one file, the same for the listing and the
// search: the creation and modified dates in the general form, the name,
// the size with the user's digit grouping. Its caches make a million rows
// cheap, so keep one builder per listing, and one per thread.
#include "filelist/core/RowWriter.h"
#include "filetimes/DateText.h"
#include "filetimes/DateTimeValue.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QLocale>
#include <array>
#include <cstdint>

class RowBuilder {
public:
    RowBuilder();

    // An empty row when a part of it cannot be formed; the file still counts.
    // Only a normal file's row takes the header dates.
    void addRow(RowWriter& rows, const DirEntry& entry);

private:
    // The text of the last second asked for: files made or copied together
    // share their seconds, so most rows reuse it.
    struct LastDate {
        std::int64_t seconds = 0;
        QByteArray text;
    };
    QByteArrayView dateText(std::int64_t seconds, LastDate& last);
    QByteArrayView sizeText(std::int64_t size);
    QByteArrayView nameText(const QString& name);

    DateTextFormat dates_;
    LocalTimeConverter times_;
    QLocale locale_;
    LastDate creation_;
    LastDate modified_;
    // Sizes below a thousand have no digit grouping in any locale and cover
    // most small files: each such text is formed once.
    std::array<QByteArray, 1000> smallSizes_;
    QByteArray size_;
    QByteArray name_;
};
