/*
 * Reads one column of the list from top to bottom and builds a vector of keys whose index is the
 * row number. Text keys come from the collator, while number and date texts are parsed into
 * integers that compare cheaply. In those numeric builders a single unreadable cell ends the work
 * with nullopt, so a caller never gets a partly filled vector.
 */
#include "filelist/core/SortKeys.h"

#include "common/Rnd.h"
#include "filelist/core/GeneralDateReader.h"

#include <QCollator>
#include <algorithm>

namespace {
QString cell(const FileListModel& list, int column, std::int32_t row) {
    return QString::fromUtf8(list.cellUtf8(column, row));
}
} // namespace

std::vector<QCollatorSortKey> textKeys(const FileListModel& list, int column) {
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The C locale's keys keep the case whatever the collator is told: fold it.
    const bool foldCase = collator.locale().language() == QLocale::C;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(list.rowCount()));
    for (std::int32_t row = 0; row < list.rowCount(); ++row) {
        const QString text = cell(list, column, row);
        keys.push_back(collator.sortKey(foldCase ? text.toCaseFolded() : text));
    }
    return keys;
}

std::optional<std::vector<std::int64_t>> fixedPointKeys(const FileListModel& list, int column) {
    const DecimalReader reader;
    std::vector<std::int64_t> keys(std::size_t(list.rowCount()));
    for (std::int32_t row = 0; row < list.rowCount(); ++row) {
        const auto number = reader.read(cell(list, column, row));
        // A number that fixedPoint4 gives no key for ends the build just like an unreadable text.
        const auto key = number ? fixedPoint4(*number) : std::nullopt;
        if (!key)
            return std::nullopt;
        keys[std::size_t(row)] = *key;
    }
    return keys;
}

std::optional<std::vector<std::int64_t>> dateKeys(const FileListModel& list, int column) {
    // Built once for the whole column, because its constructor compiles the locale's patterns.
    const GeneralDateReader reader;
    std::vector<std::int64_t> keys(std::size_t(list.rowCount()));
    for (std::int32_t row = 0; row < list.rowCount(); ++row) {
        const auto value = reader.read(list.cellUtf8(column, row));
        if (!value)
            return std::nullopt;
        // Half a day becomes 5000; times only a few seconds apart can round to the same key and
        // then count as equal.
        keys[std::size_t(row)] = std::int64_t(rnd(*value * 10000.0));
    }
    return keys;
}

std::optional<std::vector<Int128>> decimalKeys(const FileListModel& list, int column) {
    const DecimalReader reader;
    std::vector<ExactDecimal> numbers(std::size_t(list.rowCount()));
    int scale = 0;
    // Two passes are needed, since the common scale is known only after the last number: 1.5 and
    // 2.25 share scale 2 and become 150 and 225.
    for (std::int32_t row = 0; row < list.rowCount(); ++row) {
        const auto number = reader.read(cell(list, column, row));
        if (!number)
            return std::nullopt;
        numbers[std::size_t(row)] = *number;
        scale = std::max(scale, number->scale);
    }
    std::vector<Int128> keys(numbers.size());
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        const auto key = atScale(numbers[row], scale);
        if (!key)
            return std::nullopt;
        keys[row] = *key;
    }
    return keys;
}
