#pragma once
// The list's drawing surface: it keeps its picture, and an expose only
// copies that picture back.
#include <QImage>
#include <QWidget>

class ListSurface : public QWidget {
    Q_OBJECT
public:
    explicit ListSurface(QWidget* parent);

    // Sizes the retained picture to the surface (its content is then stale
    // until drawn); false when the surface has no area to draw on.
    bool fitPicture();
    QImage& picture() { return picture_; }
    // The line outlined while the surface has the focus; an empty rectangle
    // outlines none.
    void setFocusLine(const QRect& line) { focusLine_ = line; }
    const QRect& focusLine() const { return focusLine_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage picture_;
    QRect focusLine_;
};
