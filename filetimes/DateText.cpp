/*
 * Turns date-time values into locale text and back. The constructor works out the patterns once;
 * general() and shortDate() format through caches, while parse() tries the patterns in order and
 * ISO 8601 last. The caches are filled without a lock, so a formatter must serve one thread at a
 * time when formatting. The free functions share one formatter.
 */
#include "DateText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {

// A two-digit year cannot say which century a file date is in: show four.
QString withFullYear(QString pattern) {
    // "M/d/yy" becomes "M/d/yyyy". Without the check, both pairs in an existing "yyyy" would
    // double and leave eight letters.
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return pattern;
}

// The long time names the time zone; a list of file dates is clearer without.
QString withoutZone(QString pattern) {
    // The blanks before the zone go with it, so "HH:mm:ss t" becomes "HH:mm:ss"; trimming covers a
    // zone that stood first.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    return pattern.remove(zone).trimmed();
}

// Two-digit years: 00 to 29 are this century, the rest the last one.
QDate widenCentury(QDate date, const QString& pattern) {
    // Only a pattern with a two-digit year is widened: 1924 read through "yy" becomes 2024 and
    // 1930 stays, while a 1924 typed in full is kept.
    if (pattern.contains(QStringLiteral("yyyy")) || !pattern.contains(QStringLiteral("yy")))
        return date;
    return date.year() < 1930 ? date.addYears(100) : date;
}

CivilDateTime civilOf(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

} // namespace

DateTextFormat::DateTextFormat(const QLocale& locale)
    : locale_(locale), shortDate_(withFullYear(locale.dateFormat(QLocale::ShortFormat))),
      longTime_(withoutZone(locale.timeFormat(QLocale::LongFormat))) {
    const QString shortTime = withoutZone(locale.timeFormat(QLocale::ShortFormat));
    const QStringList dates = {shortDate_, locale.dateFormat(QLocale::ShortFormat),
                               locale.dateFormat(QLocale::LongFormat)};
    // Each date is paired with the long time, then the short time, then stands alone. The order
    // counts, as parseExactly() takes the first pattern that fits. Where the locale's short date
    // already has four year digits, the first two dates are equal and their patterns are dropped
    // as duplicates.
    for (const QString& date : dates) {
        parsePatterns_ << date + QLatin1Char(' ') + longTime_ << date + QLatin1Char(' ') + shortTime
                       << date;
    }
    parsePatterns_.removeDuplicates();
}

const QString& DateTextFormat::dayText(std::int64_t day, const CivilDateTime& civil) {
    // The returned reference stays good when later days are added, since an unordered_map does not
    // move its elements on a rehash.
    auto found = dayCache_.find(day);
    if (found == dayCache_.end())
        found = dayCache_
                    .emplace(day, locale_.toString(QDate(civil.year, civil.month, civil.day),
                                                   shortDate_))
                    .first;
    return found->second;
}

QString DateTextFormat::general(DateTimeValue value) {
    const CivilDateTime civil = civilDateTime(value);
    const std::int64_t day = daysFromCivil(civil.year, civil.month, civil.day);
    // 13:05:09 is second 47109; it is kept in the vector for hour 13 at index 47109 % 3600 = 309.
    const int second = civil.hour * 3600 + civil.minute * 60 + civil.second;
    const QString& date = dayText(day, civil);
    if (second == 0)
        return date;
    std::vector<QString>& hour = timeCache_[std::size_t(civil.hour)];
    if (hour.empty())
        hour.resize(3600);
    QString& time = hour[std::size_t(second % 3600)];
    // An empty text marks a second not formatted yet.
    if (time.isEmpty())
        time = locale_.toString(QTime(civil.hour, civil.minute, civil.second), longTime_);
    QString result;
    result.reserve(date.size() + 1 + time.size());
    result.append(date).append(QLatin1Char(' ')).append(time);
    return result;
}

QString DateTextFormat::shortDate(DateTimeValue value) {
    const CivilDateTime civil = civilDateTime(value);
    return dayText(daysFromCivil(civil.year, civil.month, civil.day), civil);
}

std::optional<DateTimeValue> DateTextFormat::parse(const QString& input) const {
    // As written first: some locales put no-break spaces inside their texts
    // (es_PA's "p. m."), which folding blanks would break.
    const QString trimmed = input.trimmed();
    if (const auto value = parseExactly(trimmed))
        return value;
    // The second try runs only if folding changed the text, for example two blanks between date
    // and time.
    const QString folded = input.simplified();
    return folded == trimmed ? std::nullopt : parseExactly(folded);
}

std::optional<DateTimeValue> DateTextFormat::parseExactly(const QString& text) const {
    if (text.isEmpty())
        return std::nullopt;
    for (const QString& pattern : parsePatterns_) {
        QDateTime dt = locale_.toDateTime(text, pattern);
        if (!dt.isValid()) {
            // A date alone, or a local time that a clock change skips.
            const QDate date = locale_.toDate(text, pattern);
            if (!date.isValid())
                continue;
            dt = QDateTime(date, QTime(0, 0));
        }
        dt.setDate(widenCentury(dt.date(), pattern));
        return dateTimeValue(civilOf(dt));
    }
    // A text with a zone is moved to local time, because the values hold local time: 12:00:00Z
    // becomes 13:00 where the offset is one hour east. A text without one is taken as local
    // already.
    for (const Qt::DateFormat iso : {Qt::ISODate, Qt::ISODateWithMs}) {
        const QDateTime dt = QDateTime::fromString(text, iso);
        if (dt.isValid())
            return dateTimeValue(civilOf(dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime()));
        const QDate date = QDate::fromString(text, iso);
        if (date.isValid())
            return dateTimeValue({date.year(), date.month(), date.day(), 0, 0, 0});
    }
    return std::nullopt;
}

DateTextFormat& systemDateText() {
    // Built once, so its patterns stay those of the first call.
    static DateTextFormat format;
    return format;
}

QString generalDateText(DateTimeValue value) {
    return systemDateText().general(value);
}
bool isDateText(const QString& text) {
    return systemDateText().parse(text).has_value();
}
std::optional<DateTimeValue> dateTextValue(const QString& text) {
    return systemDateText().parse(text);
}
