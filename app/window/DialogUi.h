/*
 * Puts the workbench's questions to the user in dialogs owned by one widget, and hands messages
 * and pointer resets on to a MessageBoxUi with the same owner.
 */
#pragma once
// The workbench's user interface as real dialogs over a window.
#include "app/workbench/WorkbenchUi.h"
#include "export/widgets/MessageBoxUi.h"

class QWidget;

class DialogUi final : public WorkbenchUi {
public:
    explicit DialogUi(QWidget* owner) : owner_(owner), messages_(owner) {}
    void showMessage(const QString& text) override { messages_.showMessage(text); }
    void resetPointer() override { messages_.resetPointer(); }
    QString askText(const QString& prompt, const QString& title) override;
    bool askYesNo(const QString& question) override;
    void setBusy(bool busy) override;
    void letEventsRun() override;

private:
    // Not owned: it must outlive the dialogs opened over it.
    QWidget* owner_;
    MessageBoxUi messages_;
};
