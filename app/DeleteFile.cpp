#include "app/Workbench.h"

void Workbench::DeleteListedFile(const DirHandle& dir, const QString& name) {
    if (name.isEmpty()) // a row without a name is no file of the directory
        return;
    if (!platform_.removeFile(dir, name))
        ui_.showMessage(QStringLiteral("Could not Delete ") + name +
                        QStringLiteral(", Change Admin Settings"));
    ListRefresh();
}
