#pragma once
// Whether a row is selected, as its number: the row's "No." when selected,
// else -1 (also for an index outside the rows).
#include <cstdint>

class FileListModel;

std::int32_t PrintSelection(const FileListModel& list, std::int32_t SeeIfSelected);
