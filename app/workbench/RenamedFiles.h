#pragma once
// What a renaming run vouches for once it ends, so the listing after it need
// not read those files again: each file it gave its new name that was as
// listed until then (its dates and size did not change) and that it set no
// dates or attributes on, with the list row it came from. Each such row's new
// name in the list is the file's name now, byte for byte.
#include "platform/ChangeWatch.h"
#include "platform/FileIdentity.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <vector>

struct RenamedFiles {
    DirectoryIdentity directory;   // where the run went
    std::uint64_t rowsVersion = 0; // of the list rows it took its files from
    std::vector<std::int32_t> rows;
    // Still watching the directory: a file changed since counts no more.
    ChangeWatch changes;
};
