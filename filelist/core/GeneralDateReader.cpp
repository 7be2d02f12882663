/*
 * Turns the locale's short date and long time patterns into lists of steps once, then walks those
 * steps over UTF-8 bytes for each text. The constructor fills dateTime_ and dateOnly_ only after
 * its checks have passed, so an early return leaves them empty and direct() false. read tries date
 * with time, then the date alone, then the locale parser. A failed match therefore means only that
 * the text is not in the compiled form, not that it is no date.
 */
#include "filelist/core/GeneralDateReader.h"

#include <QDate>
#include <QTime>
#include <algorithm>

namespace {

using Field = GeneralDateReader::Field;
using Step = GeneralDateReader::Step;

bool isNumeric(Field field) {
    return field != Field::Literal && field != Field::AmPm && field != Field::MonthName;
}

// Splits a date or time pattern into steps; empty when it holds a field that
// is neither digits nor a short month name (long names, days, zones,
// two-digit years).
std::vector<Step> compile(const QString& pattern, QString& amPmToken) {
    std::vector<Step> steps;
    auto literal = [&](QStringView text) {
        // Neighbouring literal text joins one step, so d', 'M gives three steps and match compares
        // the comma and blank at once.
        if (steps.empty() || steps.back().field != Field::Literal)
            steps.push_back({Field::Literal, 0, {}});
        steps.back().text += text.toUtf8();
    };
    qsizetype at = 0;
    while (at < pattern.size()) {
        const QChar c = pattern[at];
        qsizetype run = 1;
        while (at + run < pattern.size() && pattern[at + run] == c)
            ++run;
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', at + 1);
            // A quote that is never closed makes the whole pattern unusable.
            if (end < 0)
                return {};
            // Two quotes side by side stand for one quote character; otherwise the text between
            // them is taken as it is, letters included.
            literal(end == at + 1 ? QStringView(u"'")
                                  : QStringView(pattern).sliced(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        if (c == u'A' || c == u'a') {
            const bool pair =
                at + 1 < pattern.size() && (pattern[at + 1] == u'P' || pattern[at + 1] == u'p');
            // The token is kept as the pattern spells it, because the constructor formats sample
            // times with it to learn the marker texts.
            amPmToken = pattern.mid(at, pair ? 2 : 1);
            steps.push_back({Field::AmPm, 0, {}});
            at += amPmToken.size();
            continue;
        }
        // Only ASCII letters are fields; other scripts' letters are text.
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
            literal(QStringView(pattern).sliced(at, 1));
            ++at;
            continue;
        }
        Field field;
        switch (c.unicode()) {
        case 'd':
            field = Field::Day;
            break;
        case 'M':
            field = Field::Month;
            break;
        case 'y':
            field = Field::Year;
            break;
        case 'H':
            field = Field::Hour24;
            break;
        case 'h':
            field = Field::Hour12;
            break;
        case 'm':
            field = Field::Minute;
            break;
        case 's':
            field = Field::Second;
            break;
        default:
            return {};
        }
        // Must come before the width check below, which refuses runs longer than two for fields
        // other than the year.
        if (field == Field::Month && run == 3) {
            steps.push_back({Field::MonthName, 0, {}});
            at += run;
            continue;
        }
        // A year needs exactly four letters, the other fields one or two; dddd and MMMM end here.
        if (field == Field::Year ? run != 4 : run > 2)
            return {};
        steps.push_back({field, field == Field::Year ? 4 : int(run), {}});
        at += run;
    }
    // A one-or-two-digit field needs something other than digits after it.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        if (isNumeric(steps[i].field) && steps[i].width == 1 && isNumeric(steps[i + 1].field))
            return {};
    return steps;
}

bool has(const std::vector<Step>& steps, Field field) {
    return std::ranges::any_of(steps, [field](const Step& step) { return step.field == field; });
}

// The month whose name the text starts with, the longest name winning.
int monthNamed(const std::array<QByteArray, 12>& names, QByteArrayView text, qsizetype& length) {
    int month = 0;
    length = 0;
    for (int m = 1; m <= 12; ++m) {
        const QByteArray& name = names[std::size_t(m - 1)];
        // Taking the first hit would leave letters unread where one name begins another. An empty
        // name never wins, and of two equal names the earlier month does.
        if (name.size() > length && text.startsWith(name)) {
            month = m;
            length = name.size();
        }
    }
    return month;
}

} // namespace

// The reader keeps a reference to format for its fallback, so format must outlive it.
GeneralDateReader::GeneralDateReader(const DateTextFormat& format, const QLocale& locale)
    : format_(format) {
    // match understands only the ASCII digits 0 to 9.
    if (locale.zeroDigit() != QStringLiteral("0"))
        return;
    QString dateAmPm;
    QString timeAmPm;
    std::vector<Step> date = compile(format.shortDatePattern(), dateAmPm);
    std::vector<Step> time = compile(format.longTimePattern(), timeAmPm);
    const bool monthName = has(date, Field::MonthName);
    // Day, month and year must all be present, since match starts them at 0 and could not build a
    // valid date without them. A marker in the date part is refused because only the time
    // pattern's token is turned into texts.
    if (date.empty() || time.empty() || !dateAmPm.isEmpty() || !has(date, Field::Day) ||
        !(has(date, Field::Month) || monthName) || !has(date, Field::Year))
        return;
    for (int m = 1; m <= 12; ++m)
        shortMonths_[std::size_t(m - 1)] = locale.monthName(m, QLocale::ShortFormat).toUtf8();
    if (monthName && std::ranges::any_of(shortMonths_, &QByteArray::isEmpty))
        return;
    if (!timeAmPm.isEmpty()) {
        // match applies the marker only to a 12-hour field, so a 24-hour field beside one is left
        // to the locale parser.
        if (has(time, Field::Hour24))
            return;
        // Formatting 1:00 and 13:00 with the pattern's own token gives the marker texts as the
        // locale writes them.
        am_ = locale.toString(QTime(1, 0), timeAmPm).toUtf8();
        pm_ = locale.toString(QTime(13, 0), timeAmPm).toUtf8();
        // An empty am_ would match at any place, and equal texts could not tell morning from
        // afternoon.
        if (am_.isEmpty() || am_ == pm_)
            return;
    }
    dateOnly_ = date;
    dateTime_ = date;
    dateTime_.push_back({Field::Literal, 0, QByteArray(" ")});
    dateTime_.insert(dateTime_.end(), time.begin(), time.end());
}

std::optional<DateTimeValue> GeneralDateReader::match(const std::vector<Step>& steps,
                                                      QByteArrayView text) const {
    // The time fields stay 0 when only the date steps run, which gives midnight.
    CivilDateTime civil{0, 0, 0, 0, 0, 0};
    // -1 means no marker was read, 0 is AM and 1 is PM, so the value can be multiplied by 12
    // below.
    int pm = -1;
    bool twelveHour = false;
    qsizetype at = 0;
    for (const Step& step : steps) {
        if (step.field == Field::Literal) {
            if (!text.sliced(at).startsWith(step.text))
                return std::nullopt;
            at += step.text.size();
            continue;
        }
        if (step.field == Field::MonthName) {
            qsizetype length = 0;
            civil.month = monthNamed(shortMonths_, text.sliced(at), length);
            if (civil.month == 0)
                return std::nullopt;
            at += length;
            continue;
        }
        if (step.field == Field::AmPm) {
            const QByteArrayView rest = text.sliced(at);
            if (rest.startsWith(am_))
                pm = 0, at += am_.size();
            else if (rest.startsWith(pm_))
                pm = 1, at += pm_.size();
            else
                return std::nullopt;
            continue;
        }
        int value = 0;
        int digits = 0;
        // Width 1 takes up to two digits, so d reads both 7 and 17; the other widths are exact.
        const int most = step.width == 1 ? 2 : step.width;
        while (digits < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        // Under d, 7 is accepted but 07 is not, as the general form would not write that zero;
        // under dd it is the other way round.
        if (digits == 0 || (step.width > 1 && digits != step.width) ||
            (step.width == 1 && digits == 2 && text[at - 2] == '0'))
            return std::nullopt;
        switch (step.field) {
        case Field::Day:
            civil.day = value;
            break;
        case Field::Month:
            civil.month = value;
            break;
        case Field::Year:
            civil.year = value;
            break;
        case Field::Hour12:
            twelveHour = true;
            [[fallthrough]];
        case Field::Hour24:
            civil.hour = value;
            break;
        case Field::Minute:
            civil.minute = value;
            break;
        case Field::Second:
            civil.second = value;
            break;
        default:
            break;
        }
    }
    // The whole text must be used up, so the date-only steps cannot accept a text with something
    // after the date.
    if (at != text.size() || !QDate::isValid(civil.year, civil.month, civil.day) ||
        civil.minute > 59 || civil.second > 59)
        return std::nullopt;
    if (pm >= 0 && twelveHour) {
        if (civil.hour < 1 || civil.hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        civil.hour = civil.hour % 12 + 12 * pm;
    } else if (civil.hour > 23) {
        return std::nullopt;
    }
    return dateTimeValue(civil);
}

std::optional<DateTimeValue> GeneralDateReader::read(QByteArrayView utf8) const {
    if (direct()) {
        if (auto value = match(dateTime_, utf8))
            return value;
        if (auto value = match(dateOnly_, utf8))
            return value;
    }
    return format_.parse(QString::fromUtf8(utf8));
}
