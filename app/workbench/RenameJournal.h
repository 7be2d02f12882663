#pragma once
// A run's record on disk, written before its first rename and removed when
// the run or its undo ends, so a run cut short (the program killed, the power
// lost) can be found and undone. It holds the plan only: how far the run got
// is read back from the directory (locateFiles). A journal is data, never a
// path: it is read only from a regular file of bounded size, and every name
// in it must be a plain name of the one directory it is for.
#include "app/workbench/RenameRecord.h"
#include "platform/FileLock.h"
#include "platform/Platform.h"

// $XDG_STATE_HOME/vellicor when that is an absolute path, else
// ~/.local/state/vellicor.
QByteArray journalFolder();
// The journal of a directory lives under a name made from its identity.
QByteArray journalPath(const DirectoryIdentity& identity);

// One run, undo or recovery per directory at a time, across processes: the
// lock of the directory's journal, held until the FileLock goes. Taking it
// also removes the journal files that a writer killed part-way left.
Result<FileLock> lockJournal(const DirectoryIdentity& identity);
// Removes, at start, the half-written journals whose writers are gone (of
// every directory: a writer killed part-way leaves one for good otherwise).
void removeAbandonedJournalCopies();

// Writes the journal and flushes it to the disk, on the platform given; on
// failure the journal written before, if any, stays as it was.
Status writeJournal(const RenameRecord& record, Platform& platform = systemPlatform());
Status removeJournal(const DirectoryIdentity& identity);

struct StoredJournal {
    enum class State {
        None,    // no journal for this directory
        Found,   // record holds the unfinished run
        Stale,   // the journal of an earlier directory under the same number
        Damaged, // not a regular file, too large, cut short or forged
        // The system would not give it back (EIO, EMFILE, ENOMEM, EACCES),
        // which says nothing of the file: it may well read another time.
        Unreadable,
    };
    State state = State::None;
    RenameRecord record;
    int error = 0; // why it was Unreadable
};
StoredJournal readJournal(const DirectoryIdentity& identity,
                          const Platform& platform = systemPlatform());
// A run or undo that ended keeps its record as the directory's last
// finished run, for an undo after a restart: one per directory (the next
// run there replaces it, its undo removes it), the 50 most recent in all.
// Keeping it removes the run's journal.
Status keepFinishedRun(const RenameRecord& record, Platform& platform = systemPlatform());
// The same for a record the journal holds as it stands: the journal itself
// becomes the finished run, nothing written again.
Status keepJournalAsFinished(const DirectoryIdentity& identity);
StoredJournal readFinishedRun(const DirectoryIdentity& identity,
                              const Platform& platform = systemPlatform());
// The file holding the directory's finished run: another run there since
// replaces it by another file.
Result<FileIdentity> finishedRunFile(const DirectoryIdentity& identity);
Status removeFinishedRun(const DirectoryIdentity& identity);
// Moves the journal out of the way under a name of its own beside it (the
// journal's, "." and why: "damaged", say; numbered when taken), so it is
// never read again but kept for the user; the new path.
Result<QByteArray> setJournalAside(const DirectoryIdentity& identity, QByteArrayView why);
// The same for the directory's finished run.
Result<QByteArray> setFinishedRunAside(const DirectoryIdentity& identity, QByteArrayView why);
