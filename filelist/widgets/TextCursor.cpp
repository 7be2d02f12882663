/*
 * Lays out text runs by advancing a position across a painter.
 */
#include "filelist/widgets/TextCursor.h"

#include <QFontMetricsF>

void TextCursor::write(const QString& text) {
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    // drawText() takes the baseline, so the ascent turns the top into it.
    painter_.drawText(QPointF(x, y + QFontMetrics(painter_.font(), painter_.device()).ascent()),
                      text);
    // The fractional advance keeps rounding from adding up over runs.
    x += metrics.horizontalAdvance(text);
}

void TextCursor::lineBreak() {
    y += lineHeight(painter_.font(), painter_.device());
    x = 0;
}

int TextCursor::lineHeight(const QFont& font, QPaintDevice* device) {
    return QFontMetrics(font, device).lineSpacing();
}
