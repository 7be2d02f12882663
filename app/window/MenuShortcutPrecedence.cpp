/*
 * Filters events for the whole application and holds back ShortcutOverride events when the pressed
 * keys belong to an enabled action.
 */
#include "app/window/MenuShortcutPrecedence.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

MenuShortcutPrecedence::MenuShortcutPrecedence(QWidget* window, QList<QAction*> actions)
    : QObject(window), window_(window) {
    for (QAction* action : actions)
        actions_.append(action);
    qApp->installEventFilter(this);
}

bool MenuShortcutPrecedence::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    // Returning true below keeps the event from the focused box, which could otherwise accept it
    // and take the keys as its own input.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QPointer<QAction>& action : actions_) {
        if (action && action->isEnabled() && action->shortcut() == pressed) {
            // Not accepted by anyone: the shortcut goes to the menu item.
            event->ignore();
            return true;
        }
    }
    return false;
}
