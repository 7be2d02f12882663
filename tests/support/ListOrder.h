#pragma once
// Reading and changing a list's display order in tests, as a sort would.
#include "filelist/core/FileListModel.h"

#include <algorithm>
#include <vector>

// The row index at every display position.
inline std::vector<std::int32_t> shownOrder(const FileListModel& list) {
    return {list.order().begin(), list.order().end()};
}

inline void reverseOrder(FileListModel& list) {
    list.setOrder({list.order().rbegin(), list.order().rend()});
}
