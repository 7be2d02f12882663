#pragma once
// Discards the typed characters that a predicate refuses, before the box
// sees them; keys without text (arrows, Tab, Enter) pass.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

class KeyFilter : public QObject {
public:
    using Accepts = std::function<bool(QChar)>;
    // Also given the box's text before the place the key goes to.
    using AcceptsAt = std::function<bool(const QString& before, QChar key)>;
    // Installs itself on target (a line edit, or an editable combo box) and
    // lives as long as it.
    static void install(QWidget* target, Accepts accepts);
    static void install(QWidget* target, AcceptsAt accepts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* parent, AcceptsAt accepts);
    AcceptsAt accepts_;
};
