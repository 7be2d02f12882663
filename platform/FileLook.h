#pragma once
// What a renaming run may change on a file besides its name, as the file
// system stores it: the permission bits, the exact bytes of the attribute
// record (with the creation time in it) and the modification time. The
// run's undo puts them back.
#include "platform/FileStamp.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

struct FileLook {
    std::uint32_t mode = 0;              // the permission bits
    std::optional<QByteArray> dosAttrib; // none where the file has no record
    FileStamp modified;
    bool operator==(const FileLook&) const = default;
};
