#pragma once
// Gives menu shortcuts precedence over the keys a text box takes for itself,
// as the menu promises: Ctrl+Z in a box is Undo Renaming while that item is
// enabled, not the box's own text undo. Only for the actions it is given.
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

class MenuShortcutPrecedence : public QObject {
public:
    // Watches every widget of window's window; lives as long as window.
    MenuShortcutPrecedence(QWidget* window, QList<QAction*> actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QList<QPointer<QAction>> actions_;
};
