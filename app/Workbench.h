#pragma once
// The renaming workbench's shared state and procedures, free of widgets: the
// listing of the current directory and, in later steps, generation,
// renaming, undo, the batch command and search.
#include "app/WorkbenchUi.h"
#include "filelist/FileListModel.h"
#include "platform/Platform.h"

#include <QString>
#include <cstdint>
#include <functional>

class Workbench {
public:
    // At most this many files are listed (indices 0 to 1,000,000).
    static constexpr std::int32_t kMaxRows = 1'000'001;

    Workbench(Platform& platform, FileListModel& list, WorkbenchUi& ui);

    // Lists the current directory into the list, sets the numbering width and
    // runs generation when a file was listed.
    void ListRefresh();

    // The file-type box text as a filter: upper case, every "*." removed.
    void setTypeFilter(const QString& boxText);
    const QString& typeFilter() const { return TypeFilter; }

    std::int32_t LastIndex = -1;
    QString Zeros = QStringLiteral("00000"); // the numbering box's text
    std::function<void()> generate;          // generation over the new listing
    std::int32_t maxRows = kMaxRows;         // a seam for tests of the cap

    Platform& platform() { return platform_; }
    FileListModel& list() { return list_; }
    WorkbenchUi& ui() { return ui_; }

private:
    QString TypeFilter = QStringLiteral("*");
    Platform& platform_;
    FileListModel& list_;
    WorkbenchUi& ui_;
};

// Whether a name passes the filter: the filter occurs in the upper-cased name
// from its second character on, or the filter is "*".
bool passesTypeFilter(const QString& name, const QString& typeFilter);
// The numbering width for the highest index of a listing; empty means unchanged.
QString zerosForLastIndex(std::int32_t lastIndex);
