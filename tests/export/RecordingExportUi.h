#pragma once
// Records what saving and printing show the user, in order.
#include "common/MessageUi.h"

#include <QStringList>

class RecordingExportUi : public MessageUi {
public:
    void showMessage(const QString& text) override { events << text; }
    void resetPointer() override { events << QStringLiteral("<pointer reset>"); }

    QStringList events;
};
