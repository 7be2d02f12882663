#pragma once
// A user interface that answers nothing and shows nothing, for benchmarks.
#include "app/workbench/WorkbenchUi.h"

class SilentUi final : public WorkbenchUi {
public:
    void showMessage(const QString&) override {}
    QString askText(const QString&, const QString&) override { return {}; }
    bool askYesNo(const QString&) override { return false; }
    void setBusy(bool) override {}
    void letEventsRun() override {}
    void resetPointer() override {}
};
