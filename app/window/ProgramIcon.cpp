/*
 * Gathers three sizes of one built-in picture into a single icon.
 */
#include "app/window/ProgramIcon.h"

QIcon programIcon() {
    QIcon icon;
    for (const char* size : {"48", "128", "256"})
        icon.addFile(QStringLiteral(":/icons/%1/" VELLICOR_APP_ID ".png").arg(QLatin1String(size)));
    return icon;
}
