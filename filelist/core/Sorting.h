#pragma once
// Sorting the list by a column: what a click on a header button does to the
// display order, and the three sorts it uses. The rows never move; only
// the model's order changes.
#include "filelist/core/DecimalText.h"
#include "filelist/core/FileListModel.h"

#include <QCollatorSortKey>
#include <cstdint>
#include <vector>

// The click on the header button of column `index` (0 "No." to 6): "No."
// flips between descending and listing order; a second click on the column
// sorted last reverses the order; any other column sorts ascending by its
// SortType (a column without one shows the listing order). When a text of
// a number or date column cannot be read, the order stays as it was.
// Sets the order either way, which redraws the view. The caller shows the
// busy pointer around it.
void SortButtonClick(FileListModel& list, int index);

// Sort the keys (one per row, indexes 0..ItemTotal) ascending, making each
// exchange in the order too: text keys, exact decimals, 64-bit fixed point.
void VeryQuickSort(std::vector<QCollatorSortKey>& MyArray, std::vector<std::int32_t>& OrderList);
void VeryQuickSortB(std::vector<Int128>& MyArray, std::vector<std::int32_t>& OrderList);
void VeryQuickSortC(std::vector<std::int64_t>& MyArray, std::vector<std::int32_t>& OrderList);
