/*
 * Drives the scroll bar widget with synthetic mouse and key events and checks its value, thumb
 * place, pixels, timer and signals. A mouse press on an arrow or the track only starts the timer;
 * the steps come from autoRepeatTick(), which the tests call by hand instead of waiting. Expected
 * thumb tops follow one rule: the value's share of (height - length - 23) rows, plus 17 after a
 * step toward the maximum, held between row 17 and height - length - 22. The 240-row bar with a
 * thumb length of 5 thus has 212 rows to share out.
 */
#include "scrollbar/RealvScroll.h"

#include "scrollbar/PointerShape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const quint32 kColour = 0x00C08040;

// A shown 27 x 240 bar in a non-white colour (so frame and black differ),
// range 0 to 100; the thumb length is then 5.
class RealvScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar.setBackColor(kColour);
        bar.resize(27, 240);
        bar.show();
    }

    // Finds the timer by its object name, so the widget must keep that name; the result is
    // dereferenced unchecked.
    QTimer& timer() { return *bar.findChild<QTimer*>(QStringLiteral("Timer1")); }
    // Grabbing renders the widget anew, so the pixel is what a user would see, focus mark
    // included.
    QColor pixel(int x, int y) { return QColor(bar.grab().toImage().pixel(x, y)); }
    QColor shade(int k) const { return QColor(Shades(kColour)(k)); }
    void press(int y) { QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(13, y)); }
    void release(int y) { QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(13, y)); }
    void moveTo(int y) { QTest::mouseMove(&bar, QPoint(13, y)); }
    int top() const { return bar.state().ThumbTop; }
    int length() const { return bar.state().ThumbLength; }

    RealvScroll bar;
};

} // namespace

// Built without the fixture, whose SetUp() would replace the default size and colour.
TEST(RealvScrollNew, StartsAt27By108WithTheDefaults) {
    RealvScroll bar;
    EXPECT_EQ(bar.size(), QSize(27, 108));
    EXPECT_EQ(bar.BackColor(), 0x00FFFFFFu);
    EXPECT_EQ(bar.ValueMin(), 0);
    EXPECT_EQ(bar.ValueMax(), 100);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(bar.ValueLargeChange(), 5);
    EXPECT_EQ(bar.ValueSmallChange(), 1);
    EXPECT_TRUE(bar.Enabled());
    const QTimer* timer = bar.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
}

TEST_F(RealvScrollTest, ShowsTrackAndThumbAtTheValue) {
    EXPECT_EQ(length(), 5);
    // The minimum's share of the rows is 0, which is raised to 17, the first row allowed.
    EXPECT_EQ(top(), 17);
    EXPECT_EQ(pixel(1, 100), shade(16));
    EXPECT_EQ(pixel(14, 233), QColor(Qt::black));
    EXPECT_EQ(pixel(3, 20), shade(18)) << "thumb face, rows 20 to 23";
    // In the dither, pixels whose x + y is even have shade 11 and the others shade 20. Here 3 +
    // 215 is even; below, 3 + 20 is odd, so the row the thumb has left shows 20.
    EXPECT_EQ(pixel(3, 215), shade(11)) << "dither";

    QSignalSpy changes(&bar, &RealvScroll::Change);
    bar.setValue(100);
    EXPECT_EQ(top(), 212);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(pixel(3, 215), shade(18));
    EXPECT_EQ(pixel(3, 20), shade(20));
}

TEST_F(RealvScrollTest, RangeWritesWaitForTheNextRenderPass) {
    // Writing the range changes neither length nor picture by itself; Refresh() or a resize makes
    // the pass that works them out.
    bar.setValueMax(10);
    EXPECT_EQ(length(), 5);
    bar.Refresh();
    EXPECT_EQ(length(), 50) << "200 rows / 2 pages / 2";
    // The thumb's face runs from top + 3 to top + length + 1, here rows 20 to 68, so this probes
    // its last row.
    EXPECT_EQ(pixel(3, 17 + 51), shade(18));

    // Without a large change the length cannot be computed and is kept; the
    // top still follows the new height.
    bar.setValueLargeChange(0);
    bar.setValue(5);
    bar.resize(27, 300);
    EXPECT_EQ(length(), 50);
    EXPECT_EQ(top(), 114) << "half of 227 rows, rounded to even";
}

TEST_F(RealvScrollTest, BackColorRedrawsInItsShades) {
    bar.setBackColor(0x00FFFFFF);
    // Shade 16 of white is 255 * 16 / 20 = 204; shade 18 is 229.5, which rounds to the even 230.
    EXPECT_EQ(pixel(1, 100), QColor(204, 204, 204));
    EXPECT_EQ(pixel(3, 20), QColor(230, 230, 230));
}

// With value 50 the top is 106 and only rows strictly between 106 and 117 grab the thumb. Row 116
// still drags although the thumb is painted no further than row 115.
TEST_F(RealvScrollTest, PressZonesAroundTheThumb) {
    bar.setValue(50);
    const int T = top();
    const struct {
        const char* name;
        int y;
        bool drags;
    } rows[] = {{"just inside the top", T + 1, true},
                {"first row below the thumb", T + length() + 5, true},
                {"the top row", T, false},
                {"3 rows above", T - 3, false},
                {"second row below", T + length() + 6, false}};
    for (const auto& row : rows) {
        QSignalSpy changes(&bar, &RealvScroll::Change);
        press(row.y);
        EXPECT_EQ(bar.state().Dragging, row.drags) << row.name;
        EXPECT_EQ(timer().isActive(), !row.drags) << row.name;
        // Beside the thumb the press does start the timer, but the tick finds the press point
        // already reached. It then gives no step at all, and so no Change, unlike an arrow held at
        // the end of the range.
        if (timer().isActive())
            bar.autoRepeatTick();
        EXPECT_EQ(changes.count(), 0) << row.name << ": no step";
        EXPECT_EQ(bar.Value(), 50) << row.name;
        release(row.y);
        EXPECT_FALSE(bar.state().Dragging);
        EXPECT_FALSE(timer().isActive());
    }
}

TEST_F(RealvScrollTest, DragPastBothEnds) {
    bar.setValue(50);
    QSignalSpy changes(&bar, &RealvScroll::Change);
    QSignalSpy ups(&bar, &RealvScroll::MouseUp);
    press(top() + 3);
    moveTo(-30);
    EXPECT_EQ(top(), 17);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(pixel(3, 20), shade(18));
    moveTo(500);
    // A drag can reach row 213, the lowest allowed, while setValue(100) puts the thumb at 212.
    EXPECT_EQ(top(), 240 - (5 + 22));
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(changes.count(), 2);
    release(500);
    ASSERT_EQ(ups.count(), 1);
    // The signal carries the button first and the pointer's x and y third and fourth. The y of 500
    // is passed on as it is, though it lies below the bar.
    EXPECT_EQ(ups[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(ups[0][2].toFloat(), 13.0f);
    EXPECT_EQ(ups[0][3].toFloat(), 500.0f);
    moveTo(100);
    EXPECT_EQ(changes.count(), 2) << "no drag after the release";
}

TEST_F(RealvScrollTest, HeldArrowStepsSlowThenFast) {
    bar.setValue(50);
    QSignalSpy changes(&bar, &RealvScroll::Change);
    press(5);
    EXPECT_TRUE(timer().isActive());
    EXPECT_EQ(timer().interval(), 100);
    EXPECT_EQ(bar.Value(), 50) << "the first step waits for the first tick";
    bar.autoRepeatTick();
    bar.autoRepeatTick();
    EXPECT_EQ(bar.Value(), 48);
    // The first arrow step switches the timer from the slow interval to the fast one.
    EXPECT_EQ(timer().interval(), 10);
    EXPECT_EQ(changes.count(), 2);
    release(5);
    EXPECT_FALSE(timer().isActive());
    EXPECT_EQ(timer().interval(), 10) << "a release keeps the interval";
}

// A tick that leaves the value as it was still counts as a step here, so listeners get one Change
// for each tick.
TEST_F(RealvScrollTest, DownArrowHeldAtTheMaximumStillRaisesChange) {
    bar.setValue(100);
    QSignalSpy changes(&bar, &RealvScroll::Change);
    press(240 - 9);
    bar.autoRepeatTick();
    bar.autoRepeatTick();
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(RealvScrollTest, StepTowardTheMaximumPlacesTheThumbLower) {
    bar.setValue(50);
    bar.setFocus();
    QTest::keyPress(&bar, Qt::Key_PageDown);
    EXPECT_EQ(bar.Value(), 55);
    // Value 55 has a share of 116.6 rows, rounded to 117, and the step adds 17. Writing the same
    // value afterwards places the thumb without the addition, so a write of an unchanged value
    // must not be skipped.
    EXPECT_EQ(top(), 117 + 17);
    QTest::keyRelease(&bar, Qt::Key_PageDown);
    bar.setValue(55);
    EXPECT_EQ(top(), 117);
}

TEST_F(RealvScrollTest, TrackPageDownStopsOnceThePressIsPassed) {
    // Range 20 gives a 25-row thumb that one page moves past the press point.
    bar.setValueMax(20);
    bar.Refresh();
    ASSERT_EQ(length(), 25);
    // The thumb covers the rows from 17 and its grab band ends before row 48, so row 60 is track.
    // One page takes the value to 5 of 20: 192 / 4 = 48, plus 17 gives top 65. That is past the
    // press, which stops the timer.
    press(60);
    bar.autoRepeatTick();
    EXPECT_EQ(bar.Value(), 5);
    EXPECT_EQ(top(), 65);
    EXPECT_FALSE(timer().isActive());
}

TEST_F(RealvScrollTest, TrackPageDownStallsWhenTheThumbReachesThePress) {
    press(100);
    QSignalSpy changes(&bar, &RealvScroll::Change);
    for (int i = 0; i < 20; ++i)
        bar.autoRepeatTick();
    // At 30 the top is 64 + 17 = 81 and its band ends before row 92, so paging goes on. At 35 it
    // is 74 + 17 = 91, and row 100 now lies within the band. The other 13 ticks do nothing, and
    // since 91 is not past 100 the timer is not stopped.
    EXPECT_EQ(bar.Value(), 35);
    EXPECT_EQ(changes.count(), 7);
    EXPECT_TRUE(timer().isActive()) << "runs without effect until the release";
}

// A write above the maximum is stored as the maximum, while one below the minimum is stored as
// given and only the thumb is held at row 17. Each write raises both signals once.
TEST_F(RealvScrollTest, ValueWritesOutsideTheRange) {
    QSignalSpy changes(&bar, &RealvScroll::Change);
    QSignalSpy notes(&bar, &RealvScroll::propertyChanged);
    bar.setValue(250);
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(top(), 212);
    bar.setValue(-20);
    EXPECT_EQ(bar.Value(), -20);
    EXPECT_EQ(top(), 17);
    EXPECT_EQ(changes.count(), 2);
    ASSERT_EQ(notes.count(), 2);
    EXPECT_EQ(notes[0][0].toString(), QStringLiteral("Value"));
}

// Keys differ from the mouse in two ways: the press itself makes the first step, and the release
// sets the interval back to 100. The line keys are therefore at the fast interval as soon as they
// are pressed.
TEST_F(RealvScrollTest, KeysRepeatUntilReleased) {
    const struct {
        Qt::Key key;
        ScrollRepeat mode;
        int interval;
        qint32 afterOneStep;
        qint32 afterTwoSteps;
    } rows[] = {{Qt::Key_PageUp, ScrollRepeat::PageUp, 100, 45, 40},
                {Qt::Key_PageDown, ScrollRepeat::PageDown, 100, 55, 60},
                {Qt::Key_Up, ScrollRepeat::LineUp, 10, 49, 48},
                {Qt::Key_Down, ScrollRepeat::LineDown, 10, 51, 52}};
    for (const auto& row : rows) {
        bar.setValue(50);
        // The press steps at once, so a quick tap moves too.
        QTest::keyPress(&bar, row.key);
        EXPECT_EQ(bar.state().RepeatMode, row.mode);
        EXPECT_EQ(bar.Value(), row.afterOneStep);
        EXPECT_TRUE(timer().isActive());
        EXPECT_EQ(timer().interval(), row.interval);
        bar.autoRepeatTick();
        EXPECT_EQ(bar.Value(), row.afterTwoSteps);

        // The system's key repeat sends release and press pairs: they must not
        // end the repeat, restart the timer or step beside it.
        QKeyEvent repeatRelease(QEvent::KeyRelease, row.key, Qt::NoModifier, QString(), true);
        // The last argument marks the event as an automatic repeat, which is how the widget can
        // tell it from a new press.
        QKeyEvent repeatPress(QEvent::KeyPress, row.key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&bar, &repeatRelease);
        QApplication::sendEvent(&bar, &repeatPress);
        EXPECT_TRUE(timer().isActive());
        EXPECT_EQ(timer().interval(), row.interval);
        EXPECT_EQ(bar.Value(), row.afterTwoSteps);

        QTest::keyRelease(&bar, row.key);
        EXPECT_EQ(bar.state().RepeatMode, ScrollRepeat::Mouse);
        EXPECT_FALSE(timer().isActive());
        EXPECT_EQ(timer().interval(), 100);
    }
    QTest::keyPress(&bar, Qt::Key_A);
    EXPECT_FALSE(timer().isActive()) << "other keys start nothing";
}

// With minimum and maximum equal, neither a page count nor a share of the rows can be computed, so
// the length stays 5 and the top stays where value 50 put it, at row 106.
TEST_F(RealvScrollTest, EmptyRangeStepsWithoutDividingByZero) {
    bar.setValue(50);
    const int placed = top();
    bar.setValueMax(0);
    bar.setValueMin(0);
    bar.setValue(0);
    EXPECT_EQ(top(), placed);
    bar.Refresh();
    EXPECT_EQ(length(), 5);
    EXPECT_EQ(top(), placed);
    QSignalSpy changes(&bar, &RealvScroll::Change);
    // Row 235 is on the down button. The value is already at the maximum, so the tick changes
    // nothing but still raises Change.
    press(235);
    bar.autoRepeatTick();
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(top(), placed);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(RealvScrollTest, DisablingEndsAHeldPress) {
    press(5);
    ASSERT_TRUE(timer().isActive());
    // Qt gives a disabled widget no mouse events, so the timer has to be stopped here and not in
    // the release.
    bar.setEnabled(false);
    EXPECT_FALSE(timer().isActive()) << "the release would never arrive";
    EXPECT_FALSE(bar.Enabled());
}

TEST(RealvScrollFocus, MarkShowsFromTheFirstClickUntilFocusLeaves) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* bar = new RealvScroll(&window);
    bar->setBackColor(kColour);
    bar->setFixedSize(27, 240);
    layout->addWidget(other);
    layout->addWidget(bar);
    window.show();
    // A widget has the keyboard focus only while its window is active, so without this wait the
    // focus checks below would fail.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // Column 0 is the outer frame, shade 11 without the mark and black with it; row 120 is well
    // away from both buttons.
    const auto corner = [&] { return QColor(bar->grab().toImage().pixel(0, 120)); };
    EXPECT_EQ(corner(), QColor(Shades(kColour)(11)));

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(13, 150));
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_EQ(corner(), QColor(Qt::black));

    // Focus leaving while a key is held also ends the key's repeat.
    QTest::keyPress(bar, Qt::Key_PageDown);
    other->setFocus();
    EXPECT_EQ(corner(), QColor(Shades(kColour)(11)));
    EXPECT_EQ(bar->state().RepeatMode, ScrollRepeat::Mouse);
    EXPECT_FALSE(bar->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

TEST_F(RealvScrollTest, RealTimerDrivesTheSteps) {
    // Sets both the slow and the fast interval to 1 ms, so three steps come quickly; the 5 seconds
    // below are only a limit.
    bar.setRepeatIntervals(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
    QSignalSpy changes(&bar, &RealvScroll::Change);
    press(235);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() >= 3; }, 5000));
    release(235);
    // Each change from 0 is a small step of 1, and more ticks may have come before the release,
    // hence "at least".
    EXPECT_GE(bar.Value(), 3);
}

TEST(RealvScrollNotes, WritesNotifyTheHost) {
    QWidget parent;
    // The parent owns the bar and deletes it, so it is not freed here.
    auto& bar = *new RealvScroll(&parent);
    QSignalSpy notes(&bar, &RealvScroll::propertyChanged);
    bar.setBackColor(1);
    bar.setValueMax(9);
    bar.setValueMin(1);
    bar.setValueLargeChange(2);
    bar.setValueSmallChange(2);
    bar.setMousePointer(3);
    bar.setMouseIcon(QImage(4, 4, QImage::Format_RGB32));
    bar.setEnabled(false);
    bar.setEnabled(true);
    // Qt passes the disabled state on to child widgets, but that must add no third "Enabled" to
    // the list.
    parent.setEnabled(false); // not the bar's own setting
    QStringList names;
    for (const auto& note : notes)
        names.append(note[0].toString());
    EXPECT_EQ(names.join(u' ').toStdString(),
              "BackColor ValueMax ValueMin ValueLargeChange "
              "ValueSmallChange MousePointer MouseIcon Enabled Enabled");
}

TEST_F(RealvScrollTest, PointerNumbers) {
    bar.setMousePointer(3);
    EXPECT_EQ(bar.cursor().shape(), Qt::CrossCursor);
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    bar.setMouseIcon(icon);
    bar.setMousePointer(kCustomPointer);
    EXPECT_EQ(bar.cursor().shape(), Qt::BitmapCursor);
    // Leaving the custom pointer must drop the icon's cursor although the icon itself is still
    // set.
    bar.setMousePointer(0);
    EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor) << "the default pointer again";
}

TEST_F(RealvScrollTest, SavesOnlyWhatDiffersInItsOrder) {
    PropertyBag fresh;
    // A bar with untouched defaults writes no property at all.
    RealvScroll().writeProperties(fresh);
    EXPECT_TRUE(fresh.isEmpty());

    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // The setters run in another order than the expected keys, which shows that the saved order is
    // the widget's own. BackColor is there because SetUp() changed it.
    bar.setValueSmallChange(2);
    bar.setValueMax(7);
    bar.setMouseIcon(icon);
    bar.setMousePointer(kCustomPointer);
    bar.setEnabled(false);
    PropertyBag saved;
    bar.writeProperties(saved);
    EXPECT_EQ(saved.keys().join(u' ').toStdString(),
              "BackColor ValueMax Enabled MousePointer MouseIcon ValueSmallChange");

    RealvScroll loaded;
    QSignalSpy notes(&loaded, &RealvScroll::propertyChanged);
    loaded.readProperties(PropertyBag::fromText(saved.toText()).value());
    // Loading goes round the notifications, so a host is not told of changes it has just supplied
    // itself.
    EXPECT_EQ(notes.count(), 0);
    EXPECT_EQ(loaded.BackColor(), kColour);
    EXPECT_EQ(loaded.ValueMax(), 7);
    EXPECT_EQ(loaded.ValueSmallChange(), 2);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.MousePointer(), kCustomPointer);
    EXPECT_EQ(loaded.MouseIcon().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(loaded.cursor().shape(), Qt::BitmapCursor);
    PropertyBag again;
    loaded.writeProperties(again);
    // Saving the loaded bar must give an equal bag, so nothing is lost or added on the way through
    // text.
    EXPECT_EQ(again, saved);
}

TEST_F(RealvScrollTest, LoadingDrawsNothingUntilTheNextPass) {
    PropertyBag bag;
    bag.write(u"BackColor", quint32(0x00FFFFFF), quint32(0));
    bag.write(u"Value", qint32(100), 0);
    const QImage before = bar.grab().toImage();
    bar.readProperties(bag);
    // The values are already stored, yet the bar still shows its earlier picture, as painting does
    // not work out the track and thumb again.
    EXPECT_EQ(bar.grab().toImage(), before);
    EXPECT_EQ(bar.BackColor(), 0x00FFFFFFu);
    EXPECT_EQ(bar.Value(), 100);
    bar.Refresh();
    EXPECT_EQ(top(), 212);
    EXPECT_EQ(pixel(1, 100), QColor(204, 204, 204));
}
