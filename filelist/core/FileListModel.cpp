/*
 * Holds the listing as columns of text indexed by row, with a separate display order that maps
 * positions to rows, so sorting moves no text. Listings from AddArray and from a renaming both end
 * in takeRows(RowWriter&&), which replaces the per-row state together and signals last, when
 * observers can read a complete list. Edits check their index first, and rowsVersion_ moves on
 * when rows or their own dates change, but not for new names. Header dates are held once per
 * column and laid over the rows that take them when a cell is read.
 */
#include "filelist/core/FileListModel.h"

#include <numeric>

FileListModel::FileListModel(QObject* parent) : QObject(parent) {
    // A new control holds two empty rows' worth of storage and shows one.
    resetRows(2);
}

void FileListModel::resetRows(std::size_t rows) {
    for (TextColumn& c : texts_)
        c.reset(rows);
    order_.resize(rows);
    std::iota(order_.begin(), order_.end(), 0);
    selected_.assign(rows, 0);
    takesHeaderDates_.assign(rows, 0);
    marks_ = RowMarks(rows);
}

// Takes Date1Column to ExtraColumn only. NoColumn has no stored texts and would index before the
// array, so callers handle it first.
TextColumn& FileListModel::column(int index) {
    return texts_[std::size_t(index - 1)];
}
const TextColumn& FileListModel::column(int index) const {
    return texts_[std::size_t(index - 1)];
}

void FileListModel::takeRows(RowWriter&& rows) {
    ++rowsVersion_;
    // Counted before the filler row is added: an empty listing has listed_ 0 and lastIndex() -1,
    // yet rowCount() is 1 and the arrays hold that one row.
    listed_ = std::int32_t(rows.size());
    if (rows.size() == 0)
        rows.append({}, false);
    texts_ = std::move(rows.columns_);
    for (TextColumn& column : texts_)
        column.squeeze();
    takesHeaderDates_ = std::move(rows.takesHeaderDates_);
    order_.resize(rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    selected_.assign(rows.size(), 0);
    marks_ = RowMarks(rows.size());
    currentRow_ = 0;
    // Nobody clicked a line of the new listing.
    showCurrent_ = 0;
    emit rowsReplaced();
}

// With from = {2, -1, 0}, the new rows are old row 2, the first row of fresh, and old row 0.
// Entries are used unchecked, so each must be negative or a present row, and fresh needs a row for
// each negative one.
void FileListModel::takeRows(RowsAfterRenaming&& rows) {
    const std::size_t count = rows.from.size();
    RowWriter built;
    built.rows_ = count;
    // A kept row's file keeps the attributes it was listed with.
    built.takesHeaderDates_.reserve(count);
    std::size_t freshRow = 0;
    for (const std::int32_t row : rows.from)
        built.takesHeaderDates_.push_back(row < 0 ? rows.fresh.takesHeaderDates_[freshRow++]
                                                  : takesHeaderDates_[std::size_t(row)]);
    column(ExtraColumn) = TextColumn();
    // Each pass builds one column and then releases both its sources. No signal goes out until the
    // final takeRows, because the model's own columns are emptied on the way.
    for (const int c : {SourceColumn, Date1Column, Date2Column, SizeColumn}) {
        TextColumn& fresh = rows.fresh.columns_[std::size_t(c - 1)];
        const bool names = c == SourceColumn;
        // A kept row's name is the new name its file was given.
        TextColumn& kept = column(names ? DesColumn : c);
        TextColumn& out = built.columns_[std::size_t(c - 1)];
        out.reserveRows(count);
        // Starts at 0 again for each column, so the n-th negative entry picks the same fresh row
        // in all of them.
        std::size_t nextFresh = 0;
        for (const std::int32_t row : rows.from)
            out.append(row < 0 ? fresh.utf8(nextFresh++) : kept.utf8(std::size_t(row)));
        fresh = TextColumn();
        kept = TextColumn();
    }
    // New names and extra texts are not carried over, but need a cell per row to match the other
    // columns.
    for (const int c : {DesColumn, ExtraColumn})
        built.columns_[std::size_t(c - 1)].reset(count);
    rows.from = {};
    takeRows(std::move(built));
}

void FileListModel::dropNames() {
    column(SourceColumn).reset(std::size_t(rowCount()));
}

void FileListModel::AddArray(const RowTexts& MyArray) {
    RowWriter rows(MyArray.size());
    for (std::size_t r = 0; r < MyArray.size(); ++r) {
        RowWriter::Fields fields;
        QByteArrayView rest = MyArray.utf8(r);
        // A null rest means the row has ended, while an empty one is a last field without text:
        // "a|" has two fields, "a" has one. Fields not reached stay empty.
        for (std::size_t k = 0; k < fields.size() && !rest.isNull(); ++k) {
            const qsizetype bar = rest.indexOf('|');
            fields[k] = bar < 0 ? rest : rest.first(bar);
            rest = bar < 0 ? QByteArrayView() : rest.sliced(bar + 1);
        }
        // A row without a name is no file to date.
        rows.append(fields, !fields[SourceColumn - 1].isEmpty());
    }
    takeRows(std::move(rows));
}

bool FileListModel::setOrder(std::vector<std::int32_t> order) {
    if (order.size() != std::size_t(rowCount()))
        return false;
    // With the size already equal, no index out of range and none repeated means that every row is
    // there. For two rows, {1, 1} fails at its second entry, before anything is written.
    std::vector<bool> seen(order.size(), false);
    for (const std::int32_t row : order) {
        if (row < 0 || row >= rowCount() || seen[std::size_t(row)])
            return false;
        seen[std::size_t(row)] = true;
    }
    // Copied over the front, not moved in, because order_ may be longer than the shown rows, as in
    // a new model.
    std::copy(order.begin(), order.end(), order_.begin());
    emit orderChanged();
    return true;
}

bool FileListModel::setMarks(RowMarks marks) {
    if (marks.rows() != std::size_t(rowCount()))
        return false;
    marks_ = std::move(marks);
    emit marksChanged();
    return true;
}

void FileListModel::setSelected(std::int32_t row, bool selected) {
    if (!validIndex(row))
        return;
    selected_[std::size_t(row)] = selected ? 1 : 0;
    // Sent even when the row already had this state.
    emit selectionChanged(row);
}

void FileListModel::setCurrentPosition(std::int32_t position, bool shown) {
    if (!validIndex(position))
        return;
    currentItem_ = position;
    currentRow_ = rowAt(position);
    showCurrent_ = shown ? -1 : 0;
    emit currentChanged(position);
}

void FileListModel::hideCurrent() {
    if (showCurrent_ == 0)
        return;
    showCurrent_ = 0;
    emit currentChanged(currentItem_);
}

void FileListModel::NameButton(int index, const QString& TitleString) {
    if (index >= 0 && index < ColumnCount)
        captions_[std::size_t(index)] = TitleString;
}

void FileListModel::ASearchTypes(int Tis, int Tis2) {
    if (Tis >= 0 && Tis < int(sortTypes_.size()))
        sortTypes_[std::size_t(Tis)] = std::int16_t(Tis2);
}

std::optional<std::int32_t> FileListModel::GetContentNo(std::int32_t Nc) const {
    if (!validIndex(Nc))
        return std::nullopt;
    return Nc + 1;
}

// Takes a row index, not a display position, and joins the cells as shown without quoting commas.
// The empty row of a new model gives ",,,,".
std::optional<QString> FileListModel::GetText(std::int32_t NumberofItem) const {
    if (!validIndex(NumberofItem))
        return std::nullopt;
    QString joined;
    for (int c = Date1Column; c <= SizeColumn; ++c) {
        if (c != Date1Column)
            joined.append(QLatin1Char(','));
        joined.append(cellText(c, NumberofItem));
    }
    return joined;
}

std::optional<QString> FileListModel::SourceName(std::int32_t Snumber) const {
    if (!validIndex(Snumber))
        return std::nullopt;
    // In the order {2, 0, 1}, position 0 names row 2.
    return cellText(SourceColumn, rowAt(Snumber));
}

std::optional<QString> FileListModel::DesName(std::int32_t Dnumber) const {
    if (!validIndex(Dnumber))
        return std::nullopt;
    return cellText(DesColumn, rowAt(Dnumber));
}

bool FileListModel::DesChange(std::int32_t Dnumber, const QString& Dchange) {
    // The temporary UTF-8 bytes live until this call returns, long enough for the column to copy
    // them.
    return DesChange(Dnumber, QByteArrayView(Dchange.toUtf8()));
}

// Sends no signal, so the caller asks for the redraw with ListRefresh once its changes are done.
bool FileListModel::DesChange(std::int32_t Dnumber, QByteArrayView utf8Change) {
    if (!validIndex(Dnumber))
        return false;
    column(DesColumn).set(std::size_t(rowAt(Dnumber)), utf8Change);
    return true;
}

bool FileListModel::FileDateChange1(std::int32_t Dnumber, const QString& Dchange) {
    if (!validIndex(Dnumber))
        return false;
    // The row's own date changes, but a held header date still covers it where the row takes one.
    column(Date1Column).set(std::size_t(Dnumber), QStringView(Dchange));
    ++rowsVersion_;
    return true;
}

bool FileListModel::FileDateChange2(std::int32_t Dnumber, const QString& Dchange) {
    if (!validIndex(Dnumber))
        return false;
    column(Date2Column).set(std::size_t(Dnumber), QStringView(Dchange));
    ++rowsVersion_;
    return true;
}

// Stored once for the column and not written into rows, so clearing it brings back each row's own
// date and rowsVersion_ stays.
void FileListModel::setHeaderDate(int column, const QString& text) {
    if (column != Date1Column && column != Date2Column)
        return;
    headerDates_[std::size_t(column - Date1Column)] = text.toUtf8();
    emit redrawRequested();
}

QString FileListModel::headerDate(int column) const {
    if (column != Date1Column && column != Date2Column)
        return {};
    return QString::fromUtf8(headerDates_[std::size_t(column - Date1Column)]);
}

void FileListModel::ReplaceChange(const QString& R1, const QString& R2) {
    TextColumn& names = column(DesColumn);
    for (std::int32_t r = 0; r <= ItemTotal(); ++r) {
        QString name = names.text(std::size_t(r));
        // Replacing an empty text would insert R2 around every character.
        if (!R1.isEmpty())
            name.replace(R1, R2, Qt::CaseInsensitive);
        // Runs after the replacement, so a "#" brought in by R2 is numbered too. The number
        // follows the row index, not the display position: "pic#" in row 4 becomes "pic5" under
        // any sort order.
        name.replace(QLatin1Char('#'), QString::number(r + 1));
        names.set(std::size_t(r), QStringView(name));
    }
    emit redrawRequested();
}

QString FileListModel::cellText(int c, std::int32_t row) const {
    if (c == NoColumn)
        return QString::number(row + 1);
    return QString::fromUtf8(cellUtf8(c, row));
}

QByteArrayView FileListModel::cellUtf8(int c, std::int32_t row) const {
    if (c == Date1Column || c == Date2Column) {
        // Bound by reference because the returned view points into these bytes; a copy would be
        // gone on return. The view must not be kept past the next setHeaderDate.
        const QByteArray& held = headerDates_[std::size_t(c - Date1Column)];
        if (!held.isEmpty() && takesHeaderDates(row))
            return held;
    }
    return column(c).utf8(std::size_t(row));
}
