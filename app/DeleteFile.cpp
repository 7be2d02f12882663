#include "app/Workbench.h"

void Workbench::DeleteListedFile(const QString& name) {
    if (!platform_.removeFile(name))
        ui_.showMessage(QStringLiteral("Could not Delete ") + name +
                        QStringLiteral(", Change Admin Settings"));
    ListRefresh();
}
