#pragma once
// A run's record on disk, written before its first rename and removed when
// the run or its undo ends, so a run cut short (the program killed, the power
// lost) can be found and undone. It holds the plan only: how far the run got
// is read back from the directory (locateFiles).
#include "app/RenameRecord.h"

#include <optional>

// $XDG_STATE_HOME/vellicor when that is an absolute path, else
// ~/.local/state/vellicor.
QByteArray journalFolder();
// The journal of a directory lives under a name made from its identity.
QByteArray journalPath(const DirectoryIdentity& identity);

// Writes the journal and flushes it to the disk; on failure the journal
// written before, if any, stays as it was.
Status writeJournal(const RenameRecord& record);
Status removeJournal(const DirectoryIdentity& identity);
// The unfinished run recorded for a directory; a damaged journal counts as none.
std::optional<RenameRecord> readJournal(const DirectoryIdentity& identity);
