#pragma once
// What a run renames: the rows that move, with the exact bytes of their
// current, temporary and new names and their files' identities, and the steps in
// the order the run takes them. Where each file is now is kept apart from it,
// by the run as it goes, or read back from the directory after a crash.
#include "app/workbench/RenamePlan.h"
#include "common/FlatArray.h"
#include "platform/FileIdentity.h"
#include "platform/FileLook.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the run changed on a file besides its name (its dates, attributes
// and permission bits): how the file was before and right after. The undo
// gives back what the file still has as the run left it.
struct LookChange {
    std::uint32_t row;
    FileLook before;
    FileLook after;
    bool operator==(const LookChange&) const = default;
};

class RenameRecord {
public:
    QByteArray directory; // the path the run was given, for messages
    DirectoryIdentity identity;
    std::vector<RenameStep> steps; // rows numbered in the order they were added
    // The modification time the run gives its files (from the header
    // date), which a file then has instead of the one it was recorded with.
    std::optional<FileStamp> runModified;
    // By row, in the order the run treated them. A row whose current and new
    // names are one is a file the run did not rename but dated or changed.
    std::vector<LookChange> looks;

    // temporary is empty for a row that never needs one.
    std::uint32_t add(QByteArrayView current, QByteArrayView temporary, QByteArrayView next,
                      FileIdentity file);
    // The same without the file, for rows whose files are read apart (by
    // the run, on other threads) and given by setFiles before anything asks
    // for one.
    std::uint32_t addNames(QByteArrayView current, QByteArrayView temporary, QByteArrayView next);
    // The file of every row so far, in row order.
    void setFiles(FlatArray<FileIdentity> files);
    std::size_t size() const { return ends_.size() / 3; }
    // Gives back the room the arrays grew beyond their rows: a record is
    // kept for the undo, a million rows of it through the next listing.
    void squeeze();
    QByteArrayView name(std::uint32_t row, NameSlot slot) const;
    // Another temporary name of the same length, in place.
    void setTemporary(std::uint32_t row, QByteArrayView name);
    const FileIdentity& file(std::uint32_t row) const { return files_[row]; }
    void setFile(std::uint32_t row, FileIdentity file) { files_[row] = file; }
    // Whether seen, found under a name of the row, is the row's file: where
    // inode numbers are kept, the same inode and birth time (a file edited
    // since is still the row's), or the same inode, size and modification
    // time where no birth time is kept; elsewhere the same size and
    // modification time (times two seconds apart counting as one).
    bool isRowFile(std::uint32_t row, const FileIdentity& seen, bool byNumber) const;

private:
    // Three names per row, end to end in one buffer.
    FlatArray<char> bytes_;
    FlatArray<std::uint32_t> ends_;
    FlatArray<FileIdentity> files_;
};

// The record of a plan over display rows: add puts each row the plan moves
// into the record, in display order, saying whether the row is parked under a
// temporary name. displayRows maps record rows back.
RenameRecord
recordPlan(std::vector<RenameStep> plan,
           const std::function<void(RenameRecord&, std::uint32_t displayRow, bool parked)>& add,
           std::vector<std::uint32_t>& displayRows);

// Where each row's file is; empty when none of its names holds that file.
using FileSlots = std::vector<std::optional<NameSlot>>;

// Takes the steps in order, each only when its row's file is under the step's
// from name, and moves the row on when rename succeeds. A park that fails
// takes the rest of its cycle with it: those steps wait for a name that will
// not come free.
void carryOut(
    const std::vector<RenameStep>& steps, const RenameRecord& record, FileSlots& where,
    const std::function<Status(const RenameStep&, QByteArrayView from, QByteArrayView to)>& rename);
// How many rows are under the given name.
std::size_t countAt(const FileSlots& where, NameSlot slot);

// Looks up each row's names in the directory and keeps the one holding the
// row's file.
FileSlots locateFiles(const Platform& platform, const DirHandle& directory,
                      const RenameRecord& record);

// Where inode numbers are not kept (FAT), the files of a record by name: a
// file is a row's when the directory holds one of the row's names, spelled
// exactly so, with the recorded size and modification time. A row matching
// under more than one of its names, or under a name where another row
// matches too, cannot be told: it stays unlocated and is listed in
// ambiguous. Empty when the directory cannot be read.
struct LocatedByName {
    FileSlots where;
    std::vector<std::uint32_t> ambiguous;
};
std::optional<LocatedByName> locateFilesByName(const Platform& platform, const DirHandle& directory,
                                               const RenameRecord& record);
