/*
 * Turns one directory entry into one list row, forming its dates, name and size as UTF-8 text. The
 * texts live in member buffers and are passed on as views, so a row has to be handed to the writer
 * before the next one overwrites them.
 */
#include "app/workbench/RowBuilder.h"

#include <algorithm>

RowBuilder::RowBuilder() : dates_(QLocale::system()), locale_(QLocale::system()) {}

void RowBuilder::addRow(RowWriter& rows, const DirEntry& entry) {
    if (!entry.creation || !entry.modified || !entry.size) {
        // An entry lacking a date or its size still adds a row, so rows and entries stay one to
        // one.
        rows.append({}, false);
        return;
    }
    const QByteArrayView creation = dateText(entry.creation->seconds, creation_);
    const QByteArrayView modified = dateText(entry.modified->seconds, modified_);
    const QByteArrayView name = nameText(entry.name);
    const QByteArrayView size = sizeText(*entry.size);
    // The run's date step finds normal files only: the others keep their
    // own dates, in the list too.
    rows.append({creation, modified, name, {}, size, {}}, isNormalEntry(entry));
}

QByteArrayView RowBuilder::dateText(std::int64_t seconds, LastDate& last) {
    // The empty text marks a cache not yet filled: seconds starts at 0, itself a valid time, so
    // comparing seconds alone would return no text for it.
    if (last.text.isEmpty() || last.seconds != seconds) {
        last.text = dates_.general(times_.toLocalValue(seconds)).toUtf8();
        last.seconds = seconds;
    }
    return last.text;
}

QByteArrayView RowBuilder::sizeText(std::int64_t size) {
    // Sizes of 1000 and more, and negative ones, share size_ instead of a slot of their own.
    if (size >= 0 && size < std::int64_t(smallSizes_.size())) {
        QByteArray& text = smallSizes_[std::size_t(size)];
        if (text.isEmpty())
            text = locale_.toString(qlonglong(size)).toUtf8();
        return text;
    }
    size_ = locale_.toString(qlonglong(size)).toUtf8();
    return size_;
}

QByteArrayView RowBuilder::nameText(const QString& name) {
    // Plain ASCII, the common case, is its own UTF-8: no buffer per row.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        name_.resize(name.size());
        std::transform(name.cbegin(), name.cend(), name_.begin(),
                       [](QChar c) { return char(c.unicode()); });
    } else {
        name_ = name.toUtf8();
    }
    return name_;
}
