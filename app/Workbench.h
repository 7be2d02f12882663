#pragma once
// The renaming workbench's shared state and procedures, free of widgets: the
// listing of the current directory, generation of new names, the renaming
// run and its undo, the batch command line and the search.
#include "app/EventPacer.h"
#include "app/Generation.h"
#include "app/WorkbenchControls.h"
#include "app/WorkbenchUi.h"
#include "filelist/FileListModel.h"
#include "filelist/TextColumn.h"
#include "platform/Platform.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class Workbench {
public:
    // At most this many files are listed (indices 0 to 1,000,000).
    static constexpr std::int32_t kMaxRows = 1'000'001;

    Workbench(Platform& platform, FileListModel& list, WorkbenchControls& controls,
              WorkbenchUi& ui);

    // Lists the current directory into the list, sets the numbering width and
    // generates new names when a file was listed. The directory listed stays
    // open as directory(): every operation on listed files goes there.
    void ListRefresh();
    const DirHandle& directory() const { return directory_; }
    // Generation of the new names (see Generation).
    void Generate() { generation_.Generate(); }
    void patternChosen() { generation_.patternChosen(); }
    void replaceClicked() { generation_.replaceClicked(); }
    Generation& generation() { return generation_; }
    // Renames every listed file in display order, then lists again.
    void StartRenaming();
    // Renames back what the last run renamed, then lists again.
    void UndoRenaming();
    // The two halves of those before the closing listing.
    void RenameFiles();
    void RestoreNames();

    // "Execute": runs the batch command template once per listed file, in
    // display order, or once when it holds no placeholder; stops at the first
    // error with its message.
    void Execute();
    // "CMD": opens the desktop's terminal in the current directory.
    void OpenCommandInterpreter();
    // The Search menu: the listed files whose names, or contents, hold the
    // text asked for become the new listing.
    enum class SearchScope { FileNames, FileContents };
    void Search(SearchScope scope);
    std::size_t searchPieceSize = 1 << 20; // bytes read at a time; a seam for tests

    // Deletes the file name of the directory dir at once (no question), then
    // lists again.
    void DeleteListedFile(const DirHandle& dir, const QString& name);

    // The file-type box text as a filter: upper case, every "*." removed.
    void setTypeFilter(const QString& boxText);
    const QString& typeFilter() const { return TypeFilter; }

    // The highest row index of the current listing, -1 when nothing is
    // listed: the list's own count, set by the listing and the search.
    std::int32_t LastIndex() const { return list_.lastIndex(); }
    std::int32_t maxRows = kMaxRows;                          // a seam for tests of the cap
    EventPacer::Clock clock = std::chrono::steady_clock::now; // paces the run's progress

    // The last run's attribute value (-1 leaves attributes alone) and record.
    int AttrValue = -1;
    TextColumn UndoSource;
    TextColumn UndoDest;

private:
    void treatFile(const DirHandle& dir, std::size_t index, const QString& src, const QString& dst,
                   const QString& date1, const QString& date2);
    void reportRenameError(const PlatformError& error, const QString& target);
    bool skipsSilently(const DirHandle& dir, const PlatformError& error, const QString& src,
                       const QString& dst) const;

    QString TypeFilter = QStringLiteral("*");
    DirHandle directory_;     // of the current listing
    DirHandle undoDirectory_; // of the last run, where its undo goes
    // Which undo entries the run really renamed: only those are undone.
    std::vector<bool> renamed_;
    Platform& platform_;
    FileListModel& list_;
    WorkbenchControls& controls_;
    WorkbenchUi& ui_;
    Generation generation_;
};

// Whether a name passes the filter: the filter occurs in the upper-cased name
// from its second character on, or the filter is "*".
bool passesTypeFilter(const QString& name, const QString& typeFilter);
// The numbering width for the highest index of a listing; empty means unchanged.
QString zerosForLastIndex(std::int32_t lastIndex);
