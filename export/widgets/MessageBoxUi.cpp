/*
 * Shows messages in a modal box over the owner window, clears override cursors and works out the
 * screen's twips per pixel.
 */
#include "export/widgets/MessageBoxUi.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

void MessageBoxUi::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, owner_);
    // Messages quote file names and tokens ("<Title>"), never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MessageBoxUi::resetPointer() {
    // Override cursors stack, and each call removes one.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

double screenTwipsPerPixel(const QWidget& widget) {
    // 96 dots per inch give 15 twips per pixel.
    return 1440.0 / widget.logicalDpiX();
}
