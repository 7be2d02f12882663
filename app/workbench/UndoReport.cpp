/*
 * Words the messages about an unfinished run and its undo. Each function sorts the record's rows
 * by the name slot their file was found in, where a slot without a value means the file was found
 * under none of its names, and then joins sentences for the classes that have files. Nothing here
 * touches the disk: the callers pass in the record and where its files are.
 */
#include "app/workbench/UndoReport.h"

#include "platform/FileName.h"

#include <QLocale>
#include <QStringList>

namespace {
// A message box holds only so many names; the journal keeps them all.
constexpr qsizetype kMostNamesShown = 20;

// Formats with the system locale's digit grouping, so large counts read as the user writes them.
QString count(std::size_t n) {
    return QLocale::system().toString(qulonglong(n));
}

// The sentence for one file, or the other with the count in place of %1.
QString said(std::size_t n, const char* one, const char* many) {
    // The wording for one file has no %1 and is used as it stands; 0 takes the plural form, as in
    // "0 files".
    return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(count(n));
}

// A file the run recorded that is found under none of its names.
bool replaced(const FileSlots& where, std::uint32_t row) {
    return !where[row].has_value();
}
} // namespace

QString unfinishedRunOffer(const RenameRecord& record, const FileSlots& where) {
    // Files still under their current names get no sentence of their own; they show as the gap
    // between the two numbers in "3 of 10 files".
    const std::size_t parked = countAt(where, NameSlot::Temporary);
    std::size_t gone = 0;
    for (std::uint32_t row = 0; row < record.size(); ++row)
        gone += replaced(where, row);
    QString text = QStringLiteral("A renaming run in this directory did not finish: %1 of %2 "
                                  "files carry their new names")
                       .arg(count(countAt(where, NameSlot::New)), count(record.size()));
    if (parked > 0)
        text += said(parked, ", 1 file waits under a temporary name",
                     ", %1 files wait under temporary names");
    if (gone > 0)
        text += said(gone,
                     ", and 1 file is no longer there (replaced or removed since) and stays as "
                     "it is",
                     ", and %1 files are no longer there (replaced or removed since) and stay as "
                     "they are");
    return text + QStringLiteral(". Undo Renaming gives the run's files their former names "
                                 "again where those names are free.");
}

QString undoReport(const RenameRecord& record, const FileSlots& before, const FileSlots& after,
                   bool alwaysSay) {
    std::size_t restored = 0, gone = 0, blocked = 0;
    QStringList parked;
    for (std::uint32_t row = 0; row < record.size(); ++row) {
        // Judged by where the file was before the undo, and first, so a file that was already gone
        // then is not counted as blocked or restored.
        if (replaced(before, row)) {
            ++gone;
        } else if (after[row] == NameSlot::Current) {
            // A file that already had its former name before the undo, because the run never
            // reached it, adds 0 here: of 10 rows with 4 renamed and all now back, the report says
            // 4.
            restored += before[row] != NameSlot::Current;
        } else if (after[row] == NameSlot::Temporary) {
            // Both names are given, as the temporary one alone would not tell the user which file
            // it is.
            parked << decodeFileName(record.name(row, NameSlot::Temporary)) +
                          QStringLiteral(" (was ") +
                          decodeFileName(record.name(row, NameSlot::Current)) + QStringLiteral(")");
        } else {
            ++blocked;
        }
    }
    if (!alwaysSay && parked.isEmpty())
        return {};
    // Stands even when nothing was restored, so a report that is shown always opens with what the
    // undo achieved.
    QString text = said(restored, "Undo Renaming gave 1 file its former name again.",
                        "Undo Renaming gave %1 files their former names again.");
    if (blocked > 0)
        text += said(blocked, " 1 file keeps its new name: another file holds its former name.",
                     " %1 files keep their new names: other files hold their former names.");
    if (gone > 0)
        text += said(gone,
                     " 1 file of the run was left alone: another file has taken its place "
                     "since, or it was removed.",
                     " %1 files of the run were left alone: other files have taken their "
                     "places since, or they were removed.");
    if (!parked.isEmpty()) {
        // Taken before the list is cut, so the sentence gives the full count: with 25 parked files
        // it says 25, names 20 and ends with "and 5 more".
        const std::size_t total = std::size_t(parked.size());
        if (parked.size() > kMostNamesShown)
            parked.resize(kMostNamesShown);
        // The names are appended after the count has been filled in, so a file name that itself
        // contains "%1" is left as it is.
        text += said(total,
                     " 1 file stays under a temporary name, as the name it should have is "
                     "taken: ",
                     " %1 files stay under temporary names, as the names they should have are "
                     "taken: ") +
                parked.join(QStringLiteral(", "));
        if (total > std::size_t(parked.size()))
            text += QStringLiteral(" and %1 more").arg(count(total - std::size_t(parked.size())));
        text += QStringLiteral(".");
    }
    return text;
}

// Each file is shown with the name it has in the record and the one the run meant for it, since
// either may be what the user finds in the directory. The loop stops at the same limit as the undo
// report, and the remainder is given as a number: 23 rows give 20 names "and 3 more".
QString ambiguousRunReport(const RenameRecord& record, const std::vector<std::uint32_t>& rows) {
    QStringList names;
    for (std::size_t i = 0; i < rows.size() && i < std::size_t(kMostNamesShown); ++i)
        names << decodeFileName(record.name(rows[i], NameSlot::Current)) +
                     QStringLiteral(" (to be ") +
                     decodeFileName(record.name(rows[i], NameSlot::New)) + QStringLiteral(")");
    QString text =
        QStringLiteral("A renaming run in this directory did not finish. This volume numbers its "
                       "files anew when it is mounted, so they are known only by name, size "
                       "and date, and ") +
        said(rows.size(), "1 file of the run could not be told from another: ",
             "%1 files of the run could not be told from one another: ") +
        names.join(QStringLiteral(", "));
    if (rows.size() > std::size_t(names.size()))
        text += QStringLiteral(" and %1 more").arg(count(rows.size() - std::size_t(names.size())));
    return text + QStringLiteral(". So nothing was undone.");
}
