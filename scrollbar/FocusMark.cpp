/*
 * Draws the outline and keeps out of the control's way: mouse events pass through it, and neither
 * Tab nor a click gives it the focus.
 */
#include "scrollbar/FocusMark.h"

#include <QPainter>

FocusMark::FocusMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the size given, hence the - 1.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
