/*
 * Checks two date texts against the ranges a volume stores and words the refusal, looking at the
 * modified date first and reporting one date at most.
 */
#include "StorableDates.h"

#include "filetimes/DateText.h"
#include "filetimes/DateTimeValue.h"

#include <optional>

namespace {

QString localText(std::int64_t seconds) {
    return generalDateText(localValueFromStamp(FileStamp{seconds, 0}));
}

std::optional<QString> refusal(const QString& text, const std::optional<TimeRange>& range,
                               const QString& kind) {
    const auto value = dateTextValue(text);
    if (!value || !range)
        return std::nullopt;
    // A date that gives no stamp is refused like one out of range.
    if (const auto stamp = stampFromLocal(civilDateTime(*value));
        stamp && range->holds(stamp->seconds))
        return std::nullopt;
    // A single arg() call fills all places in one pass, so a "%2" within the typed text is left
    // alone.
    return QStringLiteral("%1 cannot be stored as a %2 date: the files here hold %2 dates from %3 "
                          "to %4.")
        .arg(text, kind, localText(range->first), localText(range->last));
}

} // namespace

QString unstorableDateMessage(const QString& creationText, const QString& modifiedText,
                              const StorableTimes& times) {
    if (const auto modified = refusal(modifiedText, times.modified, QStringLiteral("modified")))
        return *modified;
    return refusal(creationText, times.creation, QStringLiteral("creation")).value_or(QString());
}
