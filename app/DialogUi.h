#pragma once
// The workbench's user interface as real dialogs over a window.
#include "app/WorkbenchUi.h"

class QWidget;

class DialogUi final : public WorkbenchUi {
public:
    explicit DialogUi(QWidget* owner) : owner_(owner) {}
    void showMessage(const QString& text) override;
    QString askText(const QString& prompt, const QString& title) override;
    void setBusy(bool busy) override;
    void letEventsRun() override;

private:
    QWidget* owner_;
};
