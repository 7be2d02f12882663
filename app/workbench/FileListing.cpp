#include "app/workbench/FileListing.h"

#include "app/workbench/NameIndex.h"
#include "app/workbench/RowBuilder.h"
#include "app/workbench/RowsOnWorkers.h"
#include "app/workbench/StreamingFind.h"
#include "common/ComposedText.h"
#include "platform/FileAttributes.h"
#include "platform/FileIdentity.h"
#include "platform/FileName.h"
#include "platform/ListingThreads.h"

#include <optional>

namespace {

// A few threads: row texts cost far less than reading the entries, which has
// workers of its own (2, 4 and 8 measured alike at a million files).
constexpr unsigned kMostRowThreads = 4;

const QString kSearchTitle = QStringLiteral("Search");
const QString kNamesPrompt = QStringLiteral("Search current filename list for :");
const QString kContentsPrompt =
    QStringLiteral("Search inside all files in the current file list for :\n\n"
                   "This will open each and every file in the current directory and search for "
                   "the selected character string. Files with the search string will be "
                   "displayed when search is finished. (Upper and lower case charaters are "
                   "different)");

// Reads piece by piece, so a file larger than memory is searched too; a
// file that cannot be opened or read is no hit.
bool fileHolds(const Platform& platform, const DirHandle& dir, const QString& name,
               const QByteArray& needle, std::size_t pieceSize) {
    StreamingFind find(needle);
    (void)platform.readInPieces(dir, name, pieceSize,
                                [&](QByteArrayView piece) { return !find.feed(piece); });
    return find.found();
}

// What the listing knows of a file, read again for its row in the hits.
DirEntry entryOf(const Platform& platform, const DirHandle& dir, const QString& name) {
    DirEntry entry;
    entry.name = name;
    const FileName bytes = FileName::fromText(name);
    if (const auto times = platform.fileTimes(dir, bytes)) {
        entry.creation = times->creation;
        entry.modified = times->modified;
    }
    if (const auto length = platform.fileLength(dir, name))
        entry.size = *length;
    if (const auto attributes = platform.attributes(dir, bytes))
        entry.attributes = *attributes;
    entry.regular = platform.isRegularFile(dir, name);
    return entry;
}

} // namespace

void FileListing::ListRefresh() {
    RenamedFiles none;
    list(none);
}

void FileListing::listAfterRun(RenamedFiles renamed) {
    list(renamed);
}

// The files of renamed keep their rows only in the directory renamed in,
// while the list still holds the rows the run took them from, and unless
// changed since; a row whose texts could not be formed is read again.
void FileListing::list(RenamedFiles& renamed) {
    {
        BusyPointer busy(ui_);
        const FileStamp started = changeClockNow();
        const QString path = platform_.currentDirectory();
        controls_.showListedDirectory(path);
        auto opened = platform_.openDirectory(path);
        const DirHandle directory = opened ? std::move(opened).value() : DirHandle();
        std::vector<std::uint32_t> kept;
        if (!directory.isCurrentDirectory() &&
            renamed.directory == DirectoryIdentity{std::uint64_t(directory.device()),
                                                   std::uint64_t(directory.inode())} &&
            renamed.rowsVersion == list_.rowsVersion() && rowsGiven_ == list_.rowsVersion()) {
            renamed.changes.collect();
            for (std::uint32_t i = 0; i < renamed.rows.size(); ++i) {
                if (!list_.cellUtf8(FileListModel::Date1Column, renamed.rows[i]).isEmpty() &&
                    !renamed.changes.changed(
                        list_.cellUtf8(FileListModel::DesColumn, renamed.rows[i])))
                    kept.push_back(i);
            }
        }
        const auto nameOf = [&](std::size_t i) {
            return list_.cellUtf8(FileListModel::DesColumn, renamed.rows[i]);
        };
        NameIndex<decltype(nameOf)> known(kept.size(), nameOf);
        for (const std::uint32_t i : kept)
            known.insert(i);
        const bool keeps = !kept.empty();
        kept = {};
        // The old rows go first (only their current names, where some are
        // kept: the new ones name the kept files): kept while the new ones
        // are read, a million of each would double the memory at its peak.
        // Nothing is drawn before the new rows are in.
        if (!keeps)
            list_.takeRows(RowWriter());
        else
            list_.dropNames();
        // A directory that cannot be opened lists as empty.
        directory_ = directory;
        snapshot_.start(directory_.fd());
        std::int32_t last = -1;
        RowsAfterRenaming rows;
        std::size_t keptRows = 0;
        RowsOnWorkers fresh(std::min(listingThreads(), kMostRowThreads));
        const Status read = platform_.enumerate(
            directory_,
            [&](const DirEntry& entry) {
                // An entry whose attributes cannot be read counts as a file.
                // Pipes, sockets and devices are no files to rename, like
                // directories.
                if ((entry.attributes && (*entry.attributes & FileAttribute::Directory)) ||
                    entry.special || !passesTypeFilter(entry.name, TypeFilter)) {
                    snapshot_.addUnlisted(entry.name);
                    return true;
                }
                // Full: this file is the first left out. Stopping only here
                // keeps a directory of exactly the most files whole.
                if (last + 1 == options_.maxRows) {
                    snapshot_.setIncomplete();
                    return false;
                }
                ++last;
                if (entry.known) {
                    rows.from.push_back(renamed.rows[*entry.known]);
                    ++keptRows;
                } else {
                    rows.from.push_back(-1);
                    fresh.add(entry);
                }
                return true;
            },
            [&](QByteArrayView name) {
                return keeps ? known.find(name) : std::optional<std::uint32_t>();
            });
        if (!read)
            snapshot_.setIncomplete();
        if (const QString zeros = zerosForLastIndex(last); !zeros.isEmpty())
            controls_.setZeros(zeros);
        // Kept rows hold what was read at the listing they came from.
        if (keptRows == 0)
            listedAt_ = started;
        // No rows at all: the list shows one empty row and lists nothing.
        if (!keeps) {
            list_.takeRows(fresh.finish());
        } else {
            rows.fresh = fresh.finish();
            list_.takeRows(std::move(rows));
        }
        rowsGiven_ = list_.rowsVersion();
        // What the run vouched for is spent: not kept through the generation.
        renamed = RenamedFiles();
        generation_.rowsReplaced(directory_);
    }
    if (LastIndex() >= 0)
        generation_.Generate();
}

void FileListing::Search(SearchScope scope) {
    const bool contents = scope == SearchScope::FileContents;
    const QString caption = controls_.windowCaption();
    const QString text = ui_.askText(contents ? kContentsPrompt : kNamesPrompt, kSearchTitle);
    if (contents && text.isEmpty())
        return;
    std::optional<BusyPointer> busy;
    if (contents)
        busy.emplace(ui_);
    const QByteArray needle = text.toUtf8();
    const QString composed = composedText(text);
    RowBuilder builder;
    RowWriter hits;
    std::vector<QString> missed; // no longer listed once the hits are
    const std::int32_t last = LastIndex();
    const DirHandle dir = directory_;
    for (std::int32_t i = 0; i <= last; ++i) {
        const QString name = list_.SourceName(i).value_or(QString());
        bool hit = false;
        if (contents) {
            ui_.letEventsRun();
            controls_.setWindowCaption(QStringLiteral("Searching File ") + displayFileName(name));
            hit = !name.isEmpty() &&
                  fileHolds(platform_, dir, name, needle, options_.searchPieceSize);
        } else {
            hit = composedText(name).contains(composed);
        }
        if (hit)
            builder.addRow(hits, entryOf(platform_, dir, name));
        else if (!name.isEmpty())
            missed.push_back(name);
    }
    if (hits.size() == 0) {
        ui_.showMessage(QStringLiteral("No files found..."));
    } else {
        list_.takeRows(std::move(hits));
        rowsGiven_ = list_.rowsVersion();
        generation_.rowsReplaced(dir);
        for (const QString& name : missed)
            snapshot_.addUnlisted(name);
        generation_.Generate();
    }
    controls_.setWindowCaption(caption);
}

void FileListing::setTypeFilter(const QString& boxText) {
    TypeFilter = composedText(boxText.toUpper().remove(QStringLiteral("*.")));
}

bool passesTypeFilter(const QString& name, const QString& typeFilter) {
    if (typeFilter == QStringLiteral("*"))
        return true;
    return composedText(name.toUpper()).indexOf(typeFilter) >= 1;
}

QString zerosForLastIndex(std::int32_t lastIndex) {
    if (lastIndex < 10)
        return QStringLiteral("0");
    if (lastIndex < 100)
        return QStringLiteral("00");
    if (lastIndex < 1'000)
        return QStringLiteral("000");
    if (lastIndex < 10'000)
        return QStringLiteral("0000");
    if (lastIndex < 100'000)
        return QStringLiteral("000000");
    if (lastIndex < 1'000'000)
        return QStringLiteral("0000000");
    return {};
}
