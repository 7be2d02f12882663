#include "DialogUi.h"

#include <QApplication>
#include <QInputDialog>

QString DialogUi::askText(const QString& prompt, const QString& title) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(owner_, title, prompt, QLineEdit::Normal, {}, &accepted);
    return accepted ? text : QString();
}

void DialogUi::setBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void DialogUi::letEventsRun() {
    QCoreApplication::processEvents();
}
