#include "FileDates.h"

#include "filetimes/DateText.h"

#include <QDate>
#include <array>
#include <optional>

DateTimeValue GetCreationDate(const Platform& platform, const DirHandle& dir,
                              QByteArrayView fileName) {
    const auto times = platform.fileTimes(dir, fileName);
    if (!times)
        return unreadableCreationValue();
    return localValueFromStamp(FileStamp{times->creation.seconds, 0});
}

Result<bool> SetFileDates(Platform& platform, const DirHandle& dir, QByteArrayView fileName,
                          const QString& creationText, const QString& modifiedText) {
    // The owner sets the times of a read-only file as they are; its mode and
    // stored attributes are left as they were.
    if (!platform.isNormalFile(dir, fileName))
        return false;

    // A time the system refuses (a read-only medium, another owner's file)
    // is an error for the caller to say; a text that is no date sets nothing.
    bool lastAccepted = false;
    std::optional<PlatformError> refused;
    const auto apply = [&](const QString& text, auto setter) {
        const auto value = dateTextValue(text);
        if (!value)
            return;
        const auto stamp = stampFromLocal(civilDateTime(*value));
        const Status set = stamp ? (platform.*setter)(dir, fileName, *stamp) : Status();
        lastAccepted = stamp && set.ok();
        if (!set && !refused)
            refused = set.error();
    };
    apply(modifiedText, &Platform::setModifiedTime);
    apply(creationText, &Platform::setCreationTime);
    if (refused)
        return *refused;
    return lastAccepted;
}

std::optional<FileStamp> dateTextStamp(const QString& text) {
    const auto value = dateTextValue(text);
    return value ? stampFromLocal(civilDateTime(*value)) : std::nullopt;
}

QString FormatDate(DateTimeValue value, int format) {
    static const std::array<const char*, 8> patterns = {"dd/MM/yy",   "dd/MM/yyyy", "dd-MM-yy",
                                                        "dd-MM-yyyy", "MM/dd/yy",   "MM/dd/yyyy",
                                                        "MM-dd-yy",   "MM-dd-yyyy"};
    if (format == 0)
        return systemDateText().shortDate(value);
    if (format < 1 || format > 8)
        return {};
    const CivilDateTime c = civilDateTime(value);
    return QDate(c.year, c.month, c.day).toString(QLatin1String(patterns[size_t(format - 1)]));
}
