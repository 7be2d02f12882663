#include "export/core/FolderContents.h"

#include "platform/Platform.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

std::optional<FolderContents> readFolderContents(const Platform& platform, const QString& directory,
                                                 const QString& pattern) {
    const QRegularExpression matcher = QRegularExpression::fromWildcard(
        pattern.isEmpty() ? QStringLiteral("*") : pattern, Qt::CaseSensitive);
    const auto entries =
        platform.folderEntries(directory, [&](const QString& name, bool isDirectory) {
            return isDirectory || matcher.match(name).hasMatch();
        });
    if (!entries)
        return std::nullopt;
    FolderContents contents;
    for (const FolderEntry& entry : *entries) {
        if (entry.directory && !entry.hidden)
            contents.subdirectories.append(entry.name);
        else if (!entry.directory && !entry.hidden && !entry.system)
            contents.files.append(entry.name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(contents.subdirectories.begin(), contents.subdirectories.end(), collator);
    std::sort(contents.files.begin(), contents.files.end(), collator);
    return contents;
}
