#pragma once
// The full-screen picture preview: borderless, black, closed by a click,
// by Escape or by the keys that close a window.
#include <QImage>
#include <QWidget>

class PicShow : public QWidget {
    Q_OBJECT
public:
    explicit PicShow(QWidget* parent = nullptr);
    // A picture file longer than this is not read, a decoded picture larger
    // than allocationLimitMiB not made: either leaves the preview black.
    static constexpr qint64 maxFileBytes = qint64(256) << 20;
    static constexpr int allocationLimitMiB = 256;

    // Draws the picture file again; one that cannot be loaded leaves it black.
    void showPicture(const QByteArray& fileContent);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();

    QImage source_;
    QImage picture_; // the retained drawing
};
