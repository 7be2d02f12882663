#pragma once
// The renaming run and its undo: takes the listed pairs (current name, new
// name) as shown when it starts, treats each file in one step (header
// dates, attributes, the rename), and keeps what it renamed so the undo
// renames back exactly those files, in the directory the run worked in.
#include "app/EventPacer.h"
#include "app/WorkbenchControls.h"
#include "app/WorkbenchUi.h"
#include "filelist/FileListModel.h"
#include "filelist/TextColumn.h"
#include "platform/Platform.h"

#include <QString>
#include <cstddef>
#include <vector>

class RenameRun {
public:
    RenameRun(Platform& platform, const FileListModel& list, WorkbenchControls& controls,
              WorkbenchUi& ui)
        : platform_(platform), list_(list), controls_(controls), ui_(ui) {}

    // Renames every listed file of directory, positions 0..LastIndex in
    // display order.
    void RenameFiles(const DirHandle& directory);
    // Renames back what the last run renamed.
    void RestoreNames();

    EventPacer::Clock clock = std::chrono::steady_clock::now; // paces the run's progress

    // The last run's attribute value (-1 leaves attributes alone) and record.
    int AttrValue = -1;
    TextColumn UndoSource;
    TextColumn UndoDest;

private:
    // Everything the run does to the file at index of the record.
    void treatFile(std::size_t index, const QString& date1, const QString& date2);
    void takePairs();
    void reportRenameError(const PlatformError& error, const QString& target);
    bool skipsSilently(const PlatformError& error, const QString& src, const QString& dst) const;

    DirHandle directory_; // of the last run, where its undo goes
    // Which undo entries the run really renamed: only those are undone.
    std::vector<bool> renamed_;
    Platform& platform_;
    const FileListModel& list_;
    WorkbenchControls& controls_;
    WorkbenchUi& ui_;
};
