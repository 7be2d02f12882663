#pragma once
// The renaming workbench, free of widgets: one front for the main window
// over the units that do the work (the listing and its search, generation,
// the renaming run and its undo, the batch command line) and delete.
#include "app/workbench/BatchCommand.h"
#include "app/workbench/ConflictCheck.h"
#include "app/workbench/FileListing.h"
#include "app/workbench/Generation.h"
#include "app/workbench/RenameRun.h"
#include "app/workbench/WorkbenchControls.h"
#include "app/workbench/WorkbenchUi.h"
#include "common/SharedRandom.h"
#include "filelist/core/FileListModel.h"
#include "platform/Platform.h"

#include <QString>
#include <cstdint>
#include <functional>

// What the workbench's units take in place of the system's clock and
// randomness and the program's limits: for tests and benchmarks.
struct WorkbenchOptions {
    RenameRunOptions run;
    FileListingOptions listing;
    std::function<double()> random = nextRandom; // the random name modes' values in [0, 1)
};

class Workbench {
public:
    Workbench(Platform& platform, FileListModel& list, WorkbenchControls& controls, WorkbenchUi& ui,
              WorkbenchOptions options = {});

    // One operation at a time: while one runs, every procedure here refuses
    // to start. The run, its undo, the batch command and the content search
    // let window events through, and nothing started from those events may
    // run inside them.
    bool operationRunning() const { return running_; }

    // The listing (see FileListing); entering a directory where a renaming
    // run was cut short offers its undo.
    void ListRefresh();
    const DirHandle& directory() const { return listing_.directory(); }
    using SearchScope = FileListing::SearchScope;
    void Search(SearchScope scope);
    void setTypeFilter(const QString& boxText);
    const QString& typeFilter() const { return listing_.typeFilter(); }
    std::int32_t LastIndex() const { return listing_.LastIndex(); }

    // Generation of the new names (see Generation).
    void Generate();
    void patternChosen();
    void replaceClicked();

    // Renames every listed file in display order, then lists again (the
    // files the run vouches for without reading them).
    void StartRenaming();
    // Renames back what the last run renamed, then lists again.
    void UndoRenaming();
    // The two halves of those before the closing listing (see RenameRun).
    void RenameFiles();
    void RestoreNames();

    // Marks the rows whose new names cannot be given (see ConflictCheck);
    // the procedures here do it themselves whenever they change the names,
    // the window after it sorts the rows.
    void CheckNewNames();

    // The batch command line (see BatchCommand).
    void Execute();
    void OpenCommandInterpreter();

    // Moves the file name of the directory dir to the Trash at once; where no
    // trash can take it, deletes it for good once the user says so. Then
    // lists again.
    void DeleteListedFile(const DirHandle& dir, const QString& name);

    FileListing& listing() { return listing_; }
    Generation& generation() { return generation_; }
    RenameRun& run() { return run_; }

private:
    bool running_ = false;
    Platform& platform_;
    WorkbenchControls& controls_;
    WorkbenchUi& ui_;
    ListingValues values_;
    Generation generation_;
    FileListing listing_;
    RenameRun run_;
    BatchCommand batch_;
    ConflictCheck conflicts_;
};
