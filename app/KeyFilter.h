#pragma once
// Discards the typed characters that a predicate refuses, before the box
// sees them; keys without text (arrows, Tab, Enter) pass.
#include <QObject>
#include <functional>

class QWidget;

class KeyFilter : public QObject {
public:
    using Accepts = std::function<bool(QChar)>;
    // Installs itself on target and lives as long as it.
    static void install(QWidget* target, Accepts accepts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* parent, Accepts accepts);
    Accepts accepts_;
};
