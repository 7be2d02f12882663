/*
 * Drives a ListPlus with mouse, wheel and key events and checks what the user sees and what the
 * host is told. Results are read back from the model, from signals recorded by QSignalSpy and from
 * drawn pixels. A slot is a line's place on the screen, its position is the slot plus the scroll
 * bar's value, and the row index comes from the position through the display order. The mouse
 * tests start with 30 rows; the key tests start with 100 and need the focus on the surface before
 * any key is sent.
 */
#include "ListPlusTestSupport.h"
#include "support/ListOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

const QColor kBand(250, 250, 250);

class ListPlusMouse : public ListPlusFixture {
protected:
    void SetUp() override {
        ListPlusFixture::SetUp();
        fill(30);
    }
    Qt::CursorShape pointer() const { return list.surface()->cursor().shape(); }
    // x 740 lies in the last column, left of the scroll bar at 755. The sample is taken one pixel
    // below the row's top because a highlight is 15 pixels high and, with 14-pixel rows, also
    // covers the first pixel line of the next row.
    bool banded(int slot) { return pixel(740, rowTop(slot) + 1) == kBand; }
    // A spot inside row slot k, away from the header strip.
    int inSlot(int k) const { return rowTop(k) + 4; }
};

} // namespace

TEST_F(ListPlusMouse, TheSizingArrowShowsNearBordersOnly) {
    hover(left(1) - 10);
    EXPECT_EQ(pointer(), Qt::ArrowCursor) << "the number column's separator";
    // A zone reaches five pixels to either side of its separator, which lies 10 left of the
    // column. With the column at 346, x 341 still counts and 342 no longer does, which also clears
    // DragBorder.
    hover(left(3) - 10 + 5);
    EXPECT_EQ(pointer(), Qt::SizeHorCursor);
    EXPECT_EQ(list.DragBorder(), 2);
    hover(left(3) - 10 + 6);
    EXPECT_EQ(pointer(), Qt::ArrowCursor);
    EXPECT_EQ(list.DragBorder(), 0);
    // Border 5's separator falls at 755, where the bar begins, so the pointer goes three pixels
    // left of it, still inside the zone. The arrow shows, but DragBorder keeps the 0 left by the
    // previous hover.
    hover(left(6) - 13); // border 5, left of the scroll bar
    EXPECT_EQ(pointer(), Qt::SizeHorCursor);
    EXPECT_EQ(list.DragBorder(), 0);

    hover(left(2) - 10);
    // The hover just before put the sizing arrow up, so this event has something to reset.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(list.SortButton(2), &enter);
    EXPECT_EQ(pointer(), Qt::ArrowCursor) << "a header button resets the pointer";
}

TEST_F(ListPlusMouse, ADraggedBorderMovesItsColumnsAndHeader) {
    const int c4 = left(4);
    // The column starts 10 right of the pointer, at 310. Its button follows at 301, the picker 17
    // further left, and the separator is redrawn at 300, so one drag has to update all of them.
    drag(left(3) - 10, 300);
    EXPECT_EQ(left(3), 310);
    EXPECT_EQ(left(4), c4);
    EXPECT_EQ(list.SortButton(2)->width(), 310 - left(2));
    EXPECT_EQ(list.SortButton(3)->geometry(), QRect(301, 0, c4 - 310, 17));
    EXPECT_EQ(list.CalanderForm2()->x(), 301 - 17);
    EXPECT_EQ(pixel(300, kHeight - 5), QColor(224, 224, 224));

    drag(300, 0);
    EXPECT_EQ(left(3), left(2) + 40);
    drag(left(3) - 10, kWidth);
    EXPECT_EQ(left(3), c4 - 40);

    // One more pixel of height is enough to cause a layout pass, which computes the default
    // columns again and drops the dragged widths.
    list.resize(kWidth, kHeight + 1);
    EXPECT_EQ(left(3), 346) << "the layout pass restores the widths";
}

TEST_F(ListPlusMouse, TheLastShownColumnKeepsFortyPixels) {
    drag(left(5) - 10, kWidth - 30);
    EXPECT_EQ(left(5), list.columns().ListWidth - 40);

    list.setCSelect(3);
    list.UserControl_Resize();
    const int c4 = left(4);
    drag(left(4) - 10, c4 - 60); // no separator is drawn there, yet it moves
    EXPECT_EQ(left(4), c4 - 50);
    // With three columns shown, column 3 is the last, so its stop is ListWidth - 40 although the
    // hidden column 4 starts further left.
    drag(left(3) - 10, kWidth);
    EXPECT_EQ(left(3), list.columns().ListWidth - 40);
}

TEST_F(ListPlusMouse, OnlyTheSizingArrowStartsADrag) {
    const listlayout::ColumnLayout before = list.columns();
    // Border 5 shows the arrow without setting DragBorder, so the drag has no border to move.
    drag(left(6) - 13, 300); // border 5
    EXPECT_EQ(list.columns().ColumnLeft, before.ColumnLeft);
    drag(250, 300); // away from any border
    EXPECT_EQ(list.columns().ColumnLeft, before.ColumnLeft);

    // The button makes no difference: the right one drags a border as well.
    drag(left(3) - 10, 300, Qt::RightButton);
    EXPECT_EQ(left(3), 310);
}

TEST_F(ListPlusMouse, ALeftReleaseMakesTheRowCurrentBeforeClick) {
    QSignalSpy clicks(&list, &ListPlus::Click);
    std::int32_t seenByHost = -1;
    // Reading the model inside the signal shows that the row was already current when Click was
    // raised. A check after the click has returned could not tell the order.
    QObject::connect(&list, &ListPlus::Click, [&] { seenByHost = list.model().GetArrayItem(); });
    // Slot 2 with the bar at 5 is position 7.
    list.sBar()->setValue(5);
    click(inSlot(2));
    EXPECT_EQ(seenByHost, 7);
    EXPECT_EQ(list.model().currentRow(), 7);
    EXPECT_TRUE(list.model().currentShown());
    EXPECT_TRUE(banded(2));

    // The header strip outside the buttons (the gap over the black separator)
    // takes the first visible row.
    click(5, Qt::LeftButton, left(1) - 10);
    EXPECT_EQ(list.model().GetArrayItem(), 5);
    EXPECT_FALSE(banded(2));
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ListPlusMouse, AClickThroughTheWindowSystemSelectsAndRaisesClick) {
    QSignalSpy clicks(&list, &ListPlus::Click);
    QTest::mouseClick(list.surface(), Qt::LeftButton, {}, QPoint(300, inSlot(3)));
    EXPECT_EQ(list.model().GetArrayItem(), 3);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ListPlusMouse, TheRowIndexComesThroughTheDisplayOrder) {
    reverseOrder(list.model());
    click(inSlot(1));
    EXPECT_EQ(list.model().GetArrayItem(), 1);
    // Reversing 30 rows puts row 28 at position 1 (29 - 1). GetArrayItem gives the position,
    // currentRow the row index behind it.
    EXPECT_EQ(list.model().currentRow(), 28);
}

TEST_F(ListPlusMouse, ReleasesBelowTheRowsOrWithOtherButtonsSelectNothing) {
    fill(3);
    click(inSlot(1));
    QSignalSpy clicks(&list, &ListPlus::Click);
    // Three rows fill slots 0 to 2, so slot 3 is empty. The position stays at 1 although the click
    // is still reported.
    click(inSlot(3));
    EXPECT_EQ(list.model().GetArrayItem(), 1);
    click(inSlot(2), Qt::RightButton);
    EXPECT_EQ(list.model().GetArrayItem(), 1);
    EXPECT_EQ(clicks.count(), 2) << "both are still clicks for the host";
}

TEST_F(ListPlusMouse, ClicksThatSelectNoRowForgetTheClickedRowAndItsMark) {
    // Row 2 is clicked afresh before each action, so there is a mark to lose. The ASSERT macros
    // need a function returning void, and a failed one leaves just this lambda; the remaining
    // cases still run.
    const auto clickThen = [&](const char* then, const std::function<void()>& action) {
        click(inSlot(2));
        ASSERT_EQ(list.clickedPosition(), 2);
        ASSERT_TRUE(banded(2));
        action();
        EXPECT_FALSE(list.clickedPosition()) << then;
        EXPECT_FALSE(list.model().currentShown()) << then;
        EXPECT_FALSE(banded(2)) << then;
    };
    clickThen("the end of a border drag over a row", [&] { drag(left(3) - 10, 300); });
    clickThen("a header button", [&] { QTest::mouseClick(list.SortButton(3), Qt::LeftButton); });
    // This leaves three rows, which the last case relies on: slot 2 is still a row to click and
    // slot 3 is empty.
    clickThen("a new listing", [&] { fill(3); });
    clickThen("a click below the three rows", [&] { click(inSlot(3)); });
}

TEST_F(ListPlusMouse, TheWheelScrollsTheDesktopsLinesPerNotchThroughTheScrollBar) {
    const int lines = QApplication::wheelScrollLines();
    // Three notches in a row follow, so the range must be longer than that; otherwise the bar
    // would stop at its end and hide a wrong step.
    ASSERT_GT(list.sBar()->ValueMax(), 3 * lines);
    QSignalSpy changes(list.sBar(), &RealvScroll::Change);
    // Turned where the pointer is: the rows, the scroll bar, a header button.
    const auto turn = [&](QWidget* under, int delta) {
        // Qt counts 120 for a wheel notch, negative towards the user. The pixel delta is left
        // empty, so the angle delta alone has to move the bar.
        const QPointF at(under->width() / 2.0, under->height() / 2.0);
        QWheelEvent wheel(at, under->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
    };
    turn(list.surface(), -120); // a notch towards the user scrolls down
    EXPECT_EQ(list.sBar()->Value(), lines);
    turn(list.sBar(), -120);
    EXPECT_EQ(list.sBar()->Value(), 2 * lines);
    turn(list.SortButton(3), -120);
    EXPECT_EQ(list.sBar()->Value(), 3 * lines);
    EXPECT_EQ(changes.count(), 3);
    turn(list.surface(), 60); // half notches add up
    turn(list.surface(), 60);
    EXPECT_EQ(list.sBar()->Value(), 2 * lines);
    turn(list.surface(), 120 * 100);
    EXPECT_EQ(list.sBar()->Value(), 0);
    turn(list.surface(), -120 * 100);
    EXPECT_EQ(list.sBar()->Value(), list.sBar()->ValueMax());

    fill(3); // fits: nothing to scroll
    turn(list.surface(), -120);
    EXPECT_EQ(list.sBar()->Value(), 0);
}

TEST_F(ListPlusMouse, ADoubleClickRaisesClickThenDblClick) {
    QStringList events;
    QObject::connect(&list, &ListPlus::Click, [&] { events << QStringLiteral("Click"); });
    QObject::connect(&list, &ListPlus::DblClick, [&] {
        events << QStringLiteral("DblClick %1").arg(list.model().GetArrayItem());
    });
    // The order the window system delivers a double click in.
    const QPointF at(300, inSlot(4));
    // Two presses and two releases make a single Click. The first click has already made position
    // 4 current, so the host can read it when DblClick arrives.
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, {});
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, {});
    EXPECT_EQ(events, (QStringList{QStringLiteral("Click"), QStringLiteral("DblClick 4")}));
}

// In this mode a click turns the row's selected flag over and shows no current mark, so the band
// comes from the flag alone. The position still follows the clicks, even to a row that has just
// been deselected.
TEST_F(ListPlusMouse, MultiSelectFlipsTheClickedRow) {
    list.setMSelect(true);
    click(inSlot(2));
    EXPECT_TRUE(list.model().isSelected(2));
    EXPECT_FALSE(list.model().currentShown());
    EXPECT_TRUE(banded(2));
    click(inSlot(4));
    click(inSlot(2));
    EXPECT_FALSE(list.model().isSelected(2));
    EXPECT_FALSE(banded(2));
    EXPECT_TRUE(banded(4));
    EXPECT_EQ(list.model().GetArrayItem(), 2);
}

TEST_F(ListPlusMouse, TheHostsModeKeepsSetFlags) {
    // Without multi-select a click marks row 2 as current and leaves the flags alone, so row 5
    // stays banded beside it.
    list.model().setSelected(5, true);
    click(inSlot(2));
    EXPECT_FALSE(list.model().isSelected(2));
    EXPECT_TRUE(banded(2));
    EXPECT_TRUE(banded(5));
}

TEST_F(ListPlusMouse, HeaderButtonsReportTheirColumn) {
    QSignalSpy headers(&list, &ListPlus::headerClicked);
    QSignalSpy clicks(&list, &ListPlus::Click);
    QTest::mouseClick(list.SortButton(3), Qt::LeftButton);
    QTest::mouseClick(list.SortButton(0), Qt::LeftButton);
    ASSERT_EQ(headers.count(), 2);
    EXPECT_EQ(headers.at(0).at(0).toInt(), 3);
    EXPECT_EQ(headers.at(1).at(0).toInt(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ListPlusMouse, ADisabledListGetsNoClicks) {
    QSignalSpy clicks(&list, &ListPlus::Click);
    list.setEnabled(false);
    QTest::mouseClick(list.surface(), Qt::LeftButton, {}, QPoint(300, inSlot(3)));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(list.model().GetArrayItem(), 0);
}

TEST_F(ListPlusMouse, KeysGoToTheHost) {
    QSignalSpy downs(&list, &ListPlus::KeyDown);
    QSignalSpy presses(&list, &ListPlus::KeyPress);
    QKeyEvent shiftA(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(list.surface(), &shiftA);
    QTest::keyClick(list.surface(), Qt::Key_F5);
    // Tab raises neither signal, as Qt uses it to move the focus. F5 carries no text, so it raises
    // KeyDown but no KeyPress.
    QTest::keyClick(list.surface(), Qt::Key_Tab);
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs.at(0).at(0).toInt(), int(Qt::Key_A));
    EXPECT_EQ(downs.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(downs.at(1).at(0).toInt(), int(Qt::Key_F5));
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).toInt(), int('A'));
    EXPECT_EQ(list.model().GetArrayItem(), 0) << "keys move no row";
}

namespace {
// A press and release on the vertical bar, beside a row, with the bar enabled
// (more rows than fit) and disabled (all fit).
struct BarClick {
    const char* name;
    int rows;
    bool enabled;
};

// WithParamInterface adds parameters to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class ListPlusBarClick : public ListPlusMouse, public testing::WithParamInterface<BarClick> {};

} // namespace

TEST_P(ListPlusBarClick, NeverReachesTheRowBesideIt) {
    fill(GetParam().rows);
    RealvScroll* bar = list.sBar();
    ASSERT_EQ(bar->isEnabled(), GetParam().enabled);
    QSignalSpy clicks(&list, &ListPlus::Click);
    // Through the window, as the window system delivers it: the widget under
    // the pointer gets it first.
    const QPoint beside = bar->mapTo(list.window(), QPoint(bar->width() / 2, inSlot(2)));
    // Slot 2 holds a row with 3 rows and with 30, so a click passed on by the bar would leave a
    // mark there.
    QTest::mouseClick(list.window()->windowHandle(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(list.clickedPosition());
    EXPECT_FALSE(list.model().currentShown());
    EXPECT_FALSE(banded(2));
}

INSTANTIATE_TEST_SUITE_P(Bars, ListPlusBarClick,
                         testing::Values(BarClick{"Enabled", 30, true},
                                         BarClick{"Disabled", 3, false}),
                         [](const testing::TestParamInfo<BarClick>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// A list longer than a page, with the focus on it as a Tab would put it.
class ListPlusKeys : public ListPlusFixture {
protected:
    void SetUp() override {
        ListPlusFixture::SetUp();
        fill(100);
        list.activateWindow();
        list.setFocus(Qt::TabFocusReason);
        // Window activation can take effect later than the call, so the set-up waits until some
        // widget has the focus. The next assertion makes sure it is the surface, because press
        // sends its keys to whichever widget has it. If either fails, the test body is skipped.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
        ASSERT_EQ(QApplication::focusWidget(), list.surface());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The lines drawn whole below the header.
    int page() const { return (list.surface()->height() - 18) / list.RowHeight(); }
    int outlined(int slot) {
        const QColor outline = list.surface()->palette().color(QPalette::Highlight);
        return count(list.surface()->grab().toImage(), QRect(0, rowTop(slot), 1, list.RowHeight()),
                     outline);
    }
    qint32 current() const { return list.model().GetArrayItem(); }
    qint32 firstShown() const { return list.sBar()->Value(); }
};

} // namespace

TEST_F(ListPlusKeys, ArrowsPagesAndEndsMoveTheCurrentLineAndTheViewFollows) {
    struct Step {
        const char* name;
        Qt::Key key;
        std::function<qint32(int page)> position;
        std::function<qint32(int page)> first;
    };
    const Step steps[] = {
        {"first Down marks the first shown line", Qt::Key_Down, [](int) { return 0; },
         [](int) { return 0; }},
        {"Down", Qt::Key_Down, [](int) { return 1; }, [](int) { return 0; }},
        {"Up", Qt::Key_Up, [](int) { return 0; }, [](int) { return 0; }},
        {"Up at the top stays", Qt::Key_Up, [](int) { return 0; }, [](int) { return 0; }},
        {"PgDn moves a page and scrolls to show it", Qt::Key_PageDown, [](int p) { return p; },
         [](int) { return 1; }},
        {"PgDn again", Qt::Key_PageDown, [](int p) { return 2 * p; }, [](int p) { return p + 1; }},
        {"PgUp scrolls back to the line", Qt::Key_PageUp, [](int p) { return p; },
         [](int p) { return p; }},
        {"Down stays in view", Qt::Key_Down, [](int p) { return p + 1; }, [](int p) { return p; }},
        {"End", Qt::Key_End, [](int) { return 99; }, [](int p) { return 99 - p + 1; }},
        {"Down at the end stays", Qt::Key_Down, [](int) { return 99; },
         [](int p) { return 99 - p + 1; }},
        {"Home", Qt::Key_Home, [](int) { return 0; }, [](int) { return 0; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        press(step.key);
        EXPECT_EQ(current(), step.position(page()));
        EXPECT_TRUE(list.model().currentShown());
        // The bar cannot pass ValueMax, which can be less than 99 - p + 1. With 15-pixel rows on
        // 300 pixels a page is 18, giving 82, while the maximum is 99 - 283 / 15 + 1, rounded to
        // 81.
        EXPECT_EQ(firstShown(), std::min(step.first(page()), list.sBar()->ValueMax()));
    }
}

TEST_F(ListPlusKeys, TheLastLineIsInViewAfterEnd) {
    press(Qt::Key_End);
    const int slot = current() - firstShown();
    EXPECT_GE(slot, 0);
    EXPECT_LE(rowTop(slot) + list.RowHeight(), list.surface()->height()) << "drawn whole";
}

TEST_F(ListPlusKeys, SpaceClicksAndEnterOpensTheCurrentLine) {
    QSignalSpy clicks(&list, &ListPlus::Click);
    QSignalSpy opens(&list, &ListPlus::DblClick);
    // The first Down marks position 0 without moving, so it takes two to reach 1.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_FALSE(list.clickedPosition()) << "moving is no click";
    EXPECT_EQ(clicks.count(), 0);
    press(Qt::Key_Space);
    EXPECT_EQ(list.clickedPosition(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(opens.count(), 0);
    // Enter raises Click as well as DblClick, so the click count goes from 1 to 2.
    press(Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(opens.count(), 1);
    EXPECT_EQ(list.clickedPosition(), 1);
}

TEST_F(ListPlusKeys, AMoveForgetsTheClickedLine) {
    // The spy is set up before the mouse click, so a count of 1 also shows that the click itself
    // does not raise this signal.
    QSignalSpy moved(&list, &ListPlus::currentMovedByKey);
    click(rowTop(3) + 4);
    ASSERT_EQ(list.clickedPosition(), 3);
    press(Qt::Key_Down);
    EXPECT_EQ(current(), 4);
    EXPECT_FALSE(list.clickedPosition());
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(ListPlusKeys, ModifiedKeysAndOtherKeysMoveNothing) {
    // This puts the mark on position 0, where a further move would show as 1.
    press(Qt::Key_Down);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ControlModifier);
    press(Qt::Key_F5);
    EXPECT_EQ(current(), 0);
}

TEST_F(ListPlusKeys, TheFocusIsOutlinedOnTheCurrentLine) {
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // The outline's left edge runs down the current line only.
    EXPECT_GE(outlined(1), list.RowHeight() - 1);
    EXPECT_EQ(outlined(3), 0);
    list.surface()->clearFocus();
    EXPECT_EQ(outlined(1), 0) << "no outline without the focus";
}
