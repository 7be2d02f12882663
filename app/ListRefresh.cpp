#include "app/RowBuilder.h"
#include "app/Workbench.h"
#include "platform/FileAttributes.h"

void Workbench::ListRefresh() {
    RowTexts rows;
    {
        BusyPointer busy(ui_);
        const QString directory = platform_.currentDirectory();
        LastIndex = -1;
        RowBuilder builder;
        (void)platform_.enumerate(directory, [&](const DirEntry& entry) {
            // An entry whose attributes cannot be read counts as a file.
            if (entry.attributes && (*entry.attributes & FileAttribute::Directory))
                return true;
            if (!passesTypeFilter(entry.name, TypeFilter))
                return true;
            ++LastIndex;
            rows.append(builder.rowText(entry));
            return LastIndex + 1 < maxRows;
        });
        if (const QString zeros = zerosForLastIndex(LastIndex); !zeros.isEmpty())
            controls_.setZeros(zeros);
        if (LastIndex >= 0)
            list_.AddArray(rows);
    }
    if (LastIndex == -1) {
        RowTexts empty;
        empty.append(QStringView());
        list_.AddArray(empty);
        return;
    }
    Generate();
}
