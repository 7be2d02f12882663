#pragma once
// Draws the list into its retained picture: the rows from the first shown
// position down to the bottom edge, then the column separators. It never
// looks at rows below the edge, so a redraw costs the same at any length.
#include "filelist/core/FileListModel.h"
#include "filelist/core/ListLayout.h"

#include <QFont>
#include <QImage>
#include <QPalette>

inline constexpr quint32 kMarkedNameValue = 0x000000C0; // RGB 192, 0, 0

// What the drawing surface keeps from one drawing to the next: its font,
// whose bold the last drawn row leaves behind, and its colours (0x00BBGGRR
// or a system colour number).
struct SurfaceStyle {
    QFont font;
    quint32 foreColor = 0;
    quint32 backColor = 0x00FFFFFF;
    quint32 markedNameColor = kMarkedNameValue;
};

struct ListView {
    const FileListModel& model;
    const listlayout::ColumnLayout& columns;
    int cSelect = 0;
    int hScrollOffset = 0;
    qint32 firstPosition = 0;
    int rowHeight = 0;
    // Before the first listing the one empty line has no number either.
    bool numbered = true;
};

inline constexpr quint32 kBlackValue = 0x00000000;
inline constexpr quint32 kNewNameValue = 0x00004000; // dark green, RGB 0, 64, 0
inline constexpr quint32 kRowBandValue = 0x00FAFAFA; // RGB 250, 250, 250
inline constexpr quint32 kSeparatorGreyValue = 0x00E0E0E0;
// The band behind a highlighted row, whatever the row height.
inline constexpr int kRowBandHeight = 15;

// A cell's text as the list shows it: the number of column 0, a name's
// undecodable bytes in their visible face.
QString shownText(const FileListModel& model, int column, std::int32_t row);

void drawList(QImage& picture, SurfaceStyle& style, const QPalette& palette, const ListView& view);
