#include "app/FileListing.h"

#include "app/RowBuilder.h"
#include "app/RowsOnWorkers.h"
#include "app/StreamingFind.h"
#include "common/ComposedText.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"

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
    if (const auto times = platform.fileTimes(dir, name)) {
        entry.creation = times->creation;
        entry.modified = times->modified;
    }
    if (const auto length = platform.fileLength(dir, name))
        entry.size = *length;
    if (const auto attributes = platform.attributes(dir, name))
        entry.attributes = *attributes;
    entry.regular = platform.isRegularFile(dir, name);
    return entry;
}

} // namespace

void FileListing::ListRefresh() {
    {
        BusyPointer busy(ui_);
        // The old rows go first: kept while the new ones are read, a million
        // of each would double the memory at its peak. Nothing is drawn
        // before the new rows are in.
        list_.takeRows(RowWriter());
        std::int32_t last = -1;
        RowsOnWorkers rows(std::min(listingThreads(), kMostRowThreads));
        auto opened = platform_.openDirectory(platform_.currentDirectory());
        // A directory that cannot be opened lists as empty.
        directory_ = opened ? std::move(opened).value() : DirHandle();
        snapshot_.start(directory_.fd());
        const Status read = platform_.enumerate(directory_, [&](const DirEntry& entry) {
            // An entry whose attributes cannot be read counts as a file.
            // Pipes, sockets and devices are no files to rename, like
            // directories.
            if ((entry.attributes && (*entry.attributes & FileAttribute::Directory)) ||
                entry.special || !passesTypeFilter(entry.name, TypeFilter)) {
                snapshot_.addUnlisted(entry.name);
                return true;
            }
            ++last;
            rows.add(entry);
            if (last + 1 < maxRows)
                return true;
            snapshot_.setIncomplete();
            return false;
        });
        if (!read)
            snapshot_.setIncomplete();
        if (const QString zeros = zerosForLastIndex(last); !zeros.isEmpty())
            controls_.setZeros(zeros);
        // No rows at all: the list shows one empty row and lists nothing.
        list_.takeRows(rows.finish());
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
            hit = !name.isEmpty() && fileHolds(platform_, dir, name, needle, searchPieceSize);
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
