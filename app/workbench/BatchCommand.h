#pragma once
// The batch command line: a command template run once per listed file (or
// once when it names no file) and the desktop's terminal.
#include "app/workbench/WorkbenchControls.h"
#include "app/workbench/WorkbenchUi.h"
#include "filelist/core/FileListModel.h"
#include "platform/Platform.h"

class BatchCommand {
public:
    BatchCommand(Platform& platform, const FileListModel& list, WorkbenchControls& controls,
                 WorkbenchUi& ui)
        : platform_(platform), list_(list), controls_(controls), ui_(ui) {}

    // "Execute": runs the template on the files of directory, positions
    // 0..LastIndex in display order; stops at the first error with its
    // message.
    void Execute(const DirHandle& directory);
    // "CMD": opens the desktop's terminal in the current directory.
    void OpenCommandInterpreter();

private:
    Platform& platform_;
    const FileListModel& list_;
    WorkbenchControls& controls_;
    WorkbenchUi& ui_;
};
