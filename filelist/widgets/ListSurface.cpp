/*
 * Shows a retained image on a widget. fitPicture() has to match the image to the widget before
 * anything is drawn into picture(); painting then copies the image and puts the focus outline on
 * top.
 */
#include "filelist/widgets/ListSurface.h"

#include <QPainter>

ListSurface::ListSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ListSurface::fitPicture() {
    if (size().isEmpty())
        return false;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // 100 by 40 at a ratio of 1.5 needs 150 by 60 pixels.
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
        picture_ = QImage(pixels, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
    }
    return true;
}

void ListSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    // Over the picture, not in it: the retained drawing stays the rows'.
    if (hasFocus() && !focusLine_.isEmpty()) {
        painter.setPen(palette().color(QPalette::Highlight));
        // The outline extends one pixel past the given width and height, hence the -1s.
        painter.drawRect(focusLine_.adjusted(0, 0, -1, -1));
    }
}

void ListSurface::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ListSurface::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
