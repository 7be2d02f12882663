#pragma once
// Reads date texts in the general form the listing writes (short date, a
// blank, long time; the date alone at midnight) without the cost of the
// locale parser, which a million rows cannot afford; it gives the value that
// parser gives. Any other text goes to the locale parser itself.
#include "filetimes/DateText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <array>
#include <optional>
#include <vector>

class GeneralDateReader {
public:
    explicit GeneralDateReader(const DateTextFormat& format = systemDateText(),
                               const QLocale& locale = QLocale::system());

    std::optional<DateTimeValue> read(QByteArrayView utf8) const;
    // Whether the general form is read directly (false: every text goes to
    // the locale parser, as for locales with their own digits).
    bool direct() const { return !dateTime_.empty(); }

    enum class Field { Literal, Day, Month, MonthName, Year, Hour24, Hour12, Minute, Second, AmPm };
    struct Step {
        Field field = Field::Literal;
        int width = 0;   // digits: 2 = exactly two, 1 = one or two without a leading zero
        QByteArray text; // the literal
    };

private:
    std::optional<DateTimeValue> match(const std::vector<Step>& steps, QByteArrayView utf8) const;

    const DateTextFormat& format_;
    std::vector<Step> dateTime_;
    std::vector<Step> dateOnly_;
    std::array<QByteArray, 12> shortMonths_;
    QByteArray am_;
    QByteArray pm_;
};
