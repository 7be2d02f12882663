#pragma once
// The listing: which files of which directory the workbench works on. It
// lists the current directory through the file-type filter, keeps that
// directory open for every later operation on its files, and replaces the
// listing by the hits of a search; each ends with a generation run.
#include "app/workbench/DirectorySnapshot.h"
#include "app/workbench/Generation.h"
#include "app/workbench/RenamedFiles.h"
#include "app/workbench/WorkbenchControls.h"
#include "app/workbench/WorkbenchUi.h"
#include "filelist/core/FileListModel.h"
#include "platform/Platform.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// The listing's limits: the program's, smaller in tests.
struct FileListingOptions {
    // At most this many files are listed (indices 0 to 1,000,000).
    std::int32_t maxRows = 1'000'001;
    std::size_t searchPieceSize = 1 << 20; // bytes a content search reads at a time
};

class FileListing {
public:
    FileListing(Platform& platform, FileListModel& list, WorkbenchControls& controls,
                WorkbenchUi& ui, Generation& generation, FileListingOptions options = {})
        : options_(options), platform_(platform), list_(list), controls_(controls), ui_(ui),
          generation_(generation) {}

    // Lists the current directory into the list, sets the numbering width and
    // generates new names when a file was listed. The directory listed stays
    // open as directory(): every operation on listed files goes there.
    void ListRefresh();
    const DirHandle& directory() const { return directory_; }
    // The entries of that directory the listing does not show.
    DirectorySnapshot& snapshot() { return snapshot_; }
    // The same after a renaming run: the files the run vouches for keep
    // their rows under their new names, unread; every other entry of the
    // directory is read as ListRefresh reads it.
    void listAfterRun(RenamedFiles renamed);
    // When the rows shown began to be read: a file whose status changed
    // since may show otherwise now.
    FileStamp listedAt() const { return listedAt_; }

    // The Search menu: the listed files whose names, or contents, hold the
    // text asked for become the new listing.
    enum class SearchScope { FileNames, FileContents };
    void Search(SearchScope scope);

    // The file-type box text as a filter: upper case, every "*." removed,
    // composed as the names it is compared with.
    void setTypeFilter(const QString& boxText);
    const QString& typeFilter() const { return TypeFilter; }

    // The highest row index of the current listing, -1 when nothing is
    // listed: the list's own count.
    std::int32_t LastIndex() const { return list_.lastIndex(); }

private:
    void list(RenamedFiles& renamed);

    QString TypeFilter = QStringLiteral("*");
    DirHandle directory_; // of the current listing
    DirectorySnapshot snapshot_;
    FileStamp listedAt_;
    // The list's rows version when this listing or its search last gave it
    // rows: while it stands, no row text was edited since.
    std::uint64_t rowsGiven_ = 0;
    const FileListingOptions options_;
    Platform& platform_;
    FileListModel& list_;
    WorkbenchControls& controls_;
    WorkbenchUi& ui_;
    Generation& generation_;
};

// Whether a name passes the filter: the filter occurs in the upper-cased,
// composed name from its second character on, or the filter is "*".
bool passesTypeFilter(const QString& name, const QString& typeFilter);
// The numbering width for the highest index of a listing; empty means unchanged.
QString zerosForLastIndex(std::int32_t lastIndex);
