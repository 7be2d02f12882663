/*
 * Computes the cells of a month page by the Gregorian calendar. monthGrid steps back from the
 * first of the month to a Sunday, then walks forward a day at a time and fills the cells of the
 * asked month.
 */
#include "datepicker/core/MonthGrid.h"

int DaysInMonth(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

int weekdayOf(const QDate& date) {
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0.
    return date.dayOfWeek() % 7;
}

std::array<DayCell, 42> monthGrid(int year, int month, const QDate& today, int selectedDay) {
    std::array<DayCell, 42> cells{};
    const QDate first(year, month, 1);
    const QDate start = first.addDays(-weekdayOf(first));
    // At most 6 empty cells and 31 days make 37, so the last five buttons stay empty.
    for (int i = 0; i < 37; ++i) {
        const QDate d = start.addDays(i);
        if (i < 7 && d.day() > 8)
            continue; // the month before
        // The next month begins: at button 28 already when a 28-day month
        // starts on a Sunday.
        if (i >= 28 && d.day() < 8)
            break;
        DayCell& cell = cells[std::size_t(i)];
        cell.day = d.day();
        cell.enabled = true;
        if (d == today)
            cell.mark = DayMark::Today;
        if (d.day() == selectedDay)
            cell.mark = DayMark::Selected;
    }
    return cells;
}
