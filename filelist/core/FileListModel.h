#pragma once
// The list's data: per-row columns, the display order and the selection,
// with the item interface the main window calls. The list widget observes
// it and redraws on its signals. Out-of-range positions change nothing and
// come back as an empty result or false.
#include "filelist/core/RowMarks.h"
#include "filelist/core/RowText.h"
#include "filelist/core/RowWriter.h"
#include "filelist/core/TextColumn.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A new listing made partly of the rows shown now, as after a renaming run:
// for each new row, the present row whose dates and size it keeps, under that
// row's new name, or -1 for the next row of fresh.
struct RowsAfterRenaming {
    std::vector<std::int32_t> from;
    RowWriter fresh;
};

class FileListModel : public QObject {
    Q_OBJECT
public:
    // Column numbers used by header buttons, sort types and export.
    enum Column : int {
        NoColumn,
        Date1Column,
        Date2Column,
        SourceColumn,
        DesColumn,
        SizeColumn,
        ExtraColumn,
        ColumnCount
    };

    explicit FileListModel(QObject* parent = nullptr);

    // Replaces all rows: identity order, nothing selected or marked current,
    // view at the top, and no column counts as sorted. No rows at all list
    // nothing and leave one empty row shown.
    void takeRows(RowWriter&& rows);
    // The same, column by column, so the old rows and the new ones never
    // stand whole side by side.
    void takeRows(RowsAfterRenaming&& rows);
    // Empties the current names of every row ahead of that: the rows a
    // renaming keeps need only their dates, sizes and new names (their
    // names now), and the names of a million rows are much of the memory.
    // Nothing may be drawn between.
    void dropNames();
    // Changes whenever the rows are replaced or a date of theirs is edited:
    // while it stays, every row still holds the texts it was given.
    std::uint64_t rowsVersion() const { return rowsVersion_; }
    // The same from row texts: fields joined by "|", in the column order of
    // RowWriter::Fields; fields beyond the sixth are dropped.
    void AddArray(const RowTexts& MyArray);
    void NameButton(int index, const QString& TitleString);
    // How a column sorts (Tis2 of ASearchTypes); 0 leaves it unsorted.
    enum SortKind : std::int16_t { Text = 1, FixedPoint = 2, Date = 3, Decimal = 4 };
    void ASearchTypes(int Tis, int Tis2);

    std::int32_t GetArrayItem() const { return currentItem_; }
    std::optional<std::int32_t> GetContentNo(std::int32_t Nc) const;
    std::optional<QString> GetText(std::int32_t NumberofItem) const;
    QString ListCount() const { return QString::number(ItemTotal()); }

    // By display position.
    std::optional<QString> SourceName(std::int32_t Snumber) const;
    std::optional<QString> DesName(std::int32_t Dnumber) const;
    bool DesChange(std::int32_t Dnumber, const QString& Dchange);
    // The same with the name as UTF-8, made where the caller made the name.
    bool DesChange(std::int32_t Dnumber, QByteArrayView utf8Change);
    // By row index.
    bool FileDateChange1(std::int32_t Dnumber, const QString& Dchange);
    bool FileDateChange2(std::int32_t Dnumber, const QString& Dchange);
    // The date picked in the header of a date column (Date1Column or
    // Date2Column), held across listings: it shows in that column on the
    // listed rows the renaming run gives it to, the others show their file's
    // own date. An empty text holds none.
    void setHeaderDate(int column, const QString& text);
    QString headerDate(int column) const;
    // Whether the renaming run gives this row the header dates, by row index.
    bool takesHeaderDates(std::int32_t row) const {
        return row >= 0 && row < listed_ && takesHeaderDates_[std::size_t(row)] != 0;
    }
    // Case-insensitive replace in every new name, then "#" becomes the row's number.
    void ReplaceChange(const QString& R1, const QString& R2);
    // Asks the view to redraw its visible lines.
    void ListRefresh() { emit redrawRequested(); }

    // The one row count. The list always shows at least one row, an empty
    // one while nothing is listed: rows 0..ItemTotal() are shown, rows
    // 0..lastIndex() are files (-1 when none).
    std::int32_t ItemTotal() const { return std::max(listed_ - 1, 0); }
    std::int32_t lastIndex() const { return listed_ - 1; }
    std::int32_t rowCount() const { return ItemTotal() + 1; }
    bool validIndex(std::int32_t index) const { return index >= 0 && index <= ItemTotal(); }

    // Column text of a row by row index (0 "No." gives the number's text),
    // as shown: a held header date where the row takes it.
    QString cellText(int column, std::int32_t row) const;
    QByteArrayView cellUtf8(int column, std::int32_t row) const;
    const QString& caption(int column) const { return captions_[std::size_t(column)]; }

    // The display order: the row index at each position 0..ItemTotal().
    std::int32_t rowAt(std::int32_t position) const { return order_[std::size_t(position)]; }
    std::span<const std::int32_t> order() const {
        return std::span<const std::int32_t>(order_).first(std::size_t(rowCount()));
    }
    // Takes a new order of the shown rows; false (and no change) unless it
    // holds each row index exactly once.
    bool setOrder(std::vector<std::int32_t> order);

    // Selection, by row index.
    bool isSelected(std::int32_t row) const { return selected_[std::size_t(row)] != 0; }
    void setSelected(std::int32_t row, bool selected);
    void toggleSelected(std::int32_t row) { setSelected(row, !isSelected(row)); }

    // The current line: its position (GetArrayItem), its row, and whether
    // it is marked while not selected.
    std::int32_t currentRow() const { return currentRow_; }
    bool currentShown() const { return showCurrent_ != 0; }
    void setCurrentPosition(std::int32_t position, bool shown);
    // Keeps the position but marks no line current.
    void hideCurrent();

    // Marks on new names, by row index, with the reason of each: the view
    // draws a marked row's new name apart and shows the reason as its
    // tooltip. Replaced whole; a new listing starts with none. Marks of
    // another row count (not rowCount()) change nothing.
    bool setMarks(RowMarks marks);
    const RowMarks& marks() const { return marks_; }

    // Sort codes per column (set by ASearchTypes) and the column sorted last.
    std::int16_t sortType(int column) const { return sortTypes_[std::size_t(column)]; }
    std::int16_t LastSort() const { return lastSort_; }
    void setLastSort(std::int16_t column) { lastSort_ = column; }

signals:
    // All rows were replaced (the view resets its scroll position and layout).
    void rowsReplaced();
    void redrawRequested();
    void orderChanged();
    void selectionChanged(std::int32_t row);
    void currentChanged(std::int32_t position);
    void marksChanged();

private:
    TextColumn& column(int index);
    const TextColumn& column(int index) const;
    void resetRows(std::size_t rows);

    std::int32_t listed_ = 0; // files listed; rows shown are at least one
    std::uint64_t rowsVersion_ = 0;
    std::vector<std::int32_t> order_;
    std::vector<std::uint8_t> selected_;
    std::vector<std::uint8_t> takesHeaderDates_;
    std::array<QByteArray, 2> headerDates_; // UTF-8, of Date1Column and Date2Column
    std::int32_t currentRow_ = 0;
    std::int16_t showCurrent_ = 0;
    std::int32_t currentItem_ = 0;
    std::array<std::int16_t, 8> sortTypes_{};
    std::int16_t lastSort_ = 0;

    // "No." is the row index plus one, so it is derived rather than stored.
    std::array<TextColumn, 6> texts_; // Date1, Date2, Source, Des, Size, Extra
    RowMarks marks_;
    std::array<QString, ColumnCount> captions_;
};
