/*
 * Carries out the window's commands by passing them to the parts that generate names, list,
 * rename, undo and run batches. Longer commands go ahead only if they obtain an Exclusive on
 * running_; the short ones just test running_ and do nothing while it is set. Most commands that
 * may change the list or the directory end in CheckNewNames, which compares the names against the
 * listing's latest snapshot.
 */
#include "app/workbench/Workbench.h"

#include "app/workbench/Exclusive.h"
#include "platform/FileName.h"
#include "platform/Trash.h"

#include <utility>

Workbench::Workbench(Platform& platform, FileListModel& list, WorkbenchControls& controls,
                     WorkbenchUi& ui, WorkbenchOptions options)
    : platform_(platform), controls_(controls), ui_(ui), values_(platform),
      generation_(list, controls, ui, values_, std::move(options.random)),
      listing_(platform, list, controls, ui, generation_, options.listing),
      run_(platform, list, controls, ui, std::move(options.run)),
      batch_(platform, list, controls, ui), conflicts_(list, controls) {}

void Workbench::CheckNewNames() {
    if (!running_)
        conflicts_.check(listing_.directory(), listing_.snapshot());
}

void Workbench::ListRefresh() {
    if (Exclusive only(running_, controls_, false); only) {
        listing_.ListRefresh();
        // Comes after the refresh, so it looks at the directory the listing now stands for.
        run_.offerUnfinishedRun(listing_.directory());
    }
    // Placed outside the if, whose guard lives until the if statement ends: the check does nothing
    // while running_ is set.
    CheckNewNames();
}

void Workbench::Search(SearchScope scope) {
    // Only the content search lets events through.
    if (Exclusive only(running_, controls_, scope == SearchScope::FileContents); only)
        listing_.Search(scope);
    CheckNewNames();
}

void Workbench::setTypeFilter(const QString& boxText) {
    if (!running_)
        listing_.setTypeFilter(boxText);
}

void Workbench::Generate() {
    if (!running_) {
        generation_.Generate();
        CheckNewNames();
    }
}

void Workbench::patternChosen() {
    if (!running_) {
        generation_.patternChosen();
        CheckNewNames();
    }
}

void Workbench::replaceClicked() {
    if (!running_) {
        generation_.replaceClicked();
        CheckNewNames();
    }
}

void Workbench::StartRenaming() {
    // What the run vouches for goes straight to the listing, which need not read those files
    // again. The time of the listing goes in because the run vouches by it.
    if (Exclusive only(running_, controls_, true); only)
        listing_.listAfterRun(run_.RenameFiles(listing_.directory(), listing_.listedAt()));
    CheckNewNames();
}

void Workbench::UndoRenaming() {
    if (Exclusive only(running_, controls_, true); only) {
        run_.RestoreNames();
        // Undo returns no vouched files, so the directory is listed afresh, still under the guard.
        listing_.ListRefresh();
    }
    CheckNewNames();
}

void Workbench::RenameFiles() {
    // The run alone: no listing time is passed, the result is dropped and the list is left as it
    // was, unlike StartRenaming.
    if (Exclusive only(running_, controls_, true); only)
        run_.RenameFiles(listing_.directory());
}

void Workbench::RestoreNames() {
    if (Exclusive only(running_, controls_, true); only)
        run_.RestoreNames();
}

void Workbench::Execute() {
    if (Exclusive only(running_, controls_, true); only)
        batch_.Execute(listing_.directory());
}

void Workbench::OpenCommandInterpreter() {
    if (!running_)
        batch_.OpenCommandInterpreter();
}

void Workbench::DeleteListedFile(const DirHandle& dir, const QString& name) {
    {
        // The inner block ends this guard before CheckNewNames below; an early return skips that
        // check too.
        Exclusive only(running_, controls_, false);
        if (!only || name.isEmpty()) // a row without a name is no file of the directory
            return;
        const QString couldNot = QStringLiteral("Could not Delete ") + displayFileName(name) +
                                 QStringLiteral(", Change Admin Settings");
        if (const Status trashed = platform_.moveToTrash(dir, name); !trashed) {
            // Deleting for good is offered only when no trash can take the file, and needs a yes.
            // Other failures just give the message, and the file is not removed.
            if (trashed.error().code != kNoTrashError)
                ui_.showMessage(couldNot);
            else if (ui_.askYesNo(QStringLiteral("No trash can take ") + displayFileName(name) +
                                  QStringLiteral(" on its volume. Delete it for good?")) &&
                     !platform_.removeFile(dir, name))
                ui_.showMessage(couldNot);
        }
        // Lists again whatever the outcome, even after a failure or a "no".
        listing_.ListRefresh();
    }
    CheckNewNames();
}
