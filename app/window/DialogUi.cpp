/*
 * Asks the user through modal dialogs, and shows a running operation by the pointer.
 */
#include "app/window/DialogUi.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

QString DialogUi::askText(const QString& prompt, const QString& title) {
    QInputDialog dialog(owner_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // A long prompt wraps, so the box fits a small screen.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setWordWrap(true);
    // Cancelling gives a null string, which isEmpty() cannot tell from an empty text that was
    // accepted.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

bool DialogUi::askYesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), question,
                    QMessageBox::Yes | QMessageBox::No, owner_);
    // Enter pressed straight away answers No.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Override cursors stack, so each call with true needs its own call with false.
void DialogUi::setBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void DialogUi::letEventsRun() {
    // Pending clicks and keys are handled in here, so their handlers can run before the caller
    // continues.
    QCoreApplication::processEvents();
}
