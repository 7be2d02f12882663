/*
 * Turns a header click into a new display order, held as a vector of row numbers. SortButtonClick
 * copies the model's order, flips, reverses or sorts the copy, and hands it back through setOrder.
 * For a sort, the column's type decides how its cells become keys, and one shared quicksort
 * template then exchanges keys and order entries in step.
 */
#include "filelist/core/Sorting.h"

#include "common/SharedRandom.h"
#include "filelist/core/QuickSort.h"
#include "filelist/core/SortKeys.h"

#include <algorithm>
#include <numeric>

namespace {

// Seeding comes first because nextRandom is what the sort draws on. The order needs at least as
// many entries as there are keys, since its first keys.size() entries take part.
template <typename Key>
void sortWithClockPivots(std::vector<Key>& keys, std::vector<std::int32_t>& order) {
    seedRandomFromClock();
    veryQuickSort(std::span<Key>(keys), std::span<std::int32_t>(order).first(keys.size()),
                  nextRandom);
}

// Keys first: a column that cannot be read leaves the shown order alone.
// Sorts start from the listing order in `order`.
bool sortColumn(const FileListModel& list, int index, std::vector<std::int32_t>& order) {
    switch (list.sortType(index)) {
    case FileListModel::Text: {
        std::vector<QCollatorSortKey> keys = textKeys(list, index);
        VeryQuickSort(keys, order);
        return true;
    }
    case FileListModel::FixedPoint:
    case FileListModel::Date: {
        auto keys = list.sortType(index) == FileListModel::Date ? dateKeys(list, index)
                                                                : fixedPointKeys(list, index);
        if (!keys)
            return false;
        VeryQuickSortC(*keys, order);
        return true;
    }
    case FileListModel::Decimal: {
        auto keys = decimalKeys(list, index);
        if (!keys)
            return false;
        VeryQuickSortB(*keys, order);
        return true;
    }
    default:
        return true;
    }
}

} // namespace

void VeryQuickSort(std::vector<QCollatorSortKey>& MyArray, std::vector<std::int32_t>& OrderList) {
    sortWithClockPivots(MyArray, OrderList);
}
void VeryQuickSortB(std::vector<Int128>& MyArray, std::vector<std::int32_t>& OrderList) {
    sortWithClockPivots(MyArray, OrderList);
}
void VeryQuickSortC(std::vector<std::int64_t>& MyArray, std::vector<std::int32_t>& OrderList) {
    sortWithClockPivots(MyArray, OrderList);
}

void SortButtonClick(FileListModel& list, int index) {
    if (index < 0 || index >= FileListModel::ColumnCount)
        return;
    std::vector<std::int32_t> order(list.order().begin(), list.order().end());
    if (index == FileListModel::NoColumn) {
        // Only the first entry decides: a 0 there gives descending, so four rows become 3, 2, 1,
        // 0; anything else gives 0, 1, 2, 3.
        if (order[0] == 0)
            std::iota(order.rbegin(), order.rend(), 0);
        else
            std::iota(order.begin(), order.end(), 0);
        list.setLastSort(0);
    } else if (index == list.LastSort()) {
        std::reverse(order.begin(), order.end());
    } else {
        std::vector<std::int32_t> sorted(order.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        // A failed read leaves LastSort untouched as well, so the next click on the earlier column
        // still reverses it.
        if (sortColumn(list, index, sorted)) {
            order = std::move(sorted);
            list.setLastSort(std::int16_t(index));
        }
    }
    list.setOrder(std::move(order)); // the view redraws on the new order
}
