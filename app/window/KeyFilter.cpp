/*
 * Vets typed text before a box receives it. install() makes the filter a child of its box, and
 * eventFilter() asks the predicate about the text, swallowing the key press on a refusal.
 */
#include "app/window/KeyFilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The text a typed key lands after: a selection is replaced by it.
QString textBefore(QObject* watched) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
    if (auto* box = qobject_cast<QComboBox*>(watched))
        edit = box->lineEdit();
    // A combo box that is not editable has no line edit; its text counts as empty.
    if (!edit)
        return {};
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    return edit->text().left(at);
}
} // namespace

KeyFilter::KeyFilter(QObject* parent, AcceptsAt accepts)
    : QObject(parent), accepts_(std::move(accepts)) {}

void KeyFilter::install(QWidget* target, Accepts accepts) {
    install(target, AcceptsAt([accepts = std::move(accepts)](const QString&, QChar key) {
                return accepts(key);
            }));
}

void KeyFilter::install(QWidget* target, AcceptsAt accepts) {
    target->installEventFilter(new KeyFilter(target, std::move(accepts)));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Backspace and Enter carry control characters as text, so they pass unasked.
        if (!text.isEmpty() && text[0].isPrint()) {
            QString before = textBefore(watched);
            for (const QChar c : text) {
                // With "12" arriving after "a", the predicate sees "a" and 1, then "a1" and 2; one
                // refusal drops both characters.
                if (!accepts_(before, c))
                    return true;
                before.append(c);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
