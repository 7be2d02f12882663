#pragma once
// What saving and printing need of the user interface. The list widget or
// the main window implements it with a message box; tests with a recorder.
#include <QString>

class ExportUi {
public:
    virtual ~ExportUi() = default;
    // A message box with an OK button and the program's title; waits.
    virtual void showMessage(const QString& text) = 0;
    // Back to the default arrow, whatever busy pointers are shown.
    virtual void resetPointer() = 0;
};
