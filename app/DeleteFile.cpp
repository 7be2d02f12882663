#include "app/Workbench.h"

void Workbench::DeleteListedFile(const QString& path, const QString& name) {
    if (!platform_.removeFile(path))
        ui_.showMessage(QStringLiteral("Could not Delete ") + name +
                        QStringLiteral(", Change Admin Settings"));
    ListRefresh();
}
