#pragma once
// Number texts as the locale writes them (its digits, group separator and
// decimal point), read exactly, for sort keys that must not round.
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

__extension__ typedef __int128 Int128;

// mantissa / 10^scale
struct ExactDecimal {
    Int128 mantissa = 0;
    int scale = 0;
};

class DecimalReader {
public:
    explicit DecimalReader(const QLocale& locale = QLocale::system());

    // Blanks around the number are allowed; group separators only between
    // digits of the whole part. Empty when the text is no number or has more
    // than 38 digits.
    std::optional<ExactDecimal> read(QStringView text) const;

private:
    QString group_;
    QString decimal_;
    QString minus_;
    QString plus_;
};

// The value times 10^4, halves to even, when it fits 64 bits.
std::optional<std::int64_t> fixedPoint4(const ExactDecimal& value);
// The mantissa for a scale at least the value's own; empty on overflow.
std::optional<Int128> atScale(const ExactDecimal& value, int scale);
