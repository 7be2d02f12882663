#include "app/window/ControlFreeze.h"

#include <QWidget>

namespace {
bool enabledOf(const QObject* control) {
    return control->property("enabled").toBool();
}
} // namespace

ControlFreeze::ControlFreeze(QList<QObject*> controls, QWidget* focusHaven)
    : controls_(std::move(controls)), focusHaven_(focusHaven) {}

void ControlFreeze::freeze() {
    if (frozen_)
        return;
    frozen_ = true;
    // The window's own focus child: a window not yet active (a click that
    // is also the first to reach it) has one, though the application has
    // no focus widget yet, and would give it to the next box.
    QWidget* focus = focusHaven_ ? focusHaven_->window()->focusWidget() : nullptr;
    for (QObject* control : controls_) {
        afterwards_[control] = enabledOf(control);
        auto* widget = qobject_cast<QWidget*>(control);
        if (focus && widget && (focus == widget || widget->isAncestorOf(focus)) && focusHaven_) {
            focusHaven_->setFocus(Qt::OtherFocusReason);
            focus = nullptr;
        }
        control->setProperty("enabled", false);
    }
}

void ControlFreeze::thaw() {
    if (!frozen_)
        return;
    frozen_ = false;
    for (QObject* control : controls_)
        control->setProperty("enabled", afterwards_.value(control));
    afterwards_.clear();
}

void ControlFreeze::setEnabled(QObject* control, bool enabled) {
    if (frozen_ && afterwards_.contains(control))
        afterwards_[control] = enabled;
    else
        control->setProperty("enabled", enabled);
}
