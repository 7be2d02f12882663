/*
 * Turns a locale's number text into an integer mantissa and a decimal scale without floating
 * point, then brings such values to a common scale so they compare as integers.
 * DecimalReader::read comes first; fixedPoint4 rounds its result to four decimals in 64 bits,
 * while atScale keeps all digits in 128 bits.
 */
#include "filelist/core/DecimalText.h"

#include <limits>

namespace {

constexpr int kMaxDigits = 38; // 10^38 < 2^127
constexpr Int128 kInt128Max = ~(Int128(1) << 127);

Int128 powerOfTen(int exponent) {
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// An empty sign or separator would match at every position, so it counts as absent.
bool startsWithAt(QStringView text, qsizetype at, const QString& part) {
    return !part.isEmpty() && text.sliced(at).startsWith(part);
}

} // namespace

DecimalReader::DecimalReader(const QLocale& locale)
    : group_(locale.groupSeparator()), decimal_(locale.decimalPoint()),
      minus_(locale.negativeSign()), plus_(locale.positiveSign()) {}

// With comma and point as separators, "1,234.50" gives mantissa 123450 and scale 2. Group lengths
// are not checked, so "1,2,3" reads as 123.
std::optional<ExactDecimal> DecimalReader::read(QStringView input) const {
    const QStringView text = input.trimmed();
    qsizetype at = 0;
    bool negative = false;
    // The locale's sign is tried first, since it may be longer than one character or differ from
    // the plain - and + accepted below.
    if (startsWithAt(text, at, minus_)) {
        negative = true;
        at += minus_.size();
    } else if (startsWithAt(text, at, plus_)) {
        at += plus_.size();
    } else if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }

    ExactDecimal result;
    int digits = 0; // significant digits taken into the mantissa
    int seen = 0;   // all digits, leading zeros included
    bool inFraction = false;
    bool lastWasDigit = false;
    while (at < text.size()) {
        const int digit = text[at].digitValue();
        if (digit >= 0) {
            // Leading zeros do not use up the 38 digits: 0.005 has one significant digit, mantissa
            // 5 and scale 3.
            if (result.mantissa != 0 || digit != 0)
                ++digits;
            if (digits > kMaxDigits)
                return std::nullopt;
            result.mantissa = result.mantissa * 10 + digit;
            result.scale += inFraction;
            ++seen;
            lastWasDigit = true;
            ++at;
        } else if (!inFraction && lastWasDigit && startsWithAt(text, at, group_)) {
            at += group_.size();
            // A separator must have a digit after it.
            if (at >= text.size() || text[at].digitValue() < 0)
                return std::nullopt;
        } else if (!inFraction && startsWithAt(text, at, decimal_)) {
            inFraction = true;
            lastWasDigit = false;
            at += decimal_.size();
        } else {
            return std::nullopt;
        }
    }
    // Rejects an empty text, a lone sign or a lone decimal point; "5." and ".5" both pass.
    if (seen == 0)
        return std::nullopt;
    if (negative)
        result.mantissa = -result.mantissa;
    return result;
}

std::optional<std::int64_t> fixedPoint4(const ExactDecimal& value) {
    Int128 scaled = value.mantissa;
    if (value.scale <= 4) {
        const Int128 factor = powerOfTen(4 - value.scale);
        // Dividing the limit, not multiplying the value, keeps the test itself from overflowing.
        if ((scaled < 0 ? -scaled : scaled) > kInt128Max / factor)
            return std::nullopt;
        scaled *= factor;
    } else {
        const Int128 divisor = powerOfTen(value.scale - 4);
        Int128 quotient = scaled / divisor;
        const Int128 remainder = scaled % divisor; // same sign as scaled
        const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
        // Ties go to the even neighbour: 0.12345 gives 1234 and 0.12355 gives 1236. The sign comes
        // from scaled because the quotient may be 0, as for -0.00006, which gives -1.
        if (twice > divisor || (twice == divisor && quotient % 2 != 0))
            quotient += scaled < 0 ? -1 : 1;
        scaled = quotient;
    }
    if (scaled > std::numeric_limits<std::int64_t>::max() ||
        scaled < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return std::int64_t(scaled);
}

// A smaller scale would drop digits and is refused. 12.5 (mantissa 125, scale 1) at scale 3
// becomes 12500.
std::optional<Int128> atScale(const ExactDecimal& value, int scale) {
    const int extra = scale - value.scale;
    if (extra < 0 || extra > kMaxDigits)
        return std::nullopt;
    const Int128 factor = powerOfTen(extra);
    if ((value.mantissa < 0 ? -value.mantissa : value.mantissa) > kInt128Max / factor)
        return std::nullopt;
    return value.mantissa * factor;
}
