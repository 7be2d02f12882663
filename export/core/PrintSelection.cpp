#include "export/core/PrintSelection.h"

#include "filelist/core/FileListModel.h"

std::int32_t PrintSelection(const FileListModel& list, std::int32_t SeeIfSelected) {
    if (!list.validIndex(SeeIfSelected) || !list.isSelected(SeeIfSelected))
        return -1;
    return list.GetContentNo(SeeIfSelected).value_or(-1);
}
