/*
 * Draws a rectangle along the widget's own edge and takes neither mouse clicks nor the focus.
 */
#include "common/FocusMark.h"

#include <QPainter>

FocusMark::FocusMark(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(colour_);
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the given size, hence the minus one.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
