#pragma once
// Turns a file error number (FileError.h) into the message the user sees.
#include <QString>
#include <QtGlobal>

class MessageUi;

QString diskErrorMessage(qint16 DiskE);

// Resets the mouse pointer and shows the message. The failed save has closed
// its files already: they are scoped to the writing step.
void DiskErrors(qint16 DiskE, MessageUi& ui);
