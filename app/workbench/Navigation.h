#pragma once
// Where the window stands in the file system, free of widgets: the volumes
// that stand in for drives, the last directory used on each, and what
// entering a directory or picking a volume does below the window.
#include "common/MessageUi.h"
#include "platform/Platform.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The volume holding path: the longest root it lies in, "/" when none.
QString volumeOf(const QString& path, const QStringList& roots);

// The drive list's items and the one shown: the mounted roots, with the
// volume in force added when it is not among them.
struct DriveChoice {
    QStringList roots;
    int current = 0;
};
DriveChoice driveChoice(const QStringList& mounted, const QString& currentVolume);

class Navigation {
public:
    Navigation(Platform& platform, MessageUi& ui) : platform_(platform), ui_(ui) {}

    // The process's current directory, remembered for its volume.
    QString start();
    // Enters path and remembers it for its volume; the new current
    // directory, or nothing after telling the user it is refused.
    std::optional<QString> enter(const QString& path);
    // Enters the directory last used on a volume (its root the first time);
    // nothing, and not a word, when that cannot be entered, as with a drive
    // that holds no medium.
    std::optional<QString> enterVolume(const QString& root);

    QString volumeOf(const QString& path) const { return ::volumeOf(path, platform_.volumes()); }
    DriveChoice drives(const QString& directory) const {
        return driveChoice(platform_.volumes(), volumeOf(directory));
    }

private:
    QString rememberCurrent();

    Platform& platform_;
    MessageUi& ui_;
    // The last directory used on each volume, by volume root.
    QMap<QString, QString> lastDirectory_;
};
