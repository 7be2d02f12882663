/*
 * Turns a saved pointer number into a cursor; kCustomPointer without an image matches neither case
 * and gives nullopt.
 */
#include "scrollbar/PointerShape.h"

#include <QPixmap>

std::optional<QCursor> pointerFor(qint16 number, const QImage& customImage) {
    if (number == kCustomPointer && !customImage.isNull())
        return QCursor(QPixmap::fromImage(customImage));
    // Saved numbers run one above Qt's: 2 gives shape 1, UpArrowCursor.
    if (number >= 1 && number <= Qt::LastCursor + 1)
        return QCursor(Qt::CursorShape(number - 1));
    return std::nullopt;
}
