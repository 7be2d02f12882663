#include "app/workbench/RenameRun.h"

#include "app/workbench/PatternTokens.h"
#include "app/workbench/ReadsBeforeRun.h"
#include "app/workbench/RenameJournal.h"
#include "app/workbench/UndoReport.h"
#include "filetimes/FileDates.h"
#include "filetimes/StorableDates.h"
#include "platform/BackgroundLoop.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "platform/ListingThreads.h"
#include "platform/VolumeNaming.h"

#include <QLocale>
#include <cstring>
#include <thread>
#include <utility>

namespace {

constexpr int kProgressEvery = 20;
// Runs smaller than this sort their rows on the caller's thread alone.
constexpr std::size_t kRowsWorthThreads = 2048;
// New temporary names a park tries before its cycle is given up.
constexpr int kParkAttempts = 8;

// A new name must stay a plain name in this directory: a "/" would move the
// file elsewhere, and "." or ".." are not files.
bool isPlainName(QByteArrayView name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

const QString kAnotherWindow = QStringLiteral("another Vellicor window is renaming in this folder");

// A side's names as a volume that folds letter case compares them.
std::vector<QByteArray> foldedColumn(const PairNames& names) {
    std::vector<QByteArray> folded(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        folded[i] = foldedName(decodeFileName(names.bytes(i))).toUtf8();
    return folded;
}

} // namespace

// A window's start is when a journal half written by a writer killed since
// is known for one.
RenameRun::RenameRun(Platform& platform, const FileListModel& list, WorkbenchControls& controls,
                     WorkbenchUi& ui, RenameRunOptions options)
    : options_(std::move(options)), platform_(platform), list_(list), controls_(controls), ui_(ui) {
    removeAbandonedJournalCopies();
}

// Hidden like the program's other scratch names; 64 random bits each, so
// another user of a shared folder cannot take the names before the run does.
// All of one length, so a name taken anyway is replaced in the record.
QByteArray RenameRun::temporaryName() const {
    return ".vellicor-" + QByteArray::number(options_.randomBits(), 16).rightJustified(16, '0');
}

// The sentence that says where a journal that will not be read again went.
QString RenameRun::setAside(const Result<QByteArray>& aside) {
    return aside ? QStringLiteral("It was set aside as ") + decodeFileName(*aside) +
                       QStringLiteral(".")
                 : QStringLiteral("It could not be set aside: ") +
                       QString::fromLocal8Bit(std::strerror(aside.error().code)) +
                       QStringLiteral(".");
}

QString RenameRun::damagedJournal(const Result<QByteArray>& aside) {
    return QStringLiteral("The journal of a renaming run in this directory is damaged, so nothing "
                          "was undone by it. ") +
           setAside(aside);
}

// A read the system failed (a full file table, a disk that hiccups) says
// nothing of the journal, which is kept to be read again.
QString RenameRun::unreadableJournal(int error) {
    return QStringLiteral("The journal of a renaming run in this directory could not be read "
                          "from ") +
           decodeFileName(journalFolder()) + QStringLiteral(" (") +
           QString::fromLocal8Bit(std::strerror(error)) +
           QStringLiteral("), so nothing was undone by it. It was kept, to be read again next "
                          "time.");
}

// Refused, with the message, while another window holds the directory; a
// journal folder that cannot be made leaves the run without a journal, which
// writeJournalOrSay says.
bool RenameRun::lockDirectory(const DirHandle& directory, FileLock& lock) {
    if (directory.isCurrentDirectory())
        return true;
    auto locked = lockJournal(platform_.directoryIdentity(directory).valueOr(DirectoryIdentity{}));
    if (locked) {
        lock = std::move(locked).value();
        return true;
    }
    if (locked.error().code != EWOULDBLOCK)
        return true;
    ui_.showMessage(kAnotherWindow);
    return false;
}

// The rename never replaces, so it is simply tried: a normal file already
// holding the new name (not merely a new spelling of this one) means the row
// is left as it is, without a message, as the lookup before it would have.
bool RenameRun::skipsSilently(const PlatformError& error, QByteArrayView src,
                              QByteArrayView dst) const {
    return error.kind == ErrorKind::FileExists &&
           decodeFileName(src).toLower() != decodeFileName(dst).toLower() &&
           platform_.isNormalFile(directory_, dst);
}

void RenameRun::reportRenameError(const PlatformError& error, QByteArrayView target) {
    switch (error.kind) {
    case ErrorKind::FileNotFound: // the file went away since the listing
        return;
    case ErrorKind::FileExists:
        ui_.showMessage(QStringLiteral("Cannot rename to '") + FileName(target).displayText() +
                        QStringLiteral("' because that filename aready exists..."));
        return;
    case ErrorKind::Other:
        ui_.showMessage(QStringLiteral("Read-Only media or file name conflict Error occured."));
        return;
    }
}

// The pairs as shown when the run starts: the window handles events during
// the renames, and a sort, a new listing or a new generation then must not
// change which file gets which name. Until then the list's own names serve.
void RenameRun::takePairs() {
    const std::int32_t last = list_.lastIndex();
    const std::size_t entries = std::size_t(std::max(last + 1, 0));
    takesHeaderDates_.assign(entries, false);
    pairRows_.resize(entries);
    pairsVersion_ = list_.rowsVersion();
    for (std::int32_t index = 0; index <= last; ++index) {
        const std::int32_t row = list_.rowAt(index);
        pairRows_[std::size_t(index)] = row;
        takesHeaderDates_[std::size_t(index)] = list_.takesHeaderDates(row);
    }
    UndoSource.view(list_, FileListModel::SourceColumn, pairRows_);
    UndoDest.view(list_, FileListModel::DesColumn, pairRows_);
}

// A row without a name is no file of the directory; a new name that is no
// plain name is refused when the row's turn comes.
bool RenameRun::renames(std::size_t index, bool leftOut) const {
    const QByteArrayView src = UndoSource.bytes(index);
    const QByteArrayView dst = UndoDest.bytes(index);
    return !src.isEmpty() && src != dst && isPlainName(dst) && !leftOut;
}

// Which rows move and which are left out, on worker threads for a large run.
void RenameRun::sortRows(std::vector<std::uint8_t>& moves, std::vector<std::uint8_t>& left) const {
    const std::size_t entries = UndoSource.size();
    moves.assign(entries, 0);
    left.assign(entries, 0);
    BackgroundLoop rows(entries, entries < kRowsWorthThreads ? 0 : listingThreads(),
                        [&](std::size_t index) {
                            left[index] = leftOut(index);
                            moves[index] = renames(index, left[index]);
                        });
}

// A new name that still holds a token is no name: the file had no value
// for it, or the token is unknown or unclosed. Its file is left alone.
bool RenameRun::leftOut(std::size_t index) const {
    return holdsTokenLeft(UndoSource.bytes(index), UndoDest.bytes(index));
}

void RenameRun::sayWhatWasLeftOut(const std::vector<std::uint8_t>& left) {
    // Only the names left out are made text, for the message.
    LeftOutNames names;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (left[index])
            names.leftOut(decodeFileName(UndoSource.bytes(index)),
                          decodeFileName(UndoDest.bytes(index)));
    }
    if (const QString message = names.message(); !message.isEmpty())
        ui_.showMessage(message);
}

void RenameRun::treatFile(std::size_t position, QByteArrayView src, QByteArrayView dst,
                          const QString& date1, const QString& date2) {
    // The header dates go exactly to the rows that show them.
    const bool dated = takesHeaderDates_[position] && (!date1.isEmpty() || !date2.isEmpty());
    if (!dated && AttrValue == -1)
        return; // nothing but the rename, which is the step's own
    if (src.isEmpty())
        return;
    if (dated) {
        const auto set = SetFileDates(platform_, directory_, src, date1, date2);
        if (!set)
            reportRenameError(set.error(), dst);
    }
    if (AttrValue != -1) {
        if (const Status set = platform_.setAttributes(directory_, src, std::uint32_t(AttrValue));
            !set)
            reportRenameError(set.error(), dst);
    }
}

void RenameRun::treatRow(std::uint32_t row, const QString& date1, const QString& date2) {
    if (date1.isEmpty() && date2.isEmpty() && AttrValue == -1)
        return;
    const QByteArrayView src = record_.name(row, NameSlot::Current);
    const auto before = platform_.fileLook(directory_, src);
    treatFile(positions_[row], src, record_.name(row, NameSlot::New), date1, date2);
    const auto after = platform_.fileLook(directory_, src);
    if (before && after && *before != *after) {
        record_.looks.push_back({row, *before, *after});
        journalUpToDate_ = false;
    }
}

// The dates, attributes and permission bits the run changed go back on each
// file that is under its former name again, each only where the file still
// has what the run gave it: one edited since keeps its new dates.
void RenameRun::restoreLooks() {
    for (const LookChange& change : record_.looks) {
        if (where_[change.row] != NameSlot::Current)
            continue;
        const QByteArrayView name = record_.name(change.row, NameSlot::Current);
        const auto now = platform_.fileLook(directory_, name);
        if (!now)
            continue;
        FileLook back = change.before;
        if (now->mode != change.after.mode)
            back.mode = now->mode;
        if (now->dosAttrib != change.after.dosAttrib)
            back.dosAttrib = now->dosAttrib;
        if (now->modified != change.after.modified)
            back.modified = now->modified;
        if (back != *now)
            (void)platform_.restoreLook(directory_, name, back);
    }
}

// One step of the plan or of its undo. A file parked under its temporary
// name that cannot take the name it is on its way to goes back to the one
// it was parked from, never left hidden.
Status RenameRun::takeStep(const RenameStep& step, QByteArrayView from, QByteArrayView to) {
    if (step.to == NameSlot::Temporary)
        return park(step.row, from);
    const Status moved = platform_.rename(directory_, from, to);
    if (moved || step.from != NameSlot::Temporary)
        return moved;
    const NameSlot back = step.to == NameSlot::New ? NameSlot::Current : NameSlot::New;
    if (platform_.rename(directory_, from, record_.name(step.row, back)))
        where_[step.row] = back;
    return moved;
}

// A temporary name someone else holds is given up for a new one, written to
// the journal before it is used, so a crash never leaves a file under a
// name the journal does not know.
Status RenameRun::park(std::uint32_t row, QByteArrayView source) {
    for (int attempt = 1;; ++attempt) {
        const Status moved =
            platform_.rename(directory_, source, record_.name(row, NameSlot::Temporary));
        if (moved || moved.kind() != ErrorKind::FileExists || attempt == kParkAttempts)
            return moved;
        record_.setTemporary(row, temporaryName());
        journalUpToDate_ = false;
        if (journaled_ && !journalRecord())
            return moved;
    }
}

void RenameRun::reportStep(const RenameStep& step, const Status& status) {
    if (status)
        return;
    const QByteArrayView src = record_.name(step.row, NameSlot::Current);
    const QByteArrayView dst = record_.name(step.row, NameSlot::New);
    if (step.to == NameSlot::Temporary) {
        // Said once for the run, however many cycles could not start.
        if (status.kind() != ErrorKind::FileNotFound)
            ++unparked_;
    } else if (where_[step.row] == NameSlot::Temporary) {
        // The way through the temporary name is no file's fault but the
        // medium's; a file gone since the listing is still silent.
        if (status.kind() != ErrorKind::FileNotFound)
            reportRenameError(PlatformError::other(status.error().code), dst);
    } else if (!skipsSilently(status.error(), src, dst)) {
        reportRenameError(status.error(), dst);
    }
}

// Where the volume does not tell letter case apart, b.txt holds B.TXT, and
// the plan must wait for it to move.
std::vector<RenameStep> RenameRun::planRun(const std::vector<std::uint8_t>& moves) const {
    const bool foldsCase = volumeNameStyle(directory_.fd()) == NameStyle::Windows;
    const std::vector<QByteArray> current =
        foldsCase ? foldedColumn(UndoSource) : std::vector<QByteArray>();
    const std::vector<QByteArray> next =
        foldsCase ? foldedColumn(UndoDest) : std::vector<QByteArray>();
    std::vector<RenameStep> plan = planRenames(
        {moves.size(),
         [&](std::size_t i) {
             return foldsCase ? QByteArrayView(current[i]) : UndoSource.bytes(i);
         },
         [&](std::size_t i) { return foldsCase ? QByteArrayView(next[i]) : UndoDest.bytes(i); },
         [&](std::size_t i) { return moves[i] != 0; }});
    if (foldsCase)
        plan = throughTemporary(std::move(plan),
                                [&](std::uint32_t i) { return current[i] == next[i]; });
    return plan;
}

// The rows the plan moves, with their exact names; the files they name come
// in recordFiles.
void RenameRun::recordRun(std::vector<RenameStep> plan, const QString& modifiedDate) {
    record_ = recordPlan(
        std::move(plan),
        [&](RenameRecord& record, std::uint32_t position, bool parked) {
            record.addNames(UndoSource.bytes(position), parked ? temporaryName() : QByteArray(),
                            UndoDest.bytes(position));
        },
        positions_);
    record_.directory = encodeFileName(directory_.path());
    record_.identity =
        platform_.directoryIdentity(directory_)
            .valueOr({std::uint64_t(directory_.device()), std::uint64_t(directory_.inode())});
    record_.runModified = dateTextStamp(modifiedDate);
    where_.assign(record_.size(), NameSlot::Current);
}

// The file each row of the record names now, and whether it is still as
// listed, as read before the run. A file that cannot be read is left out of
// the run (its undo could not know it again): how many were is said once
// events may run. One gone since the listing is left out without a word, as
// its rename would be. The record's rows are the moving ones in display
// order, as the reads hand their files over.
std::size_t RenameRun::recordFiles(ReadsBeforeRun& reads) {
    reads.waitForFiles();
    record_.setFiles(reads.takeFiles());
    const std::size_t rows = record_.size();
    asListed_.assign(rows, false);
    std::size_t unread = 0;
    for (std::uint32_t row = 0; row < rows; ++row) {
        const std::size_t position = positions_[row];
        switch (reads.seen(position)) {
        case ReadsBeforeRun::Seen::Unchanged:
            asListed_[row] = true;
            [[fallthrough]];
        case ReadsBeforeRun::Seen::Changed:
            break;
        case ReadsBeforeRun::Seen::Unreadable:
            ++unread;
            [[fallthrough]];
        case ReadsBeforeRun::Seen::Gone:
            where_[row] = std::nullopt;
            break;
        }
    }
    return unread;
}

// The files that carry their new names now, were as listed until the run
// looked at them, and were not changed since under any of their names; and
// whose new names the list still shows, as the bytes given (the user may
// have generated others while the run went).
RenamedFiles RenameRun::vouchedFiles(ChangeWatch changes) const {
    RenamedFiles files;
    files.directory = {std::uint64_t(directory_.device()), std::uint64_t(directory_.inode())};
    files.rowsVersion = pairsVersion_;
    changes.collect();
    for (std::uint32_t row = 0; row < record_.size(); ++row) {
        if (!asListed_[row] || where_[row] != NameSlot::New)
            continue;
        const QByteArrayView current = record_.name(row, NameSlot::Current);
        const QByteArrayView parked = record_.name(row, NameSlot::Temporary);
        const QByteArrayView next = record_.name(row, NameSlot::New);
        if (changes.changed(current) || (!parked.isEmpty() && changes.changed(parked)) ||
            changes.changed(next))
            continue;
        const std::int32_t listRow = pairRows_[positions_[row]];
        if (list_.cellUtf8(FileListModel::DesColumn, listRow) != next)
            continue;
        files.rows.push_back(listRow);
    }
    files.changes = std::move(changes);
    return files;
}

// Before the first rename. Without a directory of its own (the listing could
// not open one) nothing was listed to write down; false when a journal that
// was due could not be written. The run goes on without it.
bool RenameRun::writeRunJournal() {
    journaled_ = false;
    journalUpToDate_ = false;
    if (directory_.isCurrentDirectory() || record_.size() == 0)
        return true;
    journaled_ = journalRecord();
    return journaled_;
}

bool RenameRun::journalRecord() {
    journalUpToDate_ = writeJournal(record_, platform_).ok();
    return journalUpToDate_;
}

void RenameRun::sayJournalUnwritten() {
    ui_.showMessage(QStringLiteral("The renaming run could not write its journal to ") +
                    decodeFileName(journalFolder()) +
                    QStringLiteral(", so it could not be undone after a crash."));
}

void RenameRun::writeJournalOrSay() {
    if (!writeRunJournal())
        sayJournalUnwritten();
}

// A file left under a temporary name keeps the journal, so it can still be
// found and put back after the program has ended.
void RenameRun::dropJournalUnlessParked() {
    if (countAt(where_, NameSlot::Temporary) == 0)
        (void)removeJournal(record_.identity);
}

// A run that ends with every file under a name of its own keeps its record
// as the directory's last finished run, in place of the one before; one
// that renamed nothing leaves none to undo. True when it was kept.
bool RenameRun::keepFinishedOrDrop() {
    if (countAt(where_, NameSlot::Temporary) != 0)
        return false;
    if (journaled_ && (countAt(where_, NameSlot::New) != 0 || !record_.looks.empty()) &&
        (journalUpToDate_ ? keepJournalAsFinished(record_.identity)
                          : keepFinishedRun(record_, platform_)))
        return true;
    (void)removeJournal(record_.identity);
    (void)removeFinishedRun(record_.identity);
    return false;
}

// A run kept on disk is undone from there, as after a restart: its record,
// a million rows of it, need not stand beside the listing after it. Where
// file numbers do not last (FAT) the undo goes by the run's own account of
// where its files are, which stays.
void RenameRun::leaveRecordOnDisk() {
    if (!keepsFileNumbers(directory_.fd()))
        return;
    const Result<FileIdentity> file = finishedRunFile(record_.identity);
    if (!file)
        return;
    RenameRecord left;
    left.directory = record_.directory;
    left.identity = record_.identity;
    record_ = std::move(left);
    where_ = {};
    ownFinished_ = *file;
    kept_ = Kept::Finished;
}

// Before anything changes: a header date the files here would keep as
// another date refuses the run, with the range they hold.
bool RenameRun::headerDatesFit(const DirHandle& directory) {
    const QString date1 = controls_.headerCreationDate();
    const QString date2 = controls_.headerModifiedDate();
    if (date1.isEmpty() && date2.isEmpty())
        return true;
    bool dated = false;
    for (std::int32_t index = 0; index <= list_.lastIndex() && !dated; ++index)
        dated = list_.takesHeaderDates(list_.rowAt(index));
    const QString refusal =
        dated ? unstorableDateMessage(date1, date2, platform_.storableTimes(directory)) : QString();
    if (!refusal.isEmpty())
        ui_.showMessage(refusal);
    return refusal.isEmpty();
}

RenamedFiles RenameRun::RenameFiles(const DirHandle& directory, FileStamp listed) {
    RenamedFiles vouched;
    FileLock lock;
    if (!lockDirectory(directory, lock) || !headerDatesFit(directory))
        return vouched;
    controls_.setUndoEnabled(true);
    controls_.setRenameEnabled(false);
    kept_ = Kept::No;
    ownFinished_.reset();
    {
        BusyPointer busy(ui_);
        const bool anyChecked = controls_.readOnlyChecked() || controls_.hiddenChecked() ||
                                controls_.systemChecked() || controls_.normalChecked();
        AttrValue = !anyChecked ? -1 : int(controls_.checkedAttributes());
        // The run stays in the directory it was started in, whatever is
        // chosen while it lets events through; its undo goes there too.
        directory_ = directory;
        const QString date1 = controls_.headerCreationDate();
        const QString date2 = controls_.headerModifiedDate();
        // Dates or attributes it sets leave the run no file to vouch for,
        // and so does a volume whose files others change unseen (over a
        // network, through FUSE). The watch begins before the files are
        // looked at, so no change falls between; and before the lookups, as
        // setting it up visits every entry the kernel keeps for the
        // directory, and the lookups add one per new name. For a large
        // directory that takes as long as taking the pairs, beside which it
        // is set up.
        const bool vouches = date1.isEmpty() && date2.isEmpty() && AttrValue == -1 &&
                             looksUpLocally(directory_.fd());
        ChangeWatch changes;
        std::jthread watching;
        if (vouches)
            watching = std::jthread([&] { changes = ChangeWatch(directory_); });
        takePairs();
        const std::size_t entries = UndoSource.size();
        std::vector<std::uint8_t> moves, left;
        sortRows(moves, left);
        if (watching.joinable())
            watching.join();
        std::size_t unread = 0;
        bool journalWritten = true;
        {
            // The plan, the record and the journal are made while workers
            // read the files and look the new names up; the first rename
            // waits for all of it. Nothing in here lets an event run (a
            // message would): the list's names are read where they stand.
            ReadsBeforeRun reads(
                platform_, directory_, listed, moves,
                [&](std::size_t i) { return UndoSource.bytes(i); },
                [&](std::size_t i) { return UndoDest.bytes(i); }, looksUpLocally(directory_.fd()));
            std::vector<RenameStep> plan = planRun(moves);
            recordRun(std::move(plan), date2);
            unread = recordFiles(reads);
            journalWritten = writeRunJournal();
        }
        // The record holds the names of the rows that move.
        UndoSource.keepOnly([&](std::size_t i) { return !moves[i]; });
        UndoDest.keepOnly([&](std::size_t i) { return !moves[i]; });
        if (unread > 0)
            ui_.showMessage(
                QStringLiteral("Files that could not be read before the renaming run keep "
                               "their names: %1 of them.")
                    .arg(QLocale::system().toString(qulonglong(unread))));
        if (!journalWritten)
            sayJournalUnwritten();
        unparked_ = 0;
        const QLocale locale = QLocale::system();
        // The caption changes every 20 files; the window draws it once a frame.
        EventPacer pacer(options_.clock);
        std::size_t done = 0;
        const auto fileDone = [&] {
            if (done % kProgressEvery == 0) {
                controls_.setRenameCaption(locale.toString(qulonglong(done)) +
                                           QStringLiteral("\nRenamed"));
                if (pacer.due())
                    ui_.letEventsRun();
            }
            ++done;
        };
        carryOut(record_.steps, record_, where_,
                 [&](const RenameStep& step, QByteArrayView from, QByteArrayView to) {
                     if (step.from == NameSlot::Current)
                         treatRow(step.row, date1, date2);
                     const Status moved = takeStep(step, from, to);
                     reportStep(step, moved);
                     if (step.to != NameSlot::Temporary)
                         fileDone();
                     return moved;
                 });
        // Rows that keep their names still get their dates and attributes,
        // and join the record for their undo.
        const bool treats = !date1.isEmpty() || !date2.isEmpty() || AttrValue != -1;
        for (std::size_t index = 0; index < entries; ++index) {
            if (moves[index] || left[index])
                continue;
            const QByteArrayView current = UndoSource.bytes(index);
            if (treats && !current.isEmpty()) {
                const std::uint32_t row = record_.add(
                    current, {}, current, platform_.fileIdentity(directory_, current).valueOr({}));
                journalUpToDate_ = false;
                where_.push_back(NameSlot::Current);
                positions_.push_back(std::uint32_t(index));
                treatRow(row, date1, date2);
            }
            if (!current.isEmpty() && current != UndoDest.bytes(index))
                reportRenameError(PlatformError::other(EINVAL), UndoDest.bytes(index));
            fileDone();
        }
        if (pacer.heldBack())
            ui_.letEventsRun();
        if (unparked_ > 0)
            ui_.showMessage(
                QStringLiteral("Some files keep their former names: %1 times a file needed a "
                               "temporary name on the way to its new name (files taking each "
                               "other's names, or a change of letter case alone), and none "
                               "could be made in this folder.")
                    .arg(QLocale::system().toString(qulonglong(unparked_))));
        const bool kept = keepFinishedOrDrop();
        sayWhatWasLeftOut(left);
        if (vouches)
            vouched = vouchedFiles(std::move(changes));
        if (kept)
            leaveRecordOnDisk();
        // Undo goes by the record; the pairs of every row, a million of
        // them, would only stand beside the next listing.
        UndoSource.clear();
        UndoDest.clear();
        takesHeaderDates_ = {};
        positions_ = {};
        asListed_ = {};
        pairRows_ = {};
        controls_.setTypeBoxText(controls_.extension());
        controls_.setRenameCaption(QStringLiteral("Start Renaming"));
    }
    controls_.setRenameEnabled(true);
    return vouched;
}

void RenameRun::RestoreNames() {
    FileLock lock;
    if (!lockDirectory(directory_, lock))
        return; // Undo Renaming stays, for when the other window is done
    controls_.setUndoEnabled(false);
    controls_.setRenameEnabled(false);
    const bool recovery = kept_ == Kept::Unfinished;
    if (ownFinished_) {
        // This window's run, left on disk: not one another window made since.
        const Result<FileIdentity> now = finishedRunFile(record_.identity);
        if (now && *now != *ownFinished_) {
            kept_ = Kept::No;
            ownFinished_.reset();
            ui_.showMessage(QStringLiteral("A later renaming run in this directory took the place "
                                           "of this window's last run in the journal, so nothing "
                                           "was undone."));
            controls_.setRenameEnabled(true);
            return;
        }
    }
    if (kept_ != Kept::No) {
        // Another window may have undone the run, or run again, since the
        // offer: what is undone is the record as it is now.
        StoredJournal stored = recovery ? readJournal(record_.identity, platform_)
                                        : readFinishedRun(record_.identity, platform_);
        if (stored.state == StoredJournal::State::Unreadable) {
            ui_.showMessage(unreadableJournal(stored.error));
            controls_.setUndoEnabled(true); // still offered: a click reads it again
            controls_.setRenameEnabled(true);
            return;
        }
        kept_ = Kept::No;
        ownFinished_.reset();
        if (stored.state == StoredJournal::State::Damaged)
            ui_.showMessage(damagedJournal(recovery
                                               ? setJournalAside(record_.identity, "damaged")
                                               : setFinishedRunAside(record_.identity, "damaged")));
        if (stored.state != StoredJournal::State::Found) {
            controls_.setRenameEnabled(true);
            return;
        }
        record_ = std::move(stored.record);
    }
    // Written again, so an undo cut short can be finished later.
    writeJournalOrSay();
    // Where each file of the run is now: a file put under one of its names
    // since (saved over it, say) is no file of the run and stays. Where the
    // volume's file numbers cannot tell that, the run's own account holds.
    if (keepsFileNumbers(directory_.fd())) {
        where_ = locateFiles(platform_, directory_, record_);
    } else if (recovery) {
        // As found when offered, unless files moved since: those stay.
        if (std::optional<LocatedByName> found = locateFilesByName(platform_, directory_, record_))
            where_ = std::move(found->where);
    }
    const FileSlots before = where_;
    // A file holding a former name again keeps it, as the rename never
    // replaces. Each error is no message of its own: a recovery's undo says
    // once what it did (the user saw none of that run), any undo what it had
    // to leave under temporary names.
    carryOut(reversedPlan(record_.steps), record_, where_,
             [&](const RenameStep& step, QByteArrayView from, QByteArrayView to) {
                 return takeStep(step, from, to);
             });
    restoreLooks();
    if (const QString report = undoReport(record_, before, where_, recovery); !report.isEmpty())
        ui_.showMessage(report);
    dropJournalUnlessParked();
    if (countAt(where_, NameSlot::Temporary) == 0)
        (void)removeFinishedRun(record_.identity);
    controls_.setRenameEnabled(true);
}

// Only while every file of the run is where the run left it: a file moved
// or replaced since may mean the user has carried on, and an undo of part
// of a run would not give back what the user saw. Where the volume does not
// keep file numbers, its files cannot be told apart safely after a restart.
void RenameRun::offerFinishedRun(const DirHandle& directory, const DirectoryIdentity& identity) {
    FileLock lock;
    if (auto locked = lockJournal(identity); locked)
        lock = std::move(locked).value();
    else if (locked.error().code == EWOULDBLOCK)
        return; // another window is renaming there: looked at again next time
    offered_ = identity;
    StoredJournal stored = readFinishedRun(identity, platform_);
    if (stored.state == StoredJournal::State::None || !keepsFileNumbers(directory.fd()))
        return;
    switch (stored.state) {
    case StoredJournal::State::None:
    case StoredJournal::State::Found:
        break;
    case StoredJournal::State::Stale: // its directory and files are gone
        (void)removeFinishedRun(identity);
        return;
    case StoredJournal::State::Damaged:
        ui_.showMessage(damagedJournal(setFinishedRunAside(identity, "damaged")));
        return;
    case StoredJournal::State::Unreadable: // offered when the directory is next entered
        ui_.showMessage(unreadableJournal(stored.error));
        return;
    }
    FileSlots where = locateFiles(platform_, directory, stored.record);
    if (countAt(where, NameSlot::New) == 0 && stored.record.looks.empty()) { // undone elsewhere
        (void)removeFinishedRun(identity);
        return;
    }
    if (countAt(where, NameSlot::Temporary) != 0 ||
        std::any_of(where.begin(), where.end(), [](const auto& slot) { return !slot; }))
        return;
    directory_ = directory;
    record_ = std::move(stored.record);
    where_ = std::move(where);
    positions_.clear();
    kept_ = Kept::Finished;
    ownFinished_.reset();
    controls_.setUndoEnabled(true);
}

// A run cut short leaves its journal: on entering its directory, say how far
// it got and let Undo Renaming put its files back. A journal none of whose
// files has moved (or whose files are no longer the ones it names) has
// nothing to undo and goes without a word. While another window renames
// there, its journal is its own: nothing is offered, and the directory is
// looked at again when next entered.
void RenameRun::offerUnfinishedRun(const DirHandle& directory) {
    if (directory.isCurrentDirectory())
        return;
    const auto identity = platform_.directoryIdentity(directory);
    if (!identity || *identity == offered_)
        return;
    if (readJournal(*identity, platform_).state == StoredJournal::State::None) {
        offerFinishedRun(directory, *identity);
        return;
    }
    FileLock lock;
    if (auto locked = lockJournal(*identity); locked)
        lock = std::move(locked).value();
    else if (locked.error().code == EWOULDBLOCK)
        return;
    offered_ = *identity;
    // Read again under the lock: the window that held it may have changed it.
    StoredJournal stored = readJournal(*identity, platform_);
    switch (stored.state) {
    case StoredJournal::State::None:
        return;
    case StoredJournal::State::Stale: // its directory and files are gone
        (void)removeJournal(*identity);
        return;
    case StoredJournal::State::Damaged:
        ui_.showMessage(damagedJournal(setJournalAside(*identity, "damaged")));
        return;
    case StoredJournal::State::Unreadable: // offered when the directory is next entered
        ui_.showMessage(unreadableJournal(stored.error));
        return;
    case StoredJournal::State::Found:
        break;
    }
    RenameRecord& record = stored.record;
    FileSlots where;
    if (keepsFileNumbers(directory.fd())) {
        where = locateFiles(platform_, directory, record);
    } else {
        // After a new mount the recorded numbers may name other files: the
        // files are found by name, size and date instead, and where that
        // leaves a doubt nothing is undone by guess. The journal is set
        // aside then, so the same words do not come at every start.
        std::optional<LocatedByName> found = locateFilesByName(platform_, directory, record);
        if (!found)
            return;
        if (!found->ambiguous.empty()) {
            ui_.showMessage(ambiguousRunReport(record, found->ambiguous) + QStringLiteral(" ") +
                            setAside(setJournalAside(*identity, "unresolved")));
            return;
        }
        where = std::move(found->where);
    }
    const std::size_t renamed = countAt(where, NameSlot::New);
    if (renamed == 0 && countAt(where, NameSlot::Temporary) == 0) {
        (void)removeJournal(*identity);
        return;
    }
    directory_ = directory;
    record_ = std::move(record);
    where_ = std::move(where);
    positions_.clear();
    kept_ = Kept::Unfinished;
    ownFinished_.reset();
    ui_.showMessage(unfinishedRunOffer(record_, where_));
    controls_.setUndoEnabled(true);
}
