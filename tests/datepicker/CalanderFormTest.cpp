/*
 * Drives the date picker through its real child controls and its public methods, and checks text,
 * size, signals, focus and painted pixels. The picker shows itself in three sizes: just its button
 * when collapsed, the text box after WLoss, and the whole calendar when open. A date set by text
 * or by setTheDate moves the month and year boxes and the day buttons, and a choice made there
 * flows back into the text. Each fixture test starts with a fresh, shown picker whose messages are
 * collected in a list. Expected dates are built with FormatDate, so that they follow the system
 * locale.
 */
#include "datepicker/widgets/CalanderForm.h"

#include "common/ColorValue.h"
#include "datepicker/core/MonthGrid.h"
#include "filetimes/DateText.h"
#include "filetimes/FileDates.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The fields after the day are zero, so a result can be compared for equality with a date that
// carries no time.
DateTimeValue day(int year, int month, int d) {
    return dateTimeValue({year, month, d, 0, 0, 0});
}

// Pixels of a widget's picture within a few shades of a text colour value as
// the picker shows it on the button face: made legible there.
int pixelsNear(QWidget* widget, quint32 colorValue) {
    const QImage image = widget->grab().toImage();
    // The raw constant would be the wrong thing to look for, since colorPair may shift it for
    // contrast. The same function and the widget's own palette give the colour really painted.
    const QColor want = colorPair(colorValue, 0x8000000F, widget->palette()).text;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor got = image.pixelColor(x, y);
            // A pixel counts when all three channels are less than 40 away, which lets in glyph
            // edges that are partly blended with the background.
            count += std::abs(got.red() - want.red()) < 40 &&
                     std::abs(got.green() - want.green()) < 40 &&
                     std::abs(got.blue() - want.blue()) < 40;
        }
    return count;
}

// Holds the picker and the messages it gave, so that a test can check both what was said and how
// often.
class CalanderFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook appends to the list, so a refusal can be read back by the test once the call
        // that caused it returns.
        picker.setMessageHook([this](const QString& text) { messages << text; });
        picker.show();
    }
    QPushButton* dayButton(int i) { return picker.controls().Calandera[std::size_t(i)]; }
    // Looks a day up by its caption, so a test need not know on which weekday the month starts. It
    // returns nullptr when the shown month lacks that day, so ask only for days it has.
    QPushButton* buttonOfDay(int d) {
        for (QPushButton* button : picker.controls().Calandera)
            if (button->text() == QString::number(d))
                return button;
        return nullptr;
    }
    // Delivers the event straight to the box. sendEvent returns only after the handlers have run,
    // so the check is finished by the next line, whether or not the window really had the focus.
    void leaveTheBox() {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(picker.controls().DateX, &out);
    }
    CalanderForm picker;
    QStringList messages;
};

TEST_F(CalanderFormTest, ControlsAreNamedAndPlacedInTwips) {
    for (const char* name :
         {"DateX", "CalanderButton(0)", "CalanderButton(1)", "Calender", "CMonth", "Cyear",
          "Mchange(0)", "Mchange(1)", "Calander(6)", "Calandera(0)", "Calandera(41)"})
        EXPECT_TRUE(picker.findChild<QWidget*>(QLatin1String(name))) << name;
    // There are 15 twips to a pixel and the result is rounded: 250 / 15 is 16.7 and gives 17, 280
    // / 15 is 18.7 and gives 19.
    EXPECT_EQ(picker.size(), QSize(17, 19));                              // 250 x 280
    EXPECT_EQ(dayButton(0)->size(), QSize(33, 17));                       // 495 x 255
    // Button 8 stands one row down and one column right of button 0, as a row holds seven days.
    EXPECT_EQ(dayButton(8)->pos() - dayButton(0)->pos(), QPoint(32, 16)); // 480, 240 apart
    EXPECT_EQ(picker.controls().Cyear->count(), 401);
    EXPECT_EQ(picker.controls().CMonth->itemText(0), QLocale::system().monthName(1));
    picker.WLoss();
    // 1520 x 345, wider where the locale's short date is longer than 30/01/2000.
    EXPECT_EQ(picker.size().height(), 23);
    // The exact width holds only where a date with a two-digit day and month takes at most ten
    // characters; 1520 / 15 then gives 101. In other locales the width is left unchecked.
    if (FormatDate(day(2000, 12, 28)).size() <= 10) {
        EXPECT_EQ(picker.size().width(), 101);
    }
    EXPECT_EQ(picker.controls().Calander[0]->text(), QStringLiteral("Sun"));
}

TEST_F(CalanderFormTest, TheTextBoxHoldsEveryShortDateOfTheLocaleWhole) {
    picker.WLoss();
    const QLineEdit* box = picker.controls().DateX;
    EXPECT_TRUE(picker.rect().contains(box->geometry()));
    // The frame and two pixels each side are the line edit's own.
    const int inner = box->width() - 4 -
                      2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // All twelve months are tried because a locale may write the month as a name, and names differ
    // in width.
    for (int month = 1; month <= 12; ++month) {
        const QString text = FormatDate(day(2026, month, 15));
        picker.setText(text);
        EXPECT_EQ(picker.Text(), text);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(text), inner) << text.toStdString();
    }
    // Picked from the calendar, the date arrives whole too.
    QTest::mouseClick(picker.controls().CalanderButton[0], Qt::LeftButton);
    // The loop left 15 December 2026 in the box, so the calendar opened on that month and the
    // click picks the same day again.
    QTest::mouseClick(buttonOfDay(15), Qt::LeftButton);
    EXPECT_EQ(picker.Text(), FormatDate(day(2026, 12, 15)));
    EXPECT_TRUE(dateTextValue(picker.Text()));
}

TEST_F(CalanderFormTest, OpeningSelectsTheTypedDateAndADayClickPicksAndCloses) {
    picker.setText(FormatDate(day(2022, 1, 15)));
    QSignalSpy clicks(&picker, &CalanderForm::Click);
    QSignalSpy changes(&picker, &CalanderForm::Change);
    QTest::mouseClick(picker.controls().CalanderButton[0], Qt::LeftButton);
    EXPECT_TRUE(picker.controls().Calender->isVisible());
    EXPECT_EQ(picker.size(), QSize(225, 183)); // 3375 x 2745
    // 1 January 2022 was a Saturday, the seventh column, so day d stands on button d + 5: the 1st
    // on 6, the 15th on 20, the 31st on 36. The buttons on either side belong to no day and must
    // be disabled.
    EXPECT_EQ(dayButton(6)->text(), QStringLiteral("1"));
    EXPECT_EQ(dayButton(36)->text(), QStringLiteral("31"));
    for (int i : {0, 5, 37, 41})
        EXPECT_FALSE(dayButton(i)->isEnabled()) << i;
    EXPECT_EQ(dayButton(20)->toolTip(),
              QStringLiteral("15 ") + QLocale::system().monthName(1) + QStringLiteral(" 2022"));

    QTest::mouseClick(dayButton(6 + 19), Qt::LeftButton); // the 20th
    EXPECT_EQ(picker.Text(), FormatDate(day(2022, 1, 20)));
    EXPECT_FALSE(picker.controls().Calender->isVisible());
    EXPECT_EQ(picker.size(), QSize(17, 19));
    // The spy was set before the calendar opened, so this single Click covers both the opening and
    // the pick. Change may come more than once.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(picker.TheDate(), day(2022, 1, 20));
}

TEST_F(CalanderFormTest, OpeningWithNoDateSelectsToday) {
    QTest::mouseClick(picker.controls().CalanderButton[0], Qt::LeftButton);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(picker.Text(), FormatDate(day(today.year(), today.month(), today.day())));
    // The second button closes what the first one opened.
    QTest::mouseClick(picker.controls().CalanderButton[1], Qt::LeftButton);
    EXPECT_FALSE(picker.controls().Calender->isVisible());
}

TEST_F(CalanderFormTest, MonthButtonsSelectTheLastDayAndCrossTheYear) {
    picker.setTheDate(day(2011, 1, 15));
    // A month button does not keep the day number but goes to the last day of the new month: from
    // 15 January to 28 February.
    QTest::mouseClick(picker.controls().Mchange[1], Qt::LeftButton);
    EXPECT_EQ(picker.DayText(), QStringLiteral("28"));
    EXPECT_EQ(picker.Text(), FormatDate(day(2011, 2, 28)));
    EXPECT_EQ(picker.controls().CMonth->currentText(), QLocale::system().monthName(2));

    picker.setTheDate(day(2011, 12, 3));
    QTest::mouseClick(picker.controls().Mchange[1], Qt::LeftButton);
    EXPECT_EQ(picker.Text(), FormatDate(day(2012, 1, 31)));
    EXPECT_EQ(picker.controls().Cyear->currentText(), QStringLiteral("2012"));
    // Two steps back from 31 January 2012 pass 31 December 2011 and end on 30 November 2011,
    // crossing the year in the other direction.
    QTest::mouseClick(picker.controls().Mchange[0], Qt::LeftButton);
    QTest::mouseClick(picker.controls().Mchange[0], Qt::LeftButton);
    EXPECT_EQ(picker.Text(), FormatDate(day(2011, 11, 30)));
}

TEST_F(CalanderFormTest, Day31ThenAThirtyDayMonthSelectsThe30th) {
    picker.setTheDate(day(2011, 3, 31));
    QComboBox* month = picker.controls().CMonth;
    // Setting the index from code does not emit activated, which QComboBox keeps for choices made
    // by the user. The test therefore emits it by hand after the index is in place.
    month->setCurrentIndex(3);
    emit month->activated(3); // April chosen from the list
    EXPECT_EQ(picker.DayText(), QStringLiteral("30"));
    EXPECT_EQ(picker.Text(), FormatDate(day(2011, 4, 30)));
    EXPECT_EQ(picker.TheDate(), day(2011, 4, 30));
    QTest::mouseClick(picker.controls().CalanderButton[0], Qt::LeftButton); // to see it
    EXPECT_GT(pixelsNear(buttonOfDay(30), kSelectedTextColor), 0);
    // Exactly one day may wear the selection colour; the neighbour is checked to be back in, or
    // still in, the normal one.
    EXPECT_EQ(pixelsNear(buttonOfDay(29), kSelectedTextColor), 0);
    EXPECT_GT(pixelsNear(buttonOfDay(29), kDayTextColor), 0);
}

TEST_F(CalanderFormTest, TheYearBoxKeepsTheSelectedDayMarked) {
    // 2013 has no 29 February, so the change of year must also pull the day back to the 28th and
    // move the mark with it.
    picker.setTheDate(day(2012, 2, 29));
    QComboBox* year = picker.controls().Cyear;
    year->setCurrentIndex(year->findText(QStringLiteral("2013")));
    emit year->activated(year->currentIndex());
    EXPECT_EQ(picker.Text(), FormatDate(day(2013, 2, 28)));
    QTest::mouseClick(picker.controls().CalanderButton[0], Qt::LeftButton);
    EXPECT_GT(pixelsNear(buttonOfDay(28), kSelectedTextColor), 0);
}

TEST_F(CalanderFormTest, TodayIsMagentaAndTheWeekdayOfTheSelectionIsLit) {
    const QDate today = QDate::currentDate();
    // The selection has to differ from today, because a selected day is drawn as selected even
    // when it is today. The 1st and 2nd exist in every month, so one of them is always free.
    const int other = today.day() == 1 ? 2 : 1;
    picker.setText(FormatDate(day(today.year(), today.month(), other)));
    QTest::mouseClick(picker.controls().CalanderButton[0], Qt::LeftButton);
    EXPECT_GT(pixelsNear(buttonOfDay(today.day()), kTodayTextColor), 0);
    EXPECT_GT(pixelsNear(buttonOfDay(other), kSelectedTextColor), 0);

    picker.TheDate();
    const int lit = weekdayOf(QDate(today.year(), today.month(), other));
    for (int i = 0; i < 7; ++i) {
        QLabel* label = picker.controls().Calander[std::size_t(i)];
        EXPECT_EQ(label->isEnabled(), i == lit) << i;
        // The value holds 0x80 in its blue byte. Weekday labels that are not lit are disabled and
        // must show no pixel near that colour.
        EXPECT_EQ(pixelsNear(label, 0x00800000) > 0, i == lit) << i; // navy when lit
    }
}

TEST_F(CalanderFormTest, ATypedImpossibleDateIsRefusedOnLeavingTheBox) {
    picker.setTheDate(day(2011, 2, 10));
    picker.setText(QString());
    // The box is emptied first so that it holds nothing but the typed characters, which arrive as
    // key events, as they would from a user.
    QTest::keyClicks(picker.controls().DateX, QStringLiteral("31/02/2011"));
    leaveTheBox();
    EXPECT_EQ(messages, QStringList{QStringLiteral("31/02/2011 is not a true date.")});
    // After a refusal the box goes back to the last date it held, so the impossible text does not
    // stay.
    EXPECT_EQ(picker.Text(), FormatDate(day(2011, 2, 10)));

    // A real date and an emptied box (no date chosen) pass without a word.
    for (const QString& text : {FormatDate(day(2011, 3, 4)), QString()}) {
        picker.setText(text);
        leaveTheBox();
        EXPECT_EQ(picker.Text(), text);
    }
    // Still the one message from the refusal above, so neither the real date nor the empty box
    // added another.
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(CalanderFormTest, TheTextBoxEventsReachTheContainer) {
    QLineEdit* box = picker.controls().DateX;
    // Brings the text box into view; in the collapsed picker only the button shows.
    picker.WLoss();
    QSignalSpy clicks(&picker, &CalanderForm::Click);
    QSignalSpy doubles(&picker, &CalanderForm::DblClick);
    QSignalSpy downs(&picker, &CalanderForm::KeyDown);
    QSignalSpy presses(&picker, &CalanderForm::KeyPress);
    QSignalSpy ups(&picker, &CalanderForm::KeyUp);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseDClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_GE(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    // QTest also sends the Shift key itself.
    auto keys = [](const QSignalSpy& spy) {
        // Reduces each signal to its key and modifiers, so that one pair can be searched for among
        // the extra events of the Shift key.
        QList<std::pair<int, Qt::KeyboardModifiers>> seen;
        for (const QList<QVariant>& args : spy)
            seen.append({args[0].toInt(), args[1].value<Qt::KeyboardModifiers>()});
        return seen;
    };
    EXPECT_TRUE(
        keys(downs).contains(std::pair{int(Qt::Key_A), Qt::KeyboardModifiers(Qt::ShiftModifier)}));
    EXPECT_TRUE(keys(downs).contains(std::pair{int(Qt::Key_Left), Qt::KeyboardModifiers()}));
    EXPECT_TRUE(keys(ups).contains(std::pair{int(Qt::Key_Left), Qt::KeyboardModifiers()}));
    ASSERT_EQ(presses.count(), 1);                                 // the arrow types nothing
    // The box was empty before, so its whole text is the one character typed. The signal carries
    // that character's code, not the key's.
    EXPECT_EQ(QString(QChar(presses[0][0].toInt())), box->text()); // what was typed
}

TEST_F(CalanderFormTest, TheYearAndMonthBoxesTakeNoTypedText) {
    QComboBox* year = picker.controls().Cyear;
    const QString before = year->currentText();
    // The keys go to the line edit inside the combo box, where typed text would otherwise land.
    QTest::keyClicks(year->lineEdit(), QStringLiteral("99x"));
    EXPECT_EQ(year->currentText(), before);
}

TEST(CalanderFormProperties, ReadWithDefaultsAndSaveOnlyWhatDiffers) {
    CalanderForm picker;
    // The designed state and the stored default differ for bold: it is true here and becomes false
    // once an empty bag has been read.
    EXPECT_TRUE(picker.FontBold()); // as designed, until the saved store is read
    QSignalSpy changed(&picker, &CalanderForm::propertyChanged);
    picker.readProperties(PropertyBag());
    // Loading is not an edit, so it must not report a change even though bold has just switched.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(picker.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(picker.FontSize(), 10.0f);
    EXPECT_FALSE(picker.FontBold());
    EXPECT_FALSE(picker.FontItalic());
    EXPECT_TRUE(picker.Enabled());
    EXPECT_EQ(picker.ForeColor(), 0x80000008u);
    EXPECT_EQ(picker.BackColor(), 0x80000005u);
    PropertyBag unchanged;
    picker.writeProperties(unchanged);
    EXPECT_TRUE(unchanged.isEmpty());

    picker.setBackColor(0x0000FFFF);
    picker.setFontItalic(true);
    picker.setFontSize(9);
    picker.setDateToolTipText(QStringLiteral("tip"));
    picker.setText(QStringLiteral("1/2/2003"));
    picker.setEnabled(false);
    picker.setForeColor(0x00112233);
    picker.setFontCharset(2);
    // Eight setters ran, but seven changes are reported and seven keys are saved below; the
    // charset is not among the keys.
    EXPECT_EQ(changed.count(), 7);
    PropertyBag saved;
    picker.writeProperties(saved);
    // The keys follow the order in which writeProperties writes them, not the order of the setters
    // above.
    EXPECT_EQ(saved.keys().join(QLatin1Char(' ')),
              QStringLiteral("ForeColor Enabled Text DateTipText FontSize FontItalic BackColor"));

    CalanderForm loaded;
    loaded.readProperties(saved);
    EXPECT_EQ(loaded.BackColor(), 0x0000FFFFu);
    EXPECT_EQ(loaded.ForeColor(), 0x00112233u);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Text(), QStringLiteral("1/2/2003"));
    EXPECT_EQ(loaded.DateToolTipText(), QStringLiteral("tip"));
    EXPECT_EQ(loaded.FontSize(), 9.0f);
    EXPECT_TRUE(loaded.FontItalic());
    // 0x0000FFFF has red and green at full and no blue, so the loaded colour must reach the box as
    // yellow.
    EXPECT_EQ(loaded.controls().DateX->palette().color(QPalette::Base), QColor(255, 255, 0));
}

} // namespace

TEST_F(CalanderFormTest, TheFocusIsOutlinedAndABoxOutOfSightTakesNone) {
    const auto& c = picker.controls();
    EXPECT_EQ(c.DateX->focusPolicy(), Qt::NoFocus) << "collapsed, only the button shows";
    picker.activateWindow();
    c.CalanderButton[0]->setFocus(Qt::TabFocusReason);
    // The window system grants the focus some time after the request, so the test waits for it
    // before it looks at the outline.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.CalanderButton[0]->hasFocus(); }));
    const QColor outline = picker.palette().color(QPalette::Highlight);
    const QImage focused = picker.grab().toImage();
    // The outline is sampled at half height on the left and right edges, away from the corners.
    EXPECT_EQ(focused.pixelColor(0, picker.height() / 2), outline);
    EXPECT_EQ(focused.pixelColor(picker.width() - 1, picker.height() / 2), outline);

    picker.CalanderButton_Click();
    EXPECT_EQ(c.DateX->focusPolicy(), Qt::StrongFocus) << "open, the box shows";
    EXPECT_EQ(picker.grab().toImage().pixelColor(0, picker.height() - 1), outline)
        << "around the open calendar";

    c.CalanderButton[0]->clearFocus();
    // Once the focus is gone, the same edge pixel must no longer show the outline colour.
    EXPECT_NE(picker.grab().toImage().pixelColor(0, picker.height() / 2), outline);
}

TEST_F(CalanderFormTest, EscapeClosesTheOpenCalendarAsItsButtonDoes) {
    const auto& c = picker.controls();
    picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    // The three starting points are different kinds of child, so Escape has to work wherever the
    // focus is within the calendar, even in a combo box.
    const std::pair<const char*, QWidget*> starts[] = {
        {"a day", c.Calandera[10]}, {"the month box", c.CMonth}, {"next month", c.Mchange[1]}};
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        picker.CalanderButton_Click();
        ASSERT_TRUE(c.Calender->isVisible());
        start->setFocus(Qt::TabFocusReason);
        // Made after the opening in each round, so the count covers only the closing by Escape.
        QSignalSpy clicks(&picker, &CalanderForm::Click);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(c.Calender->isVisible());
        EXPECT_EQ(picker.size(), QSize(17, 19)) << "collapsed";
        EXPECT_EQ(clicks.count(), 1);
        // The widget that had the focus is hidden along with the calendar, so the focus must go to
        // the button that stays visible.
        EXPECT_EQ(QApplication::focusWidget(), c.CalanderButton[0]);
    }
}
