#include "FileDates.h"

#include "filetimes/DateText.h"
#include "platform/FileAttributes.h"

#include <QDate>
#include <array>

DateTimeValue GetCreationDate(const Platform& platform, const DirHandle& dir,
                              const QString& fileName) {
    const auto times = platform.fileTimes(dir, fileName);
    if (!times)
        return unreadableCreationValue();
    return localValueFromStamp(FileStamp{times->creation.seconds, 0});
}

Result<bool> SetFileDates(Platform& platform, const DirHandle& dir, const QString& fileName,
                          const QString& creationText, const QString& modifiedText) {
    if (!platform.isNormalFile(dir, fileName))
        return false;
    if (const Status cleared = platform.setAttributes(dir, fileName, FileAttribute::Normal);
        !cleared)
        return cleared.error();

    bool lastAccepted = false;
    const auto apply = [&](const QString& text, auto setter) {
        const auto value = dateTextValue(text);
        if (!value)
            return;
        const auto stamp = stampFromLocal(civilDateTime(*value));
        lastAccepted = stamp && (platform.*setter)(dir, fileName, *stamp).ok();
    };
    apply(modifiedText, &Platform::setModifiedTime);
    apply(creationText, &Platform::setCreationTime);
    return lastAccepted;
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
