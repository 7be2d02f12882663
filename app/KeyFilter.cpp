#include "KeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

KeyFilter::KeyFilter(QObject* parent, Accepts accepts)
    : QObject(parent), accepts_(std::move(accepts)) {}

void KeyFilter::install(QWidget* target, Accepts accepts) {
    target->installEventFilter(new KeyFilter(target, std::move(accepts)));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text[0].isPrint()) {
            for (const QChar c : text) {
                if (!accepts_(c))
                    return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
