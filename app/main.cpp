// Vellicor: the batch renamer's main window on the current directory.
#include "app/Marquent.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
bool hasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs("vellicor: no graphical display is available (DISPLAY is not set).\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellicor"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    Marquent window(systemPlatform());
    window.show();
    return app.exec();
}
