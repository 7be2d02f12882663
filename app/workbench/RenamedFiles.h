#pragma once
// What a renaming run vouches for once it ends, so the listing after it need
// not read those files again: each file it gave its new name that was as
// listed until then (its dates and size did not change) and that it set no
// dates or attributes on, with the list row it came from.
#include "app/workbench/RenameRecord.h"
#include "platform/ChangeWatch.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <vector>

struct RenamedFiles {
    DirectoryIdentity directory;   // where the run went
    std::uint64_t rowsVersion = 0; // of the list rows it took its files from
    std::vector<std::int32_t> rows;
    // Each file's new name, its exact bytes, read from the run's record: the
    // record is kept for the undo, past the listing after the run, so a
    // million names are not held twice.
    const RenameRecord* record = nullptr;
    std::vector<std::uint32_t> recordRows;
    QByteArrayView name(std::size_t i) const { return record->name(recordRows[i], NameSlot::New); }
    // Still watching the directory: a file changed since counts no more.
    ChangeWatch changes;
};
