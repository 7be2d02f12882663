/*
 * Rearranges the list's display order after a click on a column header, moving row indexes rather
 * than texts. SortButtonClick chooses between row order, a reversal and a real sort. For a real
 * sort, sortColumn takes the column's code from SortType, reads the keys, starts again from row
 * order and hands both to the sort for that key type. LastSort carries over from one click to the
 * next and stays as it was when the keys could not be read.
 */
#include "Sorting.h"

#include "common/SharedRandom.h"
#include "filelist/QuickSort.h"
#include "filelist/SortKeys.h"

#include <algorithm>
#include <numeric>

namespace {

// The positions 0..ItemTotal (a new list keeps a spare entry beyond them).
std::span<std::int32_t> shown(FileListModel& list) {
    return std::span<std::int32_t>(list.OrderList).first(std::size_t(list.rowCount()));
}

enum SortCode : std::int16_t { Text = 1, FixedPoint = 2, Date = 3, Decimal = 4 };

template <typename Key>
void sortWithClockPivots(std::vector<Key>& keys, std::vector<std::int32_t>& order) {
    seedRandomFromClock();
    // Only as many entries as there are keys take part, so a spare entry at the end of OrderList
    // keeps its place.
    veryQuickSort(std::span<Key>(keys), std::span<std::int32_t>(order).first(keys.size()),
                  nextRandom);
}

// Keys first: a column that cannot be read leaves the shown order alone.
bool sortColumn(FileListModel& list, int index) {
    auto listingOrder = [&] { std::iota(shown(list).begin(), shown(list).end(), 0); };
    switch (list.SortType[std::size_t(index)]) {
    case Text: {
        std::vector<QCollatorSortKey> keys = textKeys(list, index);
        listingOrder();
        VeryQuickSort(keys, list.OrderList);
        return true;
    }
    case FixedPoint:
    case Date: {
        auto keys = list.SortType[std::size_t(index)] == Date ? dateKeys(list, index)
                                                              : fixedPointKeys(list, index);
        if (!keys)
            return false;
        listingOrder();
        VeryQuickSortC(*keys, list.OrderList);
        return true;
    }
    case Decimal: {
        auto keys = decimalKeys(list, index);
        if (!keys)
            return false;
        listingOrder();
        VeryQuickSortB(*keys, list.OrderList);
        return true;
    }
    // A column with code 0, the value SortType starts with, goes back to row order and still
    // counts as sorted, so the next click on it reverses the rows.
    default:
        listingOrder();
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
    const std::span<std::int32_t> order = shown(list);
    if (index == FileListModel::NoColumn) {
        // Row 0 in front is taken as ascending: 0,1,2 becomes 2,1,0, while 2,0,1 left by another
        // column first returns to 0,1,2.
        if (order[0] == 0)
            std::iota(order.rbegin(), order.rend(), 0);
        else
            std::iota(order.begin(), order.end(), 0);
        list.LastSort = 0;
    } else if (index == list.LastSort) {
        // A repeated click reads no keys and just turns the shown order round.
        std::reverse(order.begin(), order.end());
    } else if (sortColumn(list, index)) {
        list.LastSort = std::int16_t(index);
    }
    list.ListRefresh();
}
