/*
 * Checks that DateTextFormat writes dates in the general form of the system locale and reads them,
 * and other common forms, back to the same value. Expected texts are built with QLocale from the
 * format's own patterns, so they follow the locale the test runs in. Parsing has to give an empty
 * result for what is no date.
 */
#include "filetimes/DateText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(DateText, GeneralFormIsShortDateAndLongTimeWithoutTimeAtMidnight) {
    DateTextFormat format;
    const QLocale locale = QLocale::system();
    const QDate date(2026, 3, 4);
    const QString expectedDate = locale.toString(date, format.shortDatePattern());
    EXPECT_EQ(format.general(dateTimeValue({2026, 3, 4, 0, 0, 0})), expectedDate);
    EXPECT_EQ(format.general(dateTimeValue({2026, 3, 4, 16, 5, 7})),
              expectedDate + QLatin1Char(' ') +
                  locale.toString(QTime(16, 5, 7), format.longTimePattern()));
    EXPECT_TRUE(format.shortDatePattern().contains(QStringLiteral("yyyy")));
    // In Qt time patterns t stands for the time zone, which must not appear in the text.
    EXPECT_FALSE(format.longTimePattern().contains(QLatin1Char('t')));
}

TEST(DateText, ParsesWhatItShowsAndOtherDateForms) {
    DateTextFormat format;
    for (const CivilDateTime c :
         {CivilDateTime{2026, 3, 4, 0, 0, 0}, CivilDateTime{1999, 12, 31, 23, 59, 58},
          CivilDateTime{2026, 7, 14, 9, 8, 7}}) {
        const DateTimeValue value = dateTimeValue(c);
        EXPECT_EQ(format.parse(format.general(value)), value)
            << format.general(value).toStdString();
        // The short date carries no time, so it reads back as the whole day number, the value
        // rounded down.
        EXPECT_EQ(format.parse(format.shortDate(value)), std::floor(value));
    }
    const QLocale locale = QLocale::system();
    const QDate date(2026, 3, 4);
    EXPECT_EQ(format.parse(locale.toString(date, QLocale::LongFormat)),
              dateTimeValue({2026, 3, 4, 0, 0, 0}));
    EXPECT_EQ(format.parse(QStringLiteral("2026-03-04T05:06:07")),
              dateTimeValue({2026, 3, 4, 5, 6, 7}));
    EXPECT_EQ(format.parse(QStringLiteral("2026-03-04")), dateTimeValue({2026, 3, 4, 0, 0, 0}));
    // The locale's own two-digit year reads as this century up to 29.
    const QString shortTwoDigit = locale.toString(date, locale.dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(format.parse(shortTwoDigit), dateTimeValue({2026, 3, 4, 0, 0, 0}));
    // The last two look like dates, but no order of their fields gives a valid day and month.
    for (const char* notADate : {"", "   ", "hello", "2026-13-45", "32/32/2026"})
        EXPECT_FALSE(format.parse(QLatin1String(notADate))) << notADate;
}

} // namespace
