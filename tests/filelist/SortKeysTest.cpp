/*
 * Checks the two readers that turn cell texts into sortable values: numbers into an exact mantissa
 * and scale, and dates into a DateTimeValue. Number texts are written with "," and "." and pass
 * through localised() first, so the table does not depend on the system's separators. fixedPoint4
 * and atScale get decimals built by hand, to check rounding and overflow at their edges. Dates are
 * read both by the reader and by the locale parser, and the two must agree.
 */
#include "filelist/core/DecimalText.h"
#include "filelist/core/GeneralDateReader.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Texts in the locale's own separators: "," stands for the group separator
// and "." for the decimal point.
QString localised(const char* text) {
    const QLocale locale = QLocale::system();
    QString result;
    for (const char* c = text; *c; ++c) {
        if (*c == ',')
            result += locale.groupSeparator();
        else if (*c == '.')
            result += locale.decimalPoint();
        else
            result += QLatin1Char(*c);
    }
    return result;
}

// The value is mantissa / 10^scale: " -1,234.50 " gives -123450 and 2, so the trailing zero counts
// as a decimal place.
struct NumberCase {
    const char* text;
    bool readable;
    long long mantissa;
    int scale;
};

TEST(DecimalReader, ReadsTheLocalesNumbersExactly) {
    const DecimalReader reader;
    for (const NumberCase& c : {NumberCase{"999", true, 999, 0},
                                {"1,200", true, 1200, 0},
                                {"12,34,567", true, 1234567, 0}, // grouping in twos is read too
                                {" -1,234.50 ", true, -123450, 2},
                                {"+.5", true, 5, 1},
                                {"0", true, 0, 0},
                                {"", false, 0, 0},
                                {"-", false, 0, 0},
                                {"-,200", false, 0, 0},
                                {"1,.5", false, 0, 0},
                                {"1,,200", false, 0, 0},
                                {"1.2.3", false, 0, 0},
                                {"1.2,3", false, 0, 0},
                                {"1 200", false, 0, 0},
                                {"12abc", false, 0, 0}}) {
        const auto number = reader.read(localised(c.text));
        ASSERT_EQ(number.has_value(), c.readable) << c.text;
        if (number) {
            EXPECT_TRUE(number->mantissa == c.mantissa) << c.text;
            EXPECT_EQ(number->scale, c.scale) << c.text;
        }
    }
    // 38 digits fit, 39 do not.
    EXPECT_TRUE(reader.read(QString(38, QLatin1Char('9'))));
    // 39 nines are just under 10^39, beyond the signed 128-bit limit of about 1.7 x 10^38.
    EXPECT_FALSE(reader.read(QString(39, QLatin1Char('9'))));
}

TEST(DecimalReader, FixedPointRoundsHalvesToEvenAndStopsAt64Bits) {
    const auto at4 = [](long long mantissa, int scale) {
        return fixedPoint4(ExactDecimal{mantissa, scale});
    };
    EXPECT_EQ(at4(15, 0), 150000);
    // fixedPoint4 returns the value times 10^4: 0.00005 becomes 0.5 and goes to the even 0,
    // 0.00015 becomes 1.5 and goes to 2.
    EXPECT_EQ(at4(5, 5), 0);  // 0.00005
    EXPECT_EQ(at4(15, 5), 2); // 0.00015
    EXPECT_EQ(at4(-15, 5), -2);
    EXPECT_EQ(at4(16, 5), 2);
    EXPECT_EQ(at4(922337203685477LL, 0), 9223372036854770000LL);
    // One more unit would need 9223372036854780000, above the 64-bit maximum of
    // 9223372036854775807, so the result is empty.
    EXPECT_FALSE(at4(922337203685478LL, 0));
    EXPECT_TRUE(atScale(ExactDecimal{15, 1}, 3) == 1500);
    // 0.15 has no exact form with one decimal, so no value comes back instead of a rounded one.
    EXPECT_FALSE(atScale(ExactDecimal{15, 2}, 1));
    EXPECT_FALSE(atScale(ExactDecimal{Int128(1) << 120, 0}, 20));
}

// Whatever the fast path reads must be what the locale parser reads.
TEST(GeneralDateReader, ReadsTheGeneralFormAsTheLocaleParserDoes) {
    const GeneralDateReader reader;
    EXPECT_TRUE(reader.direct());
    for (const CivilDateTime& c :
         {CivilDateTime{2024, 2, 29, 0, 0, 0}, CivilDateTime{2024, 2, 29, 0, 0, 1},
          CivilDateTime{1999, 12, 31, 12, 0, 0}, CivilDateTime{2001, 1, 5, 12, 59, 59},
          CivilDateTime{2038, 10, 9, 23, 59, 59}, CivilDateTime{1601, 1, 1, 9, 8, 7}}) {
        const DateTimeValue value = dateTimeValue(c);
        const QByteArray text = generalDateText(value).toUtf8();
        EXPECT_EQ(reader.read(text), dateTextValue(QString::fromUtf8(text))) << text.constData();
        EXPECT_EQ(reader.read(text), value) << text.constData();
    }
    // Other forms still read through the locale parser; non-dates do not read.
    EXPECT_EQ(reader.read("2026-03-04T05:06:07"), dateTimeValue({2026, 3, 4, 5, 6, 7}));
    // 2023 is no leap year, so changing 28 to 29 gives a well-formed text for a day that does not
    // exist.
    const QString invalid = generalDateText(dateTimeValue({2023, 2, 28, 13, 0, 0}))
                                .replace(QStringLiteral("28"), QStringLiteral("29"));
    for (const QString& text : {invalid, QStringLiteral("yesterday"), QString()})
        EXPECT_FALSE(reader.read(text.toUtf8())) << text.toStdString();
}

} // namespace
