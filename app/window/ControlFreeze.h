#pragma once
// Disables a window's controls and menu items while a file operation runs,
// then gives each the state it should have afterwards: a change asked for
// meanwhile (the run enabling Undo Renaming, say) is kept until the end.
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class QWidget;

class ControlFreeze {
public:
    // controls are widgets or actions; focusHaven takes the focus from a
    // control being disabled, so the next keys do not land in another box.
    ControlFreeze(QList<QObject*> controls, QWidget* focusHaven);

    void freeze();
    void thaw();
    bool frozen() const { return frozen_; }
    // Enables or disables one control now, or at the thaw while frozen.
    void setEnabled(QObject* control, bool enabled);

private:
    QList<QObject*> controls_;
    QPointer<QWidget> focusHaven_;
    bool frozen_ = false;
    QMap<QObject*, bool> afterwards_;
};
