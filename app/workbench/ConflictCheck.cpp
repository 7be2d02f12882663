/*
 * Finds the new names that clash, marks their rows and sets the note with their number. The
 * snapshot is prepared first, because the search asks it about names the directory already holds.
 * Conflicts speak of display positions while cells and marks go by row, so rowAt translates
 * between them throughout.
 */
#include "app/workbench/ConflictCheck.h"

#include "app/workbench/NameConflicts.h"
#include "platform/AheadReader.h"
#include "platform/ListingThreads.h"

#include <QLocale>
#include <algorithm>

void ConflictCheck::check(const DirHandle& directory, DirectorySnapshot& snapshot) {
    // An empty list must give 0 names; the clamp below keeps a negative count from turning into a
    // huge unsigned one.
    const std::int32_t listed = list_.lastIndex() + 1;
    const NameStyle style = volumeNameStyle(directory.fd());
    snapshot.prepare(directory.fd(), style);
    const NamesToCheck names{
        std::size_t(std::max(listed, 0)),
        [&](std::size_t i) {
            return list_.cellUtf8(FileListModel::SourceColumn, list_.rowAt(std::int32_t(i)));
        },
        [&](std::size_t i) {
            return list_.cellUtf8(FileListModel::DesColumn, list_.rowAt(std::int32_t(i)));
        }};
    const std::vector<NameConflict> conflicts =
        findNameConflicts(names, style, [&](QByteArrayView name) { return snapshot.holds(name); });

    // Where a million rows share ten numbers, nearly every row has its
    // reason: they are written on the listing threads and taken in order.
    constexpr std::size_t kReasonsWorthThreads = 2048;
    // With fewer than 2048 conflicts no threads are asked for. The function may run on other
    // threads, so it only reads the list and the conflicts.
    AheadReader<QByteArray> reasons(
        conflicts.size(), conflicts.size() < kReasonsWorthThreads ? 0 : listingThreads(),
        [&](std::size_t k, QByteArray& reason) {
            const NameConflict& conflict = conflicts[k];
            const std::int32_t row = list_.rowAt(std::int32_t(conflict.position));
            const std::int32_t otherRow = list_.rowAt(std::int32_t(conflict.other));
            reason = conflictReason(conflict, otherRow + 1, style,
                                    list_.cellUtf8(FileListModel::DesColumn, row))
                         .toUtf8();
        });
    RowMarks marks(std::size_t(list_.rowCount()));
    // One next() per conflict, in the order of conflicts: skipping one would put every later
    // reason on the wrong row.
    for (const NameConflict& conflict : conflicts)
        marks.mark(list_.rowAt(std::int32_t(conflict.position)), reasons.next());
    list_.setMarks(std::move(marks));
    const QLocale locale = QLocale::system();
    // An empty note replaces the one from an earlier check once no conflicts remain.
    controls_.setNameConflictNote(conflicts.empty()
                                      ? QString()
                                      : QStringLiteral("%1 of %2 new names cannot be given")
                                            .arg(locale.toString(qulonglong(conflicts.size())),
                                                 locale.toString(qulonglong(listed))));
}
