#pragma once
// What the workbench procedures need of the user interface, beyond the
// messages that saving and printing use too. The main window implements it
// with dialogs; tests implement it with a recorder.
#include "common/MessageUi.h"

#include <QString>

class WorkbenchUi : public MessageUi {
public:
    virtual QString askText(const QString& prompt, const QString& title) = 0; // empty on cancel
    // A question with Yes and No buttons, No the default; true for Yes.
    virtual bool askYesNo(const QString& question) = 0;
    virtual void setBusy(bool busy) = 0; // the hourglass pointer
    virtual void letEventsRun() = 0;
};

// Shows the busy pointer for a scope and always restores it.
class BusyPointer {
public:
    explicit BusyPointer(WorkbenchUi& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyPointer() { ui_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    WorkbenchUi& ui_;
};
