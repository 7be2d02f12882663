#pragma once
// The values of the listed files that the pattern's tokens ask for, by row
// index, read once per listing and dropped with its rows. Only the sources
// a pattern names are read: a pattern without tokens opens no file. Files
// are read on worker threads, only regular ones, through the platform's
// safe open, and only their first bytes (see kValueBytes).
#include "app/workbench/FileValues.h"
#include "filelist/core/FileListModel.h"
#include "platform/Platform.h"

#include <cstdint>
#include <vector>

class ListingValues {
public:
    // Far beyond the tags of a picture or song (they come first in their
    // files), and a bound on what one file may cost...
    static constexpr std::size_t kValueBytes = 1 << 20;
    // ...unless a song's tag says it is longer (a large cover picture may
    // come before the texts): then all of it, to this bound.
    static constexpr std::size_t kMostValueBytes = 16 << 20;

    explicit ListingValues(const Platform& platform) : platform_(platform) {}

    // A new listing of directory: the values read so far belong to rows that are gone.
    void reset(const DirHandle& directory);
    // Reads what sources (ValueSource bits) need for every listed row,
    // unless read already for this listing.
    void read(std::uint8_t sources, const FileListModel& list);
    // The values of the row with this index; empty ones where none were read.
    const FileValues& of(std::int32_t row) const;

private:
    void readRow(std::uint8_t sources, const QString& name, FileValues& values) const;

    const Platform& platform_;
    DirHandle directory_;
    std::uint8_t read_ = 0;
    std::vector<FileValues> values_;
};
