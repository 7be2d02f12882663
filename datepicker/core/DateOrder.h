#pragma once
// The order of day, month and year in the system's short date, read from the
// short-date text of 30 January 2000, and the "/"-joined date texts the date
// picker builds in that order.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// Finds where 30, the month (1, zero-padded or not, or its name) and the
// year (2000 or 00) stand, in whatever digits the locale writes.
DateOrder dateOrderOf(QStringView probe);

QString orderedDateText(DateOrder order, QStringView day, QStringView month, QStringView year);
// The date of such a text; the month is a number or one of the twelve
// names. Empty when it names no real day, such as 31 February.
std::optional<QDate> readOrderedDate(DateOrder order, QStringView text,
                                     const QStringList& monthNames);
