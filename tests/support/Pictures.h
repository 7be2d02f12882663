#pragma once
// Picture files as they lie on disk, made on the spot.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A solid red 40 x 20 picture in BMP form.
inline QByteArray redBitmap() {
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "BMP");
    return bitmap;
}
