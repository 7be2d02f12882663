#pragma once
// The text cursor the list writes its rows with: a text goes with its top
// left at (x, y) and moves x to its end; a line break moves y down one line
// of the current font and x back to 0.
#include <QPainter>

class TextCursor {
public:
    explicit TextCursor(QPainter& painter) : painter_(painter) {}

    void write(const QString& text);
    void lineBreak();

    // How far a line break moves in this font.
    static int lineHeight(const QFont& font, QPaintDevice* device);

    double x = 0;
    double y = 0;

private:
    QPainter& painter_;
};
