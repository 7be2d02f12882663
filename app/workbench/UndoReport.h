#pragma once
// The words for a run found unfinished and for the undo of it: exactly what
// was found and what was done, file by file class, so no message promises
// what an undo cannot do.
#include "app/workbench/RenameRecord.h"

#include <QString>

// Where the run's files are, offered for undo: how many carry their new
// names, wait under temporary names, or are no longer the run's files.
QString unfinishedRunOffer(const RenameRecord& record, const FileSlots& where);

// After an undo: the files that got their former names back, those left under
// temporary names (each named), those left alone because another file has
// taken their place, and those whose former names are taken. Empty when
// every file the undo found has its former name and alwaysSay is false.
QString undoReport(const RenameRecord& record, const FileSlots& before, const FileSlots& after,
                   bool alwaysSay);

// A run whose files could not all be told apart by name, size and date
// (where the volume keeps no file numbers): those listed by name, nothing
// undone.
QString ambiguousRunReport(const RenameRecord& record, const std::vector<std::uint32_t>& rows);
