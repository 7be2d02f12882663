/*
 * Describes the list to Qt's accessibility layer as a table of cells. A factory makes one
 * ListTable for the drawing surface; the table makes ListCell objects when asked, registers them
 * with Qt and keeps their ids by position in cells_. Cells hold no text: they ask the table, which
 * reads the list's model and layout at that moment. The announce functions send events after a
 * change, and a model change other than new texts makes the table drop its cells.
 */
#include "filelist/widgets/ListAccessible.h"

#include "common/AccessibleEvents.h"
#include "filelist/widgets/ListPainter.h"
#include "filelist/widgets/ListPlus.h"
#include "scrollbar/RealvScroll.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPushButton>
#include <QScrollBar>

using namespace listlayout;

namespace {

class ListTable;

// One cell, or with row -1 a column header. It reads the list each time,
// so it never shows an old text.
class ListCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table is held by a plain pointer and not owned; the table deletes its cells in its
    // destructor, so a cell does not outlive it.
    ListCell(ListTable* table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override;
    // A cell has no QObject behind it, so the window comes from the table, and indexOfChild has to
    // recognise cells by their type.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override;
    // A header does not offer the cell interface, so its row of -1 is not handed out through it as
    // a table position.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface && row_ >= 0
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    const ListTable* owner() const { return table_; }

private:
    ListTable* table_;
    int row_;
    int column_;
};

// The table itself. Rows are display positions, not file rows: rowAt translates wherever the model
// is asked about a file. Column 0 is the number, and the header line counts as row -1 inside this
// class.
class ListTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListTable(QWidget* surface) : QAccessibleWidget(surface, QAccessible::Table) {}
    ~ListTable() override { forgetCells(); }

    // The surface must be a direct child of the ListPlus; otherwise this is null and isValid
    // reports false. The other methods use the result unchecked, so they need a valid table.
    ListPlus* list() const { return qobject_cast<ListPlus*>(widget()->parentWidget()); }
    bool isValid() const override { return QAccessibleWidget::isValid() && list(); }

    // A name the host has set on the surface wins over the built-in one.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QStringLiteral("Files");
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Children: the header cells, the cells row by row, then the child
    // controls (scroll bars, header buttons, date pickers).
    int childCount() const override { return cellCount() + int(controls().size()); }
    // Header cells take the first columnCount() indexes, so the quotient is one too high for a
    // row. With 3 columns, index 7 gives row 7 / 3 - 1 = 1 and column 7 % 3 = 1. Indexes from
    // cellCount() on run through the child controls, and those beyond give null.
    QAccessibleInterface* child(int index) const override {
        if (index < 0)
            return nullptr;
        const int columns = columnCount();
        if (index < cellCount())
            return index < columns ? header(index) : cellAt(index / columns - 1, index % columns);
        const QWidgetList widgets = controls();
        const qsizetype at = index - cellCount();
        return at < widgets.size() ? QAccessible::queryAccessibleInterface(widgets[at]) : nullptr;
    }
    // The inverse of child and to be changed together with it: row 1, column 1 of 3 columns gives
    // (1 + 1) * 3 + 1 = 7, and a header's row of -1 gives just its column. A cell of another table
    // is no child here.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (const auto* cell = dynamic_cast<const ListCell*>(child))
            return cell->owner() == this
                       ? (cell->rowIndex() + 1) * columnCount() + cell->columnIndex()
                       : -1;
        const qsizetype at = controls().indexOf(child->object());
        return at < 0 ? -1 : cellCount() + int(at);
    }
    QAccessibleInterface* childAt(int x, int y) const override;
    // The focus stays on the surface widget as far as Qt knows; this names the cell that stands
    // for it. With nothing listed there is no such cell.
    QAccessibleInterface* focusChild() const override {
        if (!widget()->hasFocus() || rowCount() == 0)
            return nullptr;
        return cellAt(focusRow(), focusColumn());
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Refuses row -1, so a header can be had only through header or child. The private cell does
    // no such check and relies on its callers for the range.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return cell(row, column);
    }
    // Whole lines are selected, never single cells, so the count is the selected rows times the
    // columns.
    int selectedCellCount() const override { return int(selectedRows().size()) * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows())
            for (int column = 0; column < columnCount(); ++column)
                cells.append(cell(row, column));
        return cells;
    }
    QString columnDescription(int column) const override {
        return column >= 0 && column < columnCount() ? list()->model().caption(column) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    // The shown columns: the number and cSelect data columns.
    int columnCount() const override { return 1 + std::clamp<int>(list()->cSelect(), 0, 6); }
    // One per listed file; the empty line shown when nothing is listed is none.
    int rowCount() const override { return list()->model().lastIndex() + 1; }
    QList<int> selectedColumns() const override { return {}; }
    // Asks about every position on each call, so the cost grows with the listing; the selection
    // counts above come through here too.
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int row = 0; row < rowCount(); ++row)
            if (isRowSelected(row))
                rows.append(row);
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    // Uses the same test as drawList does for its highlight: the current row counts as selected
    // only while it is shown as current. Header and out-of-range positions are not selected.
    bool isRowSelected(int row) const override {
        const FileListModel& model = list()->model();
        if (row < 0 || row >= rowCount())
            return false;
        const std::int32_t r = model.rowAt(row);
        return model.isSelected(r) || (model.currentShown() && r == model.currentRow());
    }
    // The list chooses its lines by click and key only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Changed texts need no new cells, because each cell reads its text afresh. After any other
    // change a position may stand for another file, so the cells made for the old positions go.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetCells();
    }

    // For the cells.
    QString cellText(int row, int column) const {
        const FileListModel& model = list()->model();
        if (row < 0)
            return model.caption(column);
        // A reader may still hold a cell from a longer listing; it then gets an empty text instead
        // of a lookup past the end.
        if (row >= rowCount())
            return {};
        return shownText(model, column, model.rowAt(row));
    }
    // In screen coordinates, as the list draws it.
    QRect cellRect(int row, int column) const {
        // Follows the separators that drawList draws: a data column starts one pixel right of its
        // own separator and ends at the next one, while the last shown column takes its end from
        // ListWidth.
        const ListPlus* l = list();
        const int offset = l->HScrollOffset();
        const int x = column == 0 ? -offset : separatorX(l->columns(), column, offset) + 1;
        const int end = column + 1 < columnCount() ? separatorX(l->columns(), column + 1, offset)
                                                   : l->columns().ListWidth - offset - 10;
        // Rows begin one pixel below the header and count from the bar's value. With value 5 and a
        // row height of 15, row 7 starts 30 pixels below the first row; a row scrolled off the top
        // gets a negative y.
        const QRect local =
            row < 0 ? QRect(x, 0, end - x, kHeaderHeight)
                    : QRect(x, kHeaderHeight + 1 + (row - l->sBar()->Value()) * l->RowHeight(),
                            end - x, l->RowHeight());
        return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
    }
    // A row cut by the bottom edge still counts as shown, since only its top has to lie inside the
    // surface.
    bool rowShown(int row) const {
        const ListPlus* l = list();
        const int slot = row - l->sBar()->Value();
        return slot >= 0 && kHeaderHeight + 1 + slot * l->RowHeight() < widget()->height();
    }
    int focusRow() const { return list()->focusPosition(); }
    bool hasFocus() const { return widget()->hasFocus(); }
    // The current name speaks for the line.
    int focusColumn() const {
        // With too few columns shown to include the source names, the last shown column stands in.
        return std::min<int>(FileListModel::SourceColumn, columnCount() - 1);
    }
    QAccessibleInterface* header(int column) const { return cell(-1, column); }

    // Drops the cells made so far: after a new listing, positions stand for
    // other files.
    void forgetCells() {
        // Qt owns a registered interface, so it has to be deleted through its id; clearing the
        // hash alone would leave the cells behind.
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }
    // The cells of one column made so far.
    QList<QAccessibleInterface*> madeCells(int column) const {
        // Undoes the key built in cell: the low byte is the column, the rest is row + 1, and a
        // rest of 0 means a header, which is left out.
        QList<QAccessibleInterface*> made;
        for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
            if (int(it.key() & 0xFF) == column && it.key() >> 8 != 0)
                made.append(QAccessible::accessibleInterface(it.value()));
        return made;
    }

private:
    int cellCount() const { return (rowCount() + 1) * columnCount(); }
    // Direct child widgets in Qt's child order; one that is a window of its own, such as a popup,
    // is not part of the table's area.
    QWidgetList controls() const {
        QWidgetList widgets;
        for (QObject* child : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
                widgets.append(w);
        return widgets;
    }
    QAccessibleInterface* cell(int row, int column) const {
        // Adding 1 to the row gives the header's -1 the value 0, so keys stay distinct. Row 4,
        // column 2 becomes 5 * 256 + 2 = 1282. The column must fit in the low 8 bits.
        const quint64 key = (quint64(quint32(row + 1)) << 8) | quint64(column);
        auto it = cells_.constFind(key);
        if (it == cells_.cend())
            it = cells_.insert(key, QAccessible::registerAccessibleInterface(
                                        new ListCell(const_cast<ListTable*>(this), row, column)));
        return QAccessible::accessibleInterface(it.value());
    }

    // Filled from const query methods, hence mutable. Ids are kept rather than pointers, and Qt
    // turns them back into interfaces.
    mutable QHash<quint64, QAccessible::Id> cells_;
};

QAccessibleInterface* ListTable::childAt(int x, int y) const {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    if (!widget()->rect().contains(local))
        return nullptr;
    // The controls lie over the drawn cells, so they are tried first: over a visible header button
    // the button is reported, not the header cell.
    for (QWidget* w : controls())
        if (w->isVisible() && w->geometry().contains(local))
            return QAccessible::queryAccessibleInterface(w);
    const ListPlus* l = list();
    int column = 0;
    // The last separator left of the point wins; left of them all it is the number column.
    for (int k = 1; k < columnCount(); ++k)
        if (local.x() > separatorX(l->columns(), k, l->HScrollOffset()))
            column = k;
    if (local.y() < kHeaderHeight)
        return header(column);
    if (l->RowHeight() <= 0)
        return nullptr;
    // With value 5, a row height of 15 and a point 32 pixels below the first row's top, this is 5
    // + 32 / 15 = row 7. A point below the last row gives null from cellAt.
    return cellAt(l->sBar()->Value() + (local.y() - kHeaderHeight - 1) / l->RowHeight(), column);
}

bool ListCell::isValid() const {
    return table_->isValid();
}
QWindow* ListCell::window() const {
    return table_->window();
}
QAccessibleInterface* ListCell::parent() const {
    return table_;
}
QAccessibleInterface* ListCell::table() const {
    return table_;
}
QString ListCell::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? table_->cellText(row_, column_) : QString();
}
QRect ListCell::rect() const {
    return table_->cellRect(row_, column_);
}
bool ListCell::isSelected() const {
    return table_->isRowSelected(row_);
}
QList<QAccessibleInterface*> ListCell::columnHeaderCells() const {
    return {table_->header(column_)};
}
// A header keeps the default state. For a cell, focused must agree with focusChild, or a reader
// would see two different cells in focus; both use focusRow and focusColumn.
QAccessible::State ListCell::state() const {
    QAccessible::State state;
    if (row_ < 0)
        return state;
    state.selectable = true;
    state.selected = isSelected();
    state.focusable = true;
    state.focused =
        table_->hasFocus() && row_ == table_->focusRow() && column_ == table_->focusColumn();
    state.invisible = !table_->rowShown(row_);
    state.offscreen = state.invisible;
    return state;
}

// Qt offers each installed factory the class name of the object it needs an interface for; null
// passes the object on to the next factory. The name must match the surface's class exactly.
QAccessibleInterface* listFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ListSurface") && object && object->isWidgetType())
        return new ListTable(static_cast<QWidget*>(object));
    return nullptr;
}

// Makes the table if Qt has none for this surface yet. The result is null when Qt holds another
// kind of interface for it, which the callers check.
ListTable* tableOf(QWidget* surface) {
    return dynamic_cast<ListTable*>(QAccessible::queryAccessibleInterface(surface));
}

} // namespace

void installListAccessibility() {
    // A static initialiser runs once per process, so however many lists are made, the factory is
    // installed a single time.
    static const bool installed = (QAccessible::installFactory(listFactory), true);
    (void)installed;
}

void announceListChange(QWidget* surface, ListChange change) {
    // Without a screen reader nothing listens: no interface is even made.
    if (!accessibleListening())
        return;
    ListTable* table = tableOf(surface);
    if (!table)
        return;
    switch (change) {
    case ListChange::Rows:
    case ListChange::Order: {
        // A new order moves files to other positions just as a new listing does, so both count as
        // a full reset and the table drops its cells on it.
        QAccessibleTableModelChangeEvent event(table, QAccessibleTableModelChangeEvent::ModelReset);
        sendAccessible(event);
        return;
    }
    case ListChange::Texts: {
        QAccessibleTableModelChangeEvent event(table,
                                               QAccessibleTableModelChangeEvent::DataChanged);
        // First and last are inclusive, hence the - 1 on both counts.
        event.setFirstRow(0);
        event.setLastRow(table->rowCount() - 1);
        event.setFirstColumn(0);
        event.setLastColumn(table->columnCount() - 1);
        sendAccessible(event);
        // New names are what a reader waits for; the cells a reader holds
        // say their text changed.
        for (QAccessibleInterface* cell : table->madeCells(FileListModel::DesColumn)) {
            QAccessibleEvent changed(cell, QAccessible::NameChanged);
            sendAccessible(changed);
        }
        return;
    }
    case ListChange::Selection: {
        // One event for the whole selection; the reader asks the table for the selected rows
        // itself.
        QAccessibleEvent event(table, QAccessible::SelectionWithin);
        sendAccessible(event);
        return;
    }
    }
}

// Silent while another widget has the focus, so a change made by the host does not pull the reader
// to the list. With no rows focusChild is null and nothing is sent.
void announceListFocus(QWidget* surface) {
    if (!accessibleListening() || !surface->hasFocus())
        return;
    ListTable* table = tableOf(surface);
    if (QAccessibleInterface* cell = table ? table->focusChild() : nullptr) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        sendAccessible(event);
    }
}
