#pragma once
// Date texts in the user's locale: the general form (short date, a blank and
// the long time, no time at exactly midnight), the short date, and the
// "is a date" test that accepts the locale's short and long dates with or
// without a time, and ISO 8601.
#include "filetimes/DateTimeValue.h"

#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

class DateTextFormat {
public:
    explicit DateTextFormat(const QLocale& locale = QLocale::system());

    QString general(DateTimeValue value);
    QString shortDate(DateTimeValue value);
    std::optional<DateTimeValue> parse(const QString& text) const;

    const QString& shortDatePattern() const { return shortDate_; }
    const QString& longTimePattern() const { return longTime_; }

private:
    const QString& dayText(std::int64_t day, const CivilDateTime& civil);
    std::optional<DateTimeValue> parseExactly(const QString& text) const;

    QLocale locale_;
    QString shortDate_;
    QString longTime_;
    QStringList parsePatterns_;
    std::unordered_map<std::int64_t, QString> dayCache_;
    // By second of the day, an hour at a time as it is first used: a
    // formatter per thread costs little when the files span a few hours.
    std::array<std::vector<QString>, 24> timeCache_;
};

// The process's formatter, made on first use from the system locale.
DateTextFormat& systemDateText();

QString generalDateText(DateTimeValue value);
bool isDateText(const QString& text);
std::optional<DateTimeValue> dateTextValue(const QString& text);
