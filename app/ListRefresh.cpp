#include "app/Workbench.h"
#include "filelist/RowText.h"
#include "filetimes/DateText.h"
#include "filetimes/DateTimeValue.h"
#include "platform/FileAttributes.h"

#include <QLocale>

namespace {

// Builds the row texts of one listing; the caches make a million rows cheap.
class RowBuilder {
public:
    RowBuilder() : dates_(systemDateText()), locale_(QLocale::system()) {}

    // Empty when a part of the row cannot be formed.
    QString rowText(const DirEntry& entry) {
        if (!entry.creation || !entry.modified || !entry.size)
            return {};
        QString row;
        row.reserve(64 + entry.name.size());
        row.append(dates_.general(times_.toLocalValue(entry.creation->seconds)));
        row.append(kRowFieldSeparator);
        row.append(dates_.general(times_.toLocalValue(entry.modified->seconds)));
        row.append(kRowFieldSeparator);
        row.append(entry.name.contains(kRowFieldSeparator) ? escapeRowField(entry.name)
                                                           : entry.name);
        row.append(kRowFieldSeparator).append(kRowFieldSeparator);
        row.append(locale_.toString(qlonglong(*entry.size)));
        return row;
    }

private:
    DateTextFormat& dates_;
    LocalTimeConverter times_;
    QLocale locale_;
};

} // namespace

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
