/*
 * Tests the calendar's date logic without any widget. monthGrid lays a month out on 42 cells with
 * Sunday first and marks today and the selected day, and DaysInMonth gives the month's length. For
 * the written form, dateOrderOf finds the order of day, month and year in a sample text;
 * orderedDateText and readOrderedDate then build and parse texts in that order and have to agree
 * with each other.
 */
#include "datepicker/core/MonthGrid.h"

#include "datepicker/core/DateOrder.h"

#include <gtest/gtest.h>

namespace {

// One month with the place of its first day and its length, from which the test works out all 42
// expected cells.
struct MonthCase {
    const char* name;
    int year;
    int month;
    int firstButton; // where day 1 stands
    int days;
};

class MonthPage : public ::testing::TestWithParam<MonthCase> {};

// Buttons before the first and after the last day stay empty and disabled.
TEST_P(MonthPage, FillsOneButtonPerDayFromTheWeekdayOfTheFirst) {
    const MonthCase& c = GetParam();
    // A today in 1990 and a selected day of 0 match no cell, so every mark has to be Normal.
    const auto cells = monthGrid(c.year, c.month, QDate(1990, 1, 1), 0);
    for (int i = 0; i < 42; ++i) {
        // With day 1 on button 6 and 31 days, button 6 gives 1, button 36 gives 31, and button 37
        // gives 32, which is past the end. Cells outside the month are expected to hold 0.
        const int day = i - c.firstButton + 1;
        const bool inMonth = day >= 1 && day <= c.days;
        EXPECT_EQ(cells[std::size_t(i)], (DayCell{inMonth ? day : 0, inMonth, DayMark::Normal}))
            << "button " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(MonthGrid, MonthPage,
                         ::testing::Values(MonthCase{"SaturdayStart31Days", 2022, 1, 6, 31},
                                           MonthCase{"SundayStart28Days", 2015, 2, 0,
                                                     28}, // button 28 would be 1 March
                                           MonthCase{"SundayStart31Days", 2023, 1, 0, 31},
                                           MonthCase{"February2100", 2100, 2, 1, 28},
                                           MonthCase{"February2000", 2000, 2, 2, 29},
                                           MonthCase{"FridayStart30Days", 2023, 9, 5, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonthGrid, MarksTodayAndTheSelectedDayWhichWins) {
    const auto cells = monthGrid(2022, 1, QDate(2022, 1, 20), 3);
    // January 2022 starts on button 6, so day d is at 6 + d - 1: the 20th at 6 + 19 and the
    // selected 3rd at 6 + 2.
    EXPECT_EQ(cells[6 + 19].mark, DayMark::Today);
    EXPECT_EQ(cells[6 + 2].mark, DayMark::Selected);
    EXPECT_EQ(cells[6 + 3].mark, DayMark::Normal);
    // Here today and the selection are the same day, and the cell can carry just one mark.
    EXPECT_EQ(monthGrid(2022, 1, QDate(2022, 1, 20), 20)[6 + 19].mark, DayMark::Selected);
    // Today in another month marks nothing here.
    for (const DayCell& cell : monthGrid(2022, 2, QDate(2022, 1, 20), 0))
        EXPECT_EQ(cell.mark, DayMark::Normal);
}

TEST(MonthGrid, DaysInMonthFollowTheGregorianLeapRule) {
    // Century years are leap years only when divisible by 400, so 2000 has 29 days in February
    // while 1900 and 2100 have 28.
    for (const auto& [year, month, days] : {std::tuple{2011, 1, 31},
                                            {2011, 4, 30},
                                            {2011, 2, 28},
                                            {2012, 2, 29},
                                            {2100, 2, 28},
                                            {2000, 2, 29},
                                            {1900, 2, 28},
                                            {2011, 12, 31},
                                            {2011, 11, 30}})
        EXPECT_EQ(DaysInMonth(year, month), days) << year << "-" << month;
}

TEST(DateOrder, ComesFromWhereDayMonthAndYearStandInTheProbe) {
    struct Probe {
        const char16_t* text;
        DateOrder order;
    };
    // The samples all write 30 January 2000, where no two parts can be confused: 30 can only be
    // the day, 1 or Jan the month, and 2000 or 00 the year. Separators, leading zeros, month names
    // and right-to-left marks between the digits must not disturb the result.
    for (const Probe& p : {Probe{u"1/30/2000", DateOrder::MonthDayYear},
                           {u"30.01.2000", DateOrder::DayMonthYear},
                           {u"2000/01/30", DateOrder::YearMonthDay},
                           {u"01/30/2000", DateOrder::MonthDayYear}, // a leading zero
                           {u"00/01/30", DateOrder::YearMonthDay},
                           {u"\u0663\u0660\u200f/\u0661\u200f/\u0662\u0660\u0660\u0660",
                            DateOrder::DayMonthYear}, // Arabic-Indic digits
                           {u"2000. 1. 30.", DateOrder::YearMonthDay},
                           {u"Jan 30, 2000", DateOrder::MonthDayYear},
                           {u"30-Jan-2000", DateOrder::DayMonthYear}})
        EXPECT_EQ(dateOrderOf(QStringView(p.text)), p.order)
            << QString::fromUtf16(p.text).toStdString();
}

TEST(DateOrder, TextsAreBuiltAndReadInTheOrder) {
    const QStringList names = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    const QDate expected(2011, 2, 28);
    for (const DateOrder order :
         {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
        const QString byName = orderedDateText(order, u"28", u"February", u"2011");
        // The month is read back both as a name from the list and, below, as a number.
        EXPECT_EQ(readOrderedDate(order, byName, names), expected) << byName.toStdString();
        EXPECT_EQ(readOrderedDate(order, orderedDateText(order, u"28", u"2", u"2011"), names),
                  expected);
        // The text is well formed, but February has no 31st, so no date may come back, not even
        // one moved into March.
        EXPECT_FALSE(
            readOrderedDate(order, orderedDateText(order, u"31", u"February", u"2011"), names));
    }
    // The parts are joined by slashes just as given, with no zeros added.
    EXPECT_EQ(orderedDateText(DateOrder::YearMonthDay, u"1", u"2", u"2011"),
              QStringLiteral("2011/2/1"));
    // In turn: nothing at all, a part too few, a part too many, a day that is no number, and a
    // month that is not in the list of names.
    for (const char* bad : {"", "1/2", "1/2/3/4", "x/2/2011", "1/Smarch/2011"})
        EXPECT_FALSE(readOrderedDate(DateOrder::DayMonthYear, QString::fromLatin1(bad), names))
            << bad;
}

} // namespace
