#pragma once
// What a run renames, written down before its first rename, so that a run cut
// short (the program killed, the power lost) can be found and undone later.
// The journal holds the plan only; how far the run got is read back from the
// directory itself: which of a row's names now holds the row's inode.
#include "app/RenamePlan.h"
#include "platform/PlatformError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

struct DirectoryIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const DirectoryIdentity&) const = default;
};

// The rows a run renames, with the exact bytes of their names, and its steps.
class RenameRecord {
public:
    QByteArray directory; // the path the run was given, for messages
    DirectoryIdentity identity;
    std::vector<RenameStep> steps; // rows numbered in the order they were added

    // temporary is empty for a row that never needs one.
    std::uint32_t add(QByteArrayView current, QByteArrayView temporary, QByteArrayView next,
                      std::uint64_t inode);
    std::size_t size() const { return inodes_.size(); }
    QByteArrayView name(std::uint32_t row, NameSlot slot) const;
    std::uint64_t inode(std::uint32_t row) const { return inodes_[row]; }

private:
    // Three names per row, end to end in one buffer.
    std::vector<char> bytes_;
    std::vector<std::size_t> ends_;
    std::vector<std::uint64_t> inodes_;
};

// Where a row's file is now; empty when none of its names holds its inode.
using FileSlots = std::vector<std::optional<NameSlot>>;

// $XDG_STATE_HOME/vellicor when that is an absolute path, else
// ~/.local/state/vellicor.
QByteArray journalFolder();
// The journal of a directory lives under a name made from its identity.
QByteArray journalPath(const DirectoryIdentity& identity);

Result<DirectoryIdentity> identityOf(int directoryFd);
// The inode of a name in the directory, the name itself when it is a link.
Result<std::uint64_t> inodeOf(int directoryFd, QByteArrayView name);

// Writes the journal and flushes it to the disk, before any rename.
Status writeJournal(const RenameRecord& record);
Status removeJournal(const DirectoryIdentity& identity);
// The unfinished run recorded for a directory; a damaged journal counts as none.
std::optional<RenameRecord> readJournal(const DirectoryIdentity& identity);

// Looks up each row's names in the directory and keeps the one holding the
// row's inode.
FileSlots locateFiles(int directoryFd, const RenameRecord& record);
// How many rows carry their new names.
std::size_t countAt(const FileSlots& where, NameSlot slot);
