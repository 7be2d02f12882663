#pragma once
// Saving's and printing's messages as message boxes over a window.
#include "common/MessageUi.h"

class QWidget;

class MessageBoxUi final : public MessageUi {
public:
    explicit MessageBoxUi(QWidget* owner) : owner_(owner) {}
    void showMessage(const QString& text) override;
    void resetPointer() override;

private:
    QWidget* owner_;
};

// The screen's twips (1/1440 inch) per pixel where the widget is shown.
double screenTwipsPerPixel(const QWidget& widget);
