#pragma once
// The list's data: per-row columns, the display order and the selection,
// with the item interface the main window calls. The list widget observes
// it and redraws on its signals. Out-of-range positions change nothing and
// come back as an empty result or false.
#include "filelist/RowText.h"
#include "filelist/TextColumn.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

    // Replaces all rows: identity order, nothing selected, view at the top,
    // and no column counts as sorted.
    void AddArray(const RowTexts& MyArray);
    void NameButton(int index, const QString& TitleString);
    void ASearchTypes(int Tis, int Tis2);

    std::int32_t GetArrayItem() const { return CurrentItem; }
    std::optional<std::int32_t> GetContentNo(std::int32_t Nc) const;
    std::optional<QString> GetText(std::int32_t NumberofItem) const;
    QString ListCount() const { return QString::number(ItemTotal); }

    // By display position.
    std::optional<QString> SourceName(std::int32_t Snumber) const;
    std::optional<QString> DesName(std::int32_t Dnumber) const;
    bool DesChange(std::int32_t Dnumber, const QString& Dchange);
    // By row index.
    bool FileDateChange1(std::int32_t Dnumber, const QString& Dchange);
    bool FileDateChange2(std::int32_t Dnumber, const QString& Dchange);
    // Case-insensitive replace in every new name, then "#" becomes the row's number.
    void ReplaceChange(const QString& R1, const QString& R2);
    // Asks the view to redraw its visible lines.
    void ListRefresh() { emit redrawRequested(); }

    // Column text of a row by row index (0 "No." gives the number's text).
    QString cellText(int column, std::int32_t row) const;
    QByteArrayView cellUtf8(int column, std::int32_t row) const;
    std::int32_t rowAt(std::int32_t position) const { return OrderList[std::size_t(position)]; }
    std::int32_t rowCount() const { return ItemTotal + 1; }
    bool validIndex(std::int32_t index) const { return index >= 0 && index <= ItemTotal; }
    const QString& caption(int column) const { return captions_[std::size_t(column)]; }

    // Members read and written by the view and by sorting.
    std::int32_t ItemTotal = 0;
    std::vector<std::int32_t> OrderList;
    std::vector<std::uint8_t> SelList;
    std::int32_t CurrentRow = 0;
    std::int16_t ShowCurrent = 0;
    std::int32_t CurrentItem = 0;
    std::array<std::int16_t, 8> SortType{};
    std::int16_t LastSort = 0;

signals:
    // All rows were replaced (the view resets its scroll position and layout).
    void rowsReplaced();
    void redrawRequested();

private:
    TextColumn& column(int index);
    const TextColumn& column(int index) const;
    void resetRows(std::size_t rows);

    // "No." is the row index plus one, so it is derived rather than stored.
    std::array<TextColumn, 6> texts_; // Date1, Date2, Source, Des, Size, Extra
    std::array<QString, ColumnCount> captions_;
};
