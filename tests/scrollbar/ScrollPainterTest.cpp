/*
 * Paints the track and thumb into images and probes single pixels against numbered shades of one
 * colour. Shade 20 is the colour itself, lower numbers are darker and higher ones lighter. The
 * track is painted once, and each thumb is drawn over a fresh copy of it.
 */
#include "scrollbar/ScrollPainter.h"

#include <gtest/gtest.h>

namespace {

// Checks pixels against shade numbers; 0 stands for black.
void expectShades(const QImage& image, const Shades& shade,
                  std::initializer_list<std::tuple<int, int, int>> probes) {
    for (const auto& [x, y, k] : probes) {
        const QRgb want = k == 0 ? qRgb(0, 0, 0) : shade(k);
        // QColor drops the alpha of a QRgb, so only red, green and blue are compared.
        EXPECT_EQ(QColor(image.pixel(x, y)), QColor(want))
            << "(" << x << ", " << y << ") should be shade " << k;
    }
}

const quint32 kColour = 0x00C08040; // red 0x40, green 0x80, blue 0xC0

} // namespace

// Each byte is multiplied by k / 20, rounded and cut at 255. Shade 11 of 0x40, 0x80 and 0xC0 is
// 35.2, 70.4 and 105.6, so 35, 70 and 106. Red is the lowest byte of the number, which is why the
// last case has only red 5.
TEST(ScrollPainter, ShadesScaleEachByteAndStopAt255) {
    const Shades white(0x00FFFFFF);
    EXPECT_EQ(white(1), qRgb(13, 13, 13));
    EXPECT_EQ(white(10), qRgb(128, 128, 128)) << "127.5 rounds to even";
    EXPECT_EQ(white(18), qRgb(230, 230, 230)) << "229.5 rounds to even";
    EXPECT_EQ(white(20), qRgb(255, 255, 255));
    EXPECT_EQ(white(25), qRgb(255, 255, 255));

    const Shades colour(kColour);
    EXPECT_EQ(colour(11), qRgb(35, 70, 106));
    EXPECT_EQ(colour(20), qRgb(0x40, 0x80, 0xC0));
    EXPECT_EQ(colour(25), qRgb(80, 160, 240));
    // A system colour number is taken byte by byte, not looked up.
    EXPECT_EQ(Shades(0x80000005)(20), qRgb(5, 0, 0));
}

TEST(ScrollPainter, TrackFrameButtonsAndArrows) {
    const Shades shade(kColour);
    // Magenta is none of the shades, so any pixel of it left over is one that the painting missed.
    const QImage track = paintTrack(QSize(27, 240), shade, Qt::magenta);

    for (int y = 0; y < track.height(); ++y)
        for (int x = 0; x < track.width(); ++x)
            ASSERT_NE(QColor(track.pixel(x, y)), QColor(Qt::magenta)) << x << ", " << y;

    // Each probe is x, y and shade. Pairs on both sides of an edge, such as (13, 6) and (14, 6),
    // fix where a shape ends. In the dither an even x + y has shade 11 and an odd one shade 20.
    // The arrows centre on column 14, one to the right of the bar's middle column 13.
    expectShades(track, shade,
                 {// outer frames down the whole bar
                  {0, 100, 11},
                  {26, 100, 11},
                  {1, 100, 16},
                  {25, 100, 16},
                  {13, 239, 11},
                  {13, 238, 16},
                  // the dither between them
                  {2, 30, 11},
                  {3, 30, 20},
                  {2, 31, 20},
                  {3, 31, 11},
                  {24, 50, 11},
                  // up button
                  {5, 17, 11},
                  {5, 16, 16},
                  {5, 15, 20},
                  {5, 14, 18},
                  {3, 3, 18},
                  {2, 8, 20},
                  {23, 8, 18},
                  {24, 8, 20},
                  // up arrow around the middle column 14
                  {14, 6, 11},
                  {13, 6, 18},
                  {13, 7, 11},
                  {15, 7, 11},
                  {12, 7, 18},
                  {11, 9, 11},
                  {17, 9, 11},
                  {10, 10, 10},
                  {18, 10, 10},
                  {9, 10, 18},
                  {14, 11, 18},
                  // down button
                  {5, 222, 11},
                  {5, 223, 16},
                  {5, 224, 20},
                  {5, 225, 18},
                  {5, 236, 18},
                  {5, 237, 20},
                  // down arrow, its tip black
                  {14, 233, 0},
                  {14, 234, 18},
                  {13, 232, 11},
                  {15, 232, 11},
                  {11, 230, 11},
                  {17, 230, 11},
                  {10, 229, 10},
                  {18, 229, 10},
                  {9, 229, 18}});
}

TEST(ScrollPainter, ThumbIsDrawnOverARestoredTrack) {
    const Shades shade(kColour);
    const QImage track = paintTrack(QSize(27, 240), shade, Qt::magenta);
    // Starts as a null image; the first paintThumb() gives it the track's size and content.
    QImage image;
    paintThumb(image, track, 100, 5, shade);
    // The thumb covers rows 100 to 109, its length of 5 plus 5. Rows 99 and 110 are still dither:
    // 3 + 99 is even and gives 11, 3 + 110 is odd and gives 20.
    expectShades(image, shade,
                 {{0, 100, 11},
                  {26, 104, 11},
                  {1, 101, 16},
                  {2, 102, 20},
                  {3, 103, 18},
                  {23, 106, 18},
                  {3, 107, 20},
                  {3, 108, 16},
                  {3, 109, 11},
                  {3, 110, 20},
                  {3, 99, 11}});
    // Row 103 was the face of the first thumb and must be dither again, so the old thumb is wiped
    // by the track and not painted over by hand.
    paintThumb(image, track, 150, 5, shade);
    expectShades(image, shade, {{3, 103, 11}, {3, 153, 18}});
}

// With no width there is no image to paint, and the result is null. In the 3 x 5 image the thumb's
// top at row 17 lies wholly outside; the drawing is clipped and the size stays that of the track.
TEST(ScrollPainter, DegenerateSizesDrawWithoutFaults) {
    const Shades shade;
    EXPECT_TRUE(paintTrack(QSize(0, 50), shade, Qt::white).isNull());
    const QImage tiny = paintTrack(QSize(3, 5), shade, Qt::white);
    QImage image;
    paintThumb(image, tiny, 17, 5, shade);
    EXPECT_EQ(image.size(), QSize(3, 5));
}
