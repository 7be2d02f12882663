#pragma once
// The scroll bar's picture: 25 shades of its background colour, the dithered
// track with its frame and arrow buttons, and the thumb drawn over a copy.
#include <QColor>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <array>

class Shades {
public:
    Shades() : Shades(0x00FFFFFF) {}
    // Built from the value's plain bytes: a system colour number is not looked up.
    explicit Shades(quint32 backColor);
    // Shade k (1 to 25); shade 20 is the colour itself, 25 a quarter brighter.
    QRgb operator()(int k) const { return shades_[k - 1]; }

private:
    std::array<QRgb, 25> shades_{};
};

// The track, frame and both arrow buttons, over a first fill with `fill`.
QImage paintTrack(QSize size, const Shades& shade, QColor fill);

// Restores `track` into `image`, then draws the thumb with its top at `top`.
void paintThumb(QImage& image, const QImage& track, int top, int length, const Shades& shade);
