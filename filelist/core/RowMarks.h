#pragma once
// Rows whose new name is marked, each with the reason its tooltip shows, by
// row index. Unmarked rows cost nothing until the first mark; the reasons of
// a million rows share one buffer.
#include "filelist/core/TextColumn.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

class RowMarks {
public:
    explicit RowMarks(std::size_t rows = 0) { reasons_.reset(rows); }

    std::size_t rows() const { return reasons_.size(); }
    // Marks a row with its reason; an empty reason takes the mark away.
    // Rows outside the marks' range are ignored.
    void mark(std::int32_t row, QStringView reason) { mark(row, QByteArrayView(reason.toUtf8())); }
    void mark(std::int32_t row, QByteArrayView utf8Reason);
    bool isMarked(std::int32_t row) const { return !reasonUtf8(row).isEmpty(); }
    QString reason(std::int32_t row) const { return QString::fromUtf8(reasonUtf8(row)); }
    std::size_t count() const { return count_; }

private:
    QByteArrayView reasonUtf8(std::int32_t row) const {
        return row >= 0 && std::size_t(row) < rows() ? reasons_.utf8(std::size_t(row))
                                                     : QByteArrayView();
    }

    TextColumn reasons_;
    std::size_t count_ = 0;
};
