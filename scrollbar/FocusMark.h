#pragma once
// A black one-pixel outline laid over a control while it has the focus. A
// child of its own, so the control's retained picture stays untouched.
#include <QWidget>

class FocusMark : public QWidget {
    Q_OBJECT
public:
    explicit FocusMark(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
