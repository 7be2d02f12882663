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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
