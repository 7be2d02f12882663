#pragma once
// Reading and setting a file's creation and modified dates, and the fixed
// date patterns of the date picker.
#include "filetimes/DateTimeValue.h"
#include "platform/Platform.h"

#include <QString>

// The file's creation time in local time, to the second; the fixed date of
// 1601-01-01 when its times cannot be read.
DateTimeValue GetCreationDate(const Platform& platform, const DirHandle& dir,
                              QByteArrayView fileName);

// Looks the file up as a normal file, then sets the modified and the
// creation time from whichever text is a date, leaving its mode bits and
// attributes as they are. The value is whether the last time written was
// accepted; a time the system refuses is an error.
Result<bool> SetFileDates(Platform& platform, const DirHandle& dir, QByteArrayView fileName,
                          const QString& creationText, const QString& modifiedText);

// The time a date text stands for, as SetFileDates writes it; none for a
// text that is no date.
std::optional<FileStamp> dateTextStamp(const QString& text);

// Format 0 is the locale's short date; 1 to 8 the fixed day-month and
// month-day patterns; any other number gives an empty text.
QString FormatDate(DateTimeValue value, int format = 0);
