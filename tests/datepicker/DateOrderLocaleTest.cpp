// Run whole under several locales: the order the picker reads from its probe,
// and that its dates come out right in that order.
#include "datepicker/widgets/CalanderForm.h"
#include "filetimes/FileDates.h"

#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

namespace {

// The fields after the day are zero, so the value compares equal to a picked date without a time.
DateTimeValue day(int year, int month, int d) {
    return dateTimeValue({year, month, d, 0, 0, 0});
}

TEST(DateOrderInLocale, TheProbeGivesTheLocalesOrder) {
    const std::map<QString, DateOrder> expected = {
        {QStringLiteral("en_US"), DateOrder::MonthDayYear},
        {QStringLiteral("de_DE"), DateOrder::DayMonthYear},
        {QStringLiteral("ja_JP"), DateOrder::YearMonthDay},
        {QStringLiteral("es_PA"), DateOrder::MonthDayYear}, // "01/30/2000"
        {QStringLiteral("C"), DateOrder::DayMonthYear}};    // "30 Jan 2000", C.UTF-8
    // The run's locale must be one of those listed; the assertion below stops the test before a
    // missing entry is dereferenced.
    const auto order = expected.find(QLocale::system().name());
    ASSERT_NE(order, expected.end()) << QLocale::system().name().toStdString();
    CalanderForm picker;
    // In 30 January 2000 the three parts are all different and 30 can be no month, so their places
    // in the text tell the order.
    EXPECT_EQ(picker.OrderProbe(), FormatDate(day(2000, 1, 30)));
    EXPECT_EQ(picker.order(), order->second) << picker.OrderProbe().toStdString();
}

TEST(DateOrderInLocale, PickedDatesFollowTheOrder) {
    CalanderForm picker;
    picker.setTheDate(day(2011, 1, 31));
    EXPECT_EQ(picker.TheDate(), day(2011, 1, 31));
    // Moves to the next month, which selects its last day: 31 January becomes 28 February.
    picker.Mchange_Click(1);
    EXPECT_EQ(picker.Text(), FormatDate(day(2011, 2, 28)));
    EXPECT_EQ(picker.TheDate(), day(2011, 2, 28));

    // With day and month swapped this date would still be valid, as 3 April, so only the right
    // order gives day 4 and index 2, March.
    picker.setText(FormatDate(day(2011, 3, 4)));
    picker.CalanderButton_Click(); // opens on the typed date
    EXPECT_EQ(picker.DayText(), QStringLiteral("4"));
    EXPECT_EQ(picker.controls().CMonth->currentIndex(), 2);
    EXPECT_EQ(picker.TheDate(), day(2011, 3, 4));
}

} // namespace
