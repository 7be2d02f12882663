#include "app/window/PicShow.h"

#include "app/window/ProgramIcon.h"
#include "app/workbench/FileActions.h"

#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

PicShow::PicShow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(QStringLiteral("PicShow"));
    setWindowTitle(QStringLiteral("Form1"));
    // A window of its own: the task switcher shows it with this icon.
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(12);
    font.setBold(true);
    setFont(font);
    // Without a frame the window manager may offer no way to close it, so
    // the keys must reach it.
    setFocusPolicy(Qt::StrongFocus);
    if (const QScreen* screen = this->screen())
        setGeometry(screen->geometry());
}

void PicShow::showPicture(const QByteArray& fileContent) {
    QBuffer buffer;
    buffer.setData(fileContent);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMiB);
    source_ = reader.read(); // a null image when no reader can load it
    redraw();
    showMaximized();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void PicShow::redraw() {
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::black);
    if (!source_.isNull()) {
        const QSize screen = this->screen() ? this->screen()->size() : size();
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(previewPlacement(source_.size(), screen, size()), source_);
    }
    update();
}

void PicShow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void PicShow::mousePressEvent(QMouseEvent*) {
    close();
}

void PicShow::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 too: a frameless tool window may not get the window manager's.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close) ||
        (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier))
        close();
    else
        QWidget::keyPressEvent(event);
}

void PicShow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    redraw();
}
