/*
 * Works out the order of day, month and year from a sample date, then writes and reads texts
 * joined by slashes in that order. The DateOrder found by dateOrderOf is handed to orderedDateText
 * and readOrderedDate, and a text must be read with the order it was written in.
 */
#include "datepicker/core/DateOrder.h"

#include <algorithm>
#include <limits>

// Numbers and words are counted as tokens from 0, and the places of the three parts are then
// compared. 1/30/2000 gives month 0, day 1 and year 2, hence MonthDayYear.
DateOrder dateOrderOf(QStringView probe) {
    constexpr int kAbsent = std::numeric_limits<int>::max();
    int day = kAbsent;
    int month = kAbsent;
    int year = kAbsent;
    int token = 0;
    qsizetype at = 0;
    while (at < probe.size()) {
        if (probe[at].digitValue() >= 0) {
            int value = 0;
            for (; at < probe.size() && probe[at].digitValue() >= 0; ++at)
                value = value * 10 + probe[at].digitValue();
            int* place = value == 30                   ? &day
                         : value == 1                  ? &month
                         : value == 2000 || value == 0 ? &year
                                                       : nullptr;
            // Only the first number of a kind sets its place, but other numbers still use up a
            // token.
            if (place && *place == kAbsent)
                *place = token;
            ++token;
        } else if (probe[at].isLetter()) {
            while (at < probe.size() && probe[at].isLetter())
                ++at;
            // The smaller place wins, so a word after the month, such as a year suffix, changes
            // nothing.
            month = std::min(month, token++); // a month name
        } else {
            ++at;
        }
    }
    // A part not found keeps the largest int. With nothing recognised neither comparison holds,
    // and the order is DayMonthYear.
    if (year < day && year < month)
        return DateOrder::YearMonthDay;
    return month < day ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

QString orderedDateText(DateOrder order, QStringView day, QStringView month, QStringView year) {
    const auto join = [](QStringView a, QStringView b, QStringView c) {
        return QStringList{a.toString(), b.toString(), c.toString()}.join(QLatin1Char('/'));
    };
    switch (order) {
    case DateOrder::MonthDayYear:
        return join(month, day, year);
    case DateOrder::YearMonthDay:
        return join(year, month, day);
    case DateOrder::DayMonthYear:
        break;
    }
    return join(day, month, year);
}

std::optional<QDate> readOrderedDate(DateOrder order, QStringView text,
                                     const QStringList& monthNames) {
    const QList<QStringView> parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    // Places in the split text: for MonthDayYear, d is 1, m is 0 and y is 2.
    const int d = order == DateOrder::DayMonthYear ? 0 : order == DateOrder::MonthDayYear ? 1 : 2;
    const int m = order == DateOrder::MonthDayYear ? 0 : 1;
    const int y = order == DateOrder::YearMonthDay ? 0 : 2;
    bool dayOk = false;
    bool yearOk = false;
    bool monthOk = false;
    const int day = parts[d].toInt(&dayOk);
    const int year = parts[y].toInt(&yearOk);
    int month = parts[m].toInt(&monthOk);
    // A name's index from 0 becomes a month from 1. An unknown name leaves monthOk false and is
    // refused below.
    if (!monthOk) {
        const auto name = std::ranges::find_if(monthNames, [&](const QString& n) {
            return parts[m].compare(n, Qt::CaseInsensitive) == 0;
        });
        month = int(name - monthNames.begin()) + 1;
        monthOk = name != monthNames.end();
    }
    if (!dayOk || !monthOk || !yearOk || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}
