#pragma once
// What a renaming run vouches for once it ends, so the listing after it need
// not read those files again: each file it gave its new name that was as
// listed until then (its dates and size did not change) and that it set no
// dates or attributes on, with the list row it came from.
#include "app/workbench/RenameRecord.h"
#include "filelist/core/TextColumn.h"
#include "platform/ChangeWatch.h"

#include <cstdint>
#include <vector>

struct RenamedFiles {
    DirectoryIdentity directory;   // where the run went
    std::uint64_t rowsVersion = 0; // of the list rows it took its files from
    std::vector<std::int32_t> rows;
    TextColumn names; // each file's new name, its exact bytes
    // Still watching the directory: a file changed since counts no more.
    ChangeWatch changes;
};
