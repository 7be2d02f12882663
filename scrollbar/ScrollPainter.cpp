/*
 * Draws the scroll bar in two stages, so that moving the thumb does not mean drawing the track
 * again. paintTrack builds the whole picture without a thumb, and paintThumb copies that picture
 * and puts the thumb on top. Both write through Canvas, which clips, draw raised parts with
 * raisedBlock and take their colours from a Shades table. Later drawing covers earlier drawing, so
 * the order of calls decides what stays visible.
 */
#include "scrollbar/ScrollPainter.h"

#include "common/Rnd.h"

#include <algorithm>
#include <utility>

namespace {

// Pixel writes that drop whatever falls outside the image. Rectangles and
// segments include both ends, whichever order their corners come in.
class Canvas {
public:
    explicit Canvas(QImage& image) : image_(image) {}

    void pixel(int x, int y, QRgb color) {
        // The cast needs a 32-bit image format, such as the RGB32 that paintTrack creates. The
        // bounds test lets callers run past the edges, as the dither loop does.
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = color;
    }

    void row(int x1, int x2, int y, QRgb color) {
        if (x1 > x2)
            std::swap(x1, x2);
        for (int x = x1; x <= x2; ++x)
            pixel(x, y, color);
    }

    void fill(int x1, int y1, int x2, int y2, QRgb color) {
        if (y1 > y2)
            std::swap(y1, y2);
        for (int y = y1; y <= y2; ++y)
            row(x1, x2, y, color);
    }

    void outline(int x1, int y1, int x2, int y2, QRgb color) {
        row(x1, x2, y1, color);
        row(x1, x2, y2, color);
        if (y1 > y2)
            std::swap(y1, y2);
        for (int y = y1; y <= y2; ++y) {
            pixel(x1, y, color);
            pixel(x2, y, color);
        }
    }

private:
    QImage& image_;
};

// Three nested frames and a filled face: the look of both buttons and the thumb.
void raisedBlock(Canvas& canvas, int width, int top, int bottom, const Shades& shade) {
    canvas.outline(0, top, width - 1, bottom, shade(11));
    canvas.outline(1, top + 1, width - 2, bottom - 1, shade(16));
    canvas.outline(2, top + 2, width - 3, bottom - 2, shade(20));
    canvas.fill(3, top + 3, width - 4, bottom - 3, shade(18));
}

} // namespace

Shades::Shades(quint32 backColor) {
    // Byte 192 gives 96 at k = 10, 192 at 20 and 240 at 25; byte 255 at 25 would give 318.75,
    // hence the limit.
    const auto part = [](quint32 byte, int k) {
        return std::min(255, int(rnd(10.0 * k * double(byte) / 200)));
    };
    // Red sits in the lowest byte here, the reverse of QRgb, so the parts are taken out before
    // qRgb joins them.
    const quint32 r = backColor & 0xFF, g = (backColor >> 8) & 0xFF, b = (backColor >> 16) & 0xFF;
    for (int k = 1; k <= 25; ++k)
        shades_[k - 1] = qRgb(part(r, k), part(g, k), part(b, k));
}

QImage paintTrack(QSize size, const Shades& shade, QColor fill) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(fill);
    Canvas canvas(image);
    const int W = size.width();
    const int H = size.height();
    const int mid = int(rnd(W / 2.0));

    for (int y = 16; y <= H; y += 2) {
        for (int x = 0; x <= W; x += 2) {
            canvas.pixel(x, y, shade(11));
            canvas.pixel(x + 1, y + 1, shade(11));
            canvas.pixel(x + 1, y, shade(20));
            canvas.pixel(x, y + 1, shade(20));
        }
    }
    canvas.outline(0, 0, W - 1, H - 1, shade(11));
    canvas.outline(1, 1, W - 2, H - 2, shade(16));

    raisedBlock(canvas, W, 0, 17, shade);
    canvas.pixel(mid, 6, shade(11));
    for (int i = 1; i <= 3; ++i)
        canvas.row(mid - i, mid + i, 6 + i, shade(11));
    canvas.row(mid - 4, mid + 4, 10, shade(10));

    // The top row, H - 18, is also the thumb's last row at its lowest stop.
    raisedBlock(canvas, W, H - 18, H - 1, shade);
    // The down arrow's tip is black, not the arrow's shade.
    canvas.pixel(mid, H - 7, qRgb(0, 0, 0));
    for (int i = 1; i <= 3; ++i)
        canvas.row(mid - i, mid + i, H - 7 - i, shade(11));
    canvas.row(mid - 4, mid + 4, H - 11, shade(10));
    return image;
}

void paintThumb(QImage& image, const QImage& track, int top, int length, const Shades& shade) {
    // QImage shares its pixels until one side is written to, so the first write detaches `image`
    // and leaves `track` unchanged for the next call.
    image = track;
    Canvas canvas(image);
    raisedBlock(canvas, image.width(), top, top + length + 4, shade);
}
