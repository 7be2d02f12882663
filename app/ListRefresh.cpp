#include "app/RowBuilder.h"
#include "app/Workbench.h"
#include "platform/FileAttributes.h"

void Workbench::ListRefresh() {
    {
        BusyPointer busy(ui_);
        std::int32_t last = -1;
        RowBuilder builder;
        RowWriter rows;
        auto opened = platform_.openDirectory(platform_.currentDirectory());
        // A directory that cannot be opened lists as empty.
        directory_ = opened ? std::move(opened).value() : DirHandle();
        (void)platform_.enumerate(directory_, [&](const DirEntry& entry) {
            // An entry whose attributes cannot be read counts as a file.
            if (entry.attributes && (*entry.attributes & FileAttribute::Directory))
                return true;
            if (!passesTypeFilter(entry.name, TypeFilter))
                return true;
            ++last;
            builder.addRow(rows, entry);
            return last + 1 < maxRows;
        });
        if (const QString zeros = zerosForLastIndex(last); !zeros.isEmpty())
            controls_.setZeros(zeros);
        // No rows at all: the list shows one empty row and lists nothing.
        list_.takeRows(std::move(rows));
    }
    if (LastIndex() >= 0)
        Generate();
}
