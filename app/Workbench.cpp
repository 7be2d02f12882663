/*
 * Follows the renaming run, its undo and the deletion of one file with a fresh listing, so the
 * rows match the directory again.
 */
#include "app/Workbench.h"

Workbench::Workbench(Platform& platform, FileListModel& list, WorkbenchControls& controls,
                     WorkbenchUi& ui)
    : platform_(platform), ui_(ui), generation_(list, controls, ui),
      listing_(platform, list, controls, ui, generation_), run_(platform, list, controls, ui),
      batch_(platform, list, controls, ui) {}

void Workbench::StartRenaming() {
    RenameFiles();
    ListRefresh();
}

void Workbench::UndoRenaming() {
    RestoreNames();
    ListRefresh();
}

void Workbench::DeleteListedFile(const DirHandle& dir, const QString& name) {
    if (name.isEmpty()) // a row without a name is no file of the directory
        return;
    // A failed removal is only reported; the listing below still runs, and shows whatever the
    // directory holds now.
    if (!platform_.removeFile(dir, name))
        ui_.showMessage(QStringLiteral("Could not Delete ") + name +
                        QStringLiteral(", Change Admin Settings"));
    ListRefresh();
}
