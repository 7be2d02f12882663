#pragma once
// The renaming run and its undo: takes the listed pairs (current name, new
// name) as shown when it starts, orders the renames so a new name another
// listed file still holds is taken only after that file has moved (a cycle
// goes through a temporary name), writes that plan to a journal before the
// first rename, and treats each file in one step (header dates, attributes,
// the rename). Undo takes the same plan backwards in the same directory. A
// run cut short is found again from its journal (offerUnfinishedRun).
#include "app/workbench/EventPacer.h"
#include "app/workbench/PairNames.h"
#include "app/workbench/RenameRecord.h"
#include "app/workbench/RenamedFiles.h"
#include "app/workbench/WorkbenchControls.h"
#include "app/workbench/WorkbenchUi.h"
#include "filelist/core/FileListModel.h"
#include "platform/FileLock.h"
#include "platform/Platform.h"
#include "platform/RandomBits.h"

#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// Where a run reads the time and its randomness: the system's, unless a test
// or a benchmark gives its own.
struct RenameRunOptions {
    EventPacer::Clock clock = std::chrono::steady_clock::now; // paces the run's progress
    // Where temporary names get their randomness.
    std::function<std::uint64_t()> randomBits = systemRandomBits;
};

class ReadsBeforeRun;

class RenameRun {
public:
    RenameRun(Platform& platform, const FileListModel& list, WorkbenchControls& controls,
              WorkbenchUi& ui, RenameRunOptions options = {});

    // Renames every listed file of directory, positions 0..LastIndex in
    // display order. Says which files it can vouch for: those the listing
    // begun at listed showed as they were when the run began.
    RenamedFiles RenameFiles(const DirHandle& directory, FileStamp listed = {});
    // Renames back what the last run renamed, or what the run found by
    // offerUnfinishedRun did.
    void RestoreNames();
    // On entering a directory: when a run there was cut short, says how far
    // it got and enables Undo Renaming for it; when the last run there
    // finished (in an earlier session, say) and all of its files are still
    // where it left them, enables Undo Renaming for it without a word.
    void offerUnfinishedRun(const DirHandle& directory);

    // The last run's attribute value (-1 leaves attributes alone), and the
    // pairs of the run going on, each name's exact bytes (empty once it is
    // done: its undo goes by the record, which keeps the names of every file
    // it moved).
    int AttrValue = -1;
    PairNames UndoSource;
    PairNames UndoDest;

private:
    QByteArray temporaryName() const;
    bool lockDirectory(const DirHandle& directory, FileLock& lock);
    bool headerDatesFit(const DirHandle& directory);
    static QString setAside(const Result<QByteArray>& aside);
    static QString damagedJournal(const Result<QByteArray>& aside);
    static QString unreadableJournal(int error);
    void takePairs();
    bool renames(std::size_t index, bool leftOut) const;
    bool leftOut(std::size_t index) const;
    void sortRows(std::vector<std::uint8_t>& moves, std::vector<std::uint8_t>& left) const;
    void sayWhatWasLeftOut(const std::vector<std::uint8_t>& left);
    std::vector<RenameStep> planRun(const std::vector<std::uint8_t>& moves) const;
    void recordRun(std::vector<RenameStep> plan, const QString& modifiedDate);
    std::size_t recordFiles(ReadsBeforeRun& reads);
    RenamedFiles vouchedFiles(ChangeWatch changes) const;
    bool writeRunJournal();
    bool journalRecord();
    void sayJournalUnwritten();
    void writeJournalOrSay();
    void dropJournalUnlessParked();
    bool keepFinishedOrDrop();
    void leaveRecordOnDisk();
    void offerFinishedRun(const DirHandle& directory, const DirectoryIdentity& identity);
    // The header dates and attributes of the file at a position of the
    // pairs, named src, to be named dst.
    void treatFile(std::size_t position, QByteArrayView src, QByteArrayView dst,
                   const QString& date1, const QString& date2);
    // treatFile for the file of a row of the record, which keeps what it
    // changed for the undo.
    void treatRow(std::uint32_t row, const QString& date1, const QString& date2);
    void restoreLooks();
    Status takeStep(const RenameStep& step, QByteArrayView from, QByteArrayView to);
    Status park(std::uint32_t row, QByteArrayView source);
    void reportStep(const RenameStep& step, const Status& status);
    void reportRenameError(const PlatformError& error, QByteArrayView target);
    bool skipsSilently(const PlatformError& error, QByteArrayView src, QByteArrayView dst) const;

    // Per pair of the run going on: whether its row showed the header dates.
    std::vector<bool> takesHeaderDates_;
    DirHandle directory_; // of the last run, where its undo goes
    // What the last run renames, where each of its files is now, and the
    // position in the pairs each of its rows came from; for the run going
    // on, whether each row's file was as listed, and the list row and rows
    // version of each pair.
    RenameRecord record_;
    FileSlots where_;
    std::vector<std::uint32_t> positions_;
    std::vector<bool> asListed_;
    std::vector<std::int32_t> pairRows_;
    std::uint64_t pairsVersion_ = 0;
    DirectoryIdentity offered_; // the directory last looked at for a journal
    // Where record_ came from, when not from this window's own run.
    enum class Kept : std::uint8_t { No, Unfinished, Finished };
    Kept kept_ = Kept::No;
    // The file this window's last run was kept in, while its record is
    // left there: a later run in the directory replaces it.
    std::optional<FileIdentity> ownFinished_;
    bool journaled_ = false; // the run has a journal on disk
    // It holds record_ as it stands: a finished run is kept by renaming it.
    bool journalUpToDate_ = false;
    std::size_t unparked_ = 0; // cycles of the run that could not start
    const RenameRunOptions options_;
    Platform& platform_;
    const FileListModel& list_;
    WorkbenchControls& controls_;
    WorkbenchUi& ui_;
};
