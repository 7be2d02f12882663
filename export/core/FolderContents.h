#pragma once
// What the save dialog lists of a directory, from one read of it.
#include <QString>
#include <QStringList>
#include <optional>

class Platform;

struct FolderContents {
    // Directories and links to them, hidden ones left out.
    QStringList subdirectories;
    // The other entries whose names match the wildcard pattern, hidden and
    // system ones left out.
    QStringList files;
};

// Each list sorted as the dialog shows it, ignoring case; nothing when the
// directory cannot be read.
std::optional<FolderContents> readFolderContents(const Platform& platform, const QString& directory,
                                                 const QString& pattern);
