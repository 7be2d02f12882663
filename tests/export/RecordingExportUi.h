#pragma once
// Records what saving and printing show the user, in order.
#include "export/ExportUi.h"

#include <QStringList>

class RecordingExportUi : public ExportUi {
public:
    void showMessage(const QString& text) override { events << text; }
    void resetPointer() override { events << QStringLiteral("<pointer reset>"); }

    QStringList events;
};
