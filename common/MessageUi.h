#pragma once
// The messages every procedure below the window may show: the workbench and
// the listing writers alike. The window implements it with a message box;
// tests with a recorder.
#include <QString>

class MessageUi {
public:
    virtual ~MessageUi() = default;
    // A message box with an OK button and the program's title; waits.
    virtual void showMessage(const QString& text) = 0;
    // Back to the default arrow, whatever busy pointers are shown.
    virtual void resetPointer() = 0;
};
