#pragma once
// Marks in the list every row whose new name the run would not give, with
// its reason, and says in the window caption how many there are: run each
// time the new names or their order change, so every conflict shows before
// anything is renamed.
#include "app/workbench/DirectorySnapshot.h"
#include "app/workbench/WorkbenchControls.h"
#include "filelist/core/FileListModel.h"
#include "platform/DirHandle.h"

class ConflictCheck {
public:
    ConflictCheck(FileListModel& list, WorkbenchControls& controls)
        : list_(list), controls_(controls) {}

    // The listed names against each other and against the directory they
    // were listed from, whose other entries snapshot keeps.
    void check(const DirHandle& directory, DirectorySnapshot& snapshot);

private:
    FileListModel& list_;
    WorkbenchControls& controls_;
};
