/*
 * Checks what the file list exposes to screen readers, both when they ask and when it announces a
 * change. A sink installed for each test copies the announced events into a shared list, which the
 * tests clear before an action and search after it. Questions go the other way, through Qt's
 * accessibility interfaces of the list's surface and its scroll bar. Cells are made on demand, and
 * one that a reader holds must follow later changes.
 */
#include "ListPlusTestSupport.h"
#include "common/AccessibleEvents.h"
#include "platform/FileName.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

// What the list tells assistive technology, as a screen reader would hear
// it: the kind of event and the name of what it is about.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    // Filled only for ValueChanged events; for other kinds it stays an invalid QVariant.
    QVariant value;
};
// Kept outside the fixture because the sink is a plain function with no fixture to write to. SetUp
// empties it, so tests do not see each other's events.
std::vector<Heard> heard;

// Copies the role and the name at once, since the event lasts only for the call and a name may
// change later. An event without an interface is recorded with no role and an empty name.
void listen(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    QVariant value;
    // Only an event of this type is a QAccessibleValueChangeEvent, so the cast is valid only after
    // this check.
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    heard.push_back({event->type(), about ? about->role() : QAccessible::NoRole,
                     about ? about->text(QAccessible::Name) : QString(), value});
}

class ListAccessibleTest : public ListPlusFixture {
protected:
    // The sink is installed after the base set-up, so the events recorded come from the test
    // itself.
    void SetUp() override {
        ListPlusFixture::SetUp();
        setAccessibleSink(listen);
        heard.clear();
    }
    // Removed before the fixture and its widgets are destroyed, so their end is not recorded.
    void TearDown() override { setAccessibleSink(nullptr); }
    QAccessibleInterface* table() {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list.surface());
        EXPECT_TRUE(iface && iface->tableInterface());
        return iface;
    }
    QString cell(int row, int column) {
        QAccessibleInterface* c = table()->tableInterface()->cellAt(row, column);
        return c ? c->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    int count(QAccessible::Event type) const {
        return int(std::count_if(heard.begin(), heard.end(),
                                 [type](const Heard& h) { return h.type == type; }));
    }
    // The index is the column number, so the captions stand in the order of the model's columns,
    // with the row number in column 0.
    void setHeader() {
        const char* captions[] = {
            "No.", "Creation Dates", "Modified Dates", "Current Filenames", "New Filenames",
            "Size"};
        for (int k = 0; k < 6; ++k)
            list.NameButton(k, QLatin1String(captions[k]));
    }
};

} // namespace

TEST_F(ListAccessibleTest, TheListIsATableOfFilesWithTheShownTexts) {
    setHeader();
    // The byte FF is not valid in UTF-8, so this name has a decoded form that differs from the one
    // shown to the user.
    const QString oddName = decodeFileName("bad\xff.txt");
    RowTexts rows;
    rows.append(QStringLiteral("d0|m0|a.txt|new_1.txt|1"));
    rows.append(QStringLiteral("d1|m1|") + oddName + QStringLiteral("|x|2"));
    list.model().AddArray(rows);
    QAccessibleInterface* files = table();
    EXPECT_EQ(files->role(), QAccessible::Table);
    EXPECT_EQ(files->text(QAccessible::Name), QStringLiteral("Files"));
    QAccessibleTableInterface* t = files->tableInterface();
    EXPECT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->columnCount(), 6);
    EXPECT_EQ(t->columnDescription(3), QStringLiteral("Current Filenames"));
    QAccessibleInterface* first = t->cellAt(0, 4);
    ASSERT_TRUE(first && first->tableCellInterface());
    EXPECT_EQ(first->role(), QAccessible::Cell);
    const auto headers = first->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), QStringLiteral("New Filenames"));
    // The number comes from the row itself; the row texts above begin with the creation date.
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("a.txt"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("new_1.txt"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 3), displayFileName(oddName)) << "the face the window shows";
    EXPECT_NE(cell(1, 3), oddName);
    // A row past the end has no cell, rather than an empty one.
    EXPECT_EQ(t->cellAt(2, 0), nullptr);
    // The tree a reader walks: headers, cells, then the list's own controls.
    EXPECT_EQ(files->child(4)->text(QAccessible::Name), QStringLiteral("New Filenames"));
    // The six headers are children 0 to 5, so the cell at row r and column c is child (r + 1) * 6
    // + c: 9 for row 0, column 3, and 14 for row 1, column 2. With two rows the list's own
    // controls start at 18.
    EXPECT_EQ(files->child(6 + 3), t->cellAt(0, 3));
    EXPECT_EQ(files->indexOfChild(t->cellAt(1, 2)), 2 * 6 + 2);
    EXPECT_EQ(t->cellAt(1, 2)->parent(), files);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(list.sBar());
    EXPECT_GE(files->indexOfChild(bar), 3 * 6);
    EXPECT_EQ(files->child(files->indexOfChild(bar)), bar);
    // A point on the second line gives its cell.
    const QRect second = t->cellAt(1, 3)->rect();
    EXPECT_EQ(files->childAt(second.center().x(), second.center().y()), t->cellAt(1, 3));
}

// A listing of this size has 600,000 cells, so making them all for a reader would be costly. The
// test asks for one at the far end and expects the same object when it asks again.
TEST_F(ListAccessibleTest, OnlyTheCellsAskedForAreMade) {
    RowTexts many;
    for (int r = 0; r < 100000; ++r)
        many.append(QStringLiteral("|||n|"));
    list.model().AddArray(many);
    QAccessibleTableInterface* t = table()->tableInterface();
    EXPECT_EQ(t->rowCount(), 100000);
    QAccessibleInterface* last = t->cellAt(99999, 3);
    ASSERT_TRUE(last);
    EXPECT_EQ(t->cellAt(99999, 3), last) << "the same cell when asked again";
    // A made cell has an id; an id is made only for what was asked.
    EXPECT_EQ(QAccessible::accessibleInterface(QAccessible::uniqueId(last)), last);
    // A cell that is scrolled out of view still exists and can be read, but says it is not
    // visible.
    EXPECT_EQ(t->cellAt(99999, 3)->state().invisible, true) << "scrolled out of view";
}

TEST_F(ListAccessibleTest, ListingsSelectionsFocusAndNewNamesAreAnnounced) {
    setHeader();
    fill(30);
    EXPECT_EQ(count(QAccessible::TableModelChanged), 1) << "a new listing";
    // Held in the new-name column of row 2 until the end of the test, as a reader would keep it.
    QAccessibleInterface* held = table()->tableInterface()->cellAt(2, 4);
    ASSERT_TRUE(held);

    heard.clear();
    list.activateWindow();
    list.setFocus(Qt::TabFocusReason);
    // Focus can arrive later through the event loop, so the test waits for it. The announcement is
    // about the line's cell, not about the list as a whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(QAccessible::Focus) >= 1; }));
    EXPECT_EQ(heard.back().role, QAccessible::Cell) << "the table's line";
    EXPECT_EQ(heard.back().name, QStringLiteral("name0"));

    heard.clear();
    // Two presses end on "name1", the second line, so the first press still lands on the first
    // one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_GE(count(QAccessible::SelectionWithin), 1);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().type, QAccessible::Focus);
    EXPECT_EQ(heard.back().name, QStringLiteral("name1"));
    EXPECT_TRUE(table()->tableInterface()->isRowSelected(1));
    EXPECT_FALSE(table()->tableInterface()->isRowSelected(0));
    EXPECT_TRUE(table()->tableInterface()->cellAt(1, 3)->state().focused);

    // A generation: new names written, then one redraw.
    heard.clear();
    // Thirty names change but the table is announced as changed only once, by the redraw.
    for (int p = 0; p < 30; ++p)
        list.model().DesChange(p, QStringLiteral("gen%1").arg(p));
    list.model().ListRefresh();
    EXPECT_EQ(count(QAccessible::TableModelChanged), 1);
    // Searches for the first name change, which must be that of the held cell: row 2, so "gen2".
    // The same object then answers with the new text.
    const auto renamed = std::find_if(heard.begin(), heard.end(), [](const Heard& h) {
        return h.type == QAccessible::NameChanged;
    });
    ASSERT_NE(renamed, heard.end());
    EXPECT_EQ(renamed->name, QStringLiteral("gen2")) << "the cell a reader holds";
    EXPECT_EQ(held->text(QAccessible::Name), QStringLiteral("gen2"));
}

TEST_F(ListAccessibleTest, TheScrollBarTellsItsValueAfterAWheelStep) {
    fill(100);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(list.sBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->currentValue().toInt(), 0);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), list.sBar()->ValueMax());
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);

    heard.clear();
    const QPointF at(300, 100);
    // One notch of a usual wheel is 120 units, and the negative sign scrolls down.
    QWheelEvent notch(at, list.surface()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list.surface(), &notch);
    // The number of lines per notch is a user setting, so it is asked for and not assumed.
    const int lines = QApplication::wheelScrollLines();
    EXPECT_EQ(value->currentValue().toInt(), lines);
    // The move over several lines is announced once, with the final value, rather than once a
    // line.
    ASSERT_EQ(count(QAccessible::ValueChanged), 1);
    EXPECT_EQ(std::find_if(heard.begin(), heard.end(),
                           [](const Heard& h) { return h.type == QAccessible::ValueChanged; })
                  ->value.toInt(),
              lines);

    // A reader can set the value directly, so it has to be limited in the same range as the bar
    // itself.
    value->setCurrentValue(100000);
    EXPECT_EQ(list.sBar()->Value(), list.sBar()->ValueMax()) << "a reader cannot pass the end";
}
