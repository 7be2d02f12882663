#pragma once
// The keys one column sorts by, built once per sort so that the sort itself
// only compares. A builder that cannot read a text of the column gives
// nothing, and the caller leaves the order as it was.
#include "filelist/core/DecimalText.h"
#include "filelist/core/FileListModel.h"

#include <QCollatorSortKey>
#include <cstdint>
#include <optional>
#include <vector>

// Case-insensitive, in the locale's collation.
std::vector<QCollatorSortKey> textKeys(const FileListModel& list, int column);
// The number with 4 decimals, times 10^4.
std::optional<std::vector<std::int64_t>> fixedPointKeys(const FileListModel& list, int column);
// The date-time value in 1/10^4 days (about 8.6 seconds).
std::optional<std::vector<std::int64_t>> dateKeys(const FileListModel& list, int column);
// Exact decimals, all brought to the column's largest number of decimals.
std::optional<std::vector<Int128>> decimalKeys(const FileListModel& list, int column);
