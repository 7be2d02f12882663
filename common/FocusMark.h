#pragma once
// A one-pixel outline laid over a control while it has the focus, black
// unless told otherwise. A child of its own, so the control's retained
// picture stays untouched.
#include <QColor>
#include <QWidget>

class FocusMark : public QWidget {
    Q_OBJECT
public:
    explicit FocusMark(QWidget* parent, QColor colour = Qt::black);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};
