#include "filelist/widgets/ListPainter.h"

#include "common/ColorValue.h"
#include "filelist/widgets/TextCursor.h"
#include "platform/FileName.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

using namespace listlayout;

namespace {

// The first n characters, one fewer when n would split a surrogate pair.
QString leading(const QString& text, qsizetype n) {
    if (n < text.size() && n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.first(n);
}

// A number as the list prints it: a blank for the sign, the digits, a blank.
QString numberText(qint32 number) {
    return QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ');
}

} // namespace

QString shownText(const FileListModel& model, int column, std::int32_t row) {
    if (column == FileListModel::NoColumn)
        return QString::number(row + 1);
    const QString text = QString::fromUtf8(model.cellUtf8(column, row));
    // The sixth column is drawn whole, as it stands.
    return column == FileListModel::ExtraColumn ? text : displayFileName(text);
}

void drawList(QImage& picture, SurfaceStyle& style, const QPalette& palette, const ListView& v) {
    const QSizeF scale = picture.deviceIndependentSize();
    const int scaleWidth = int(scale.width());
    const int scaleHeight = int(scale.height());
    // The background is the one the black rows were chosen on, so a dark
    // palette cannot put them on its dark window colour; every text is taken
    // with it.
    const QColor background = colorPair(kBlackValue, style.backColor, palette).background;
    const auto textColor = [&](quint32 value) {
        return legibleOn(colorPair(value, style.backColor, palette).text, background);
    };
    picture.fill(background);

    QPainter painter(&picture);
    TextCursor cursor(painter);
    const auto setColor = [&](quint32 value) {
        style.foreColor = value;
        painter.setPen(textColor(value));
    };
    QFont plain = style.font;
    plain.setBold(false);
    QFont bold = style.font;
    bold.setBold(true);
    const QFontMetricsF plainMetrics(plain, &picture);
    const QFontMetricsF boldMetrics(bold, &picture);

    const FileListModel& model = v.model;
    const auto& left = v.columns.ColumnLeft;
    const int cutColumns = std::min(v.cSelect, 5);
    painter.setPen(textColor(style.foreColor));
    cursor.y = kHeaderHeight + 1;
    for (qint32 p = std::max(v.firstPosition, 0); p <= model.ItemTotal(); ++p) {
        const qint32 r = model.rowAt(p);
        const bool highlighted =
            model.isSelected(r) || (r == model.currentRow() && model.currentShown());
        // A highlighted row keeps the colour the row before it left.
        if (highlighted) {
            style.font = bold;
            painter.fillRect(QRect(0, int(cursor.y), scaleWidth, kRowBandHeight),
                             rawColor(kRowBandValue));
        } else {
            setColor(kBlackValue);
            style.font = plain;
        }
        painter.setFont(style.font);
        const QFontMetricsF& metrics = highlighted ? boldMetrics : plainMetrics;

        cursor.x = -v.hScrollOffset;
        if (v.numbered)
            cursor.write(numberText(r + 1));
        for (int k = 1; k <= cutColumns; ++k) {
            cursor.x = left[std::size_t(k)] - v.hScrollOffset;
            if (k == FileListModel::DesColumn)
                setColor(model.marks().isMarked(r) ? style.markedNameColor : kNewNameValue);
            const QString text = shownText(model, k, r);
            if (!text.isEmpty()) {
                const int width = left[std::size_t(k) + 1] - left[std::size_t(k)];
                cursor.write(
                    leading(text, cutCount(text.size(), width, metrics.horizontalAdvance(text))));
            }
            if (k == FileListModel::DesColumn)
                setColor(kBlackValue);
        }
        if (v.cSelect >= 6) {
            cursor.x = left[6] - v.hScrollOffset;
            cursor.write(shownText(model, FileListModel::ExtraColumn, r));
        }
        cursor.lineBreak();
        if (cursor.y > scaleHeight + v.rowHeight - kHeaderHeight)
            break;
    }

    for (int k = 1; k <= std::min(v.cSelect, 6); ++k) {
        painter.setPen(rawColor(k == 1 ? kBlackValue : kSeparatorGreyValue));
        const int x = separatorX(v.columns, k, v.hScrollOffset);
        painter.drawLine(x, 0, x, scaleHeight - 1);
    }
}
