/*
 * Tracks the process's current directory and files it under the volume it lies on, so that picking
 * a volume returns to where the user last was. Each successful move ends in rememberCurrent, while
 * a refused one leaves the remembered directories as they were.
 */
#include "app/workbench/Navigation.h"

QString volumeOf(const QString& path, const QStringList& roots) {
    QString best = QStringLiteral("/");
    for (const QString& root : roots) {
        // The slash is added so that "/mnt/ab" does not count as lying in "/mnt/a".
        const bool inside =
            path == root ||
            path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (inside && root.size() > best.size())
            best = root;
    }
    return best;
}

DriveChoice driveChoice(const QStringList& mounted, const QString& currentVolume) {
    DriveChoice choice{mounted, int(mounted.indexOf(currentVolume))};
    if (choice.current < 0) {
        choice.roots.append(currentVolume);
        choice.current = int(choice.roots.size()) - 1;
    }
    return choice;
}

QString Navigation::rememberCurrent() {
    // Asked of the platform again, so what is remembered is the directory it reports, not the path
    // passed in.
    const QString current = platform_.currentDirectory();
    lastDirectory_[volumeOf(current)] = current;
    return current;
}

QString Navigation::start() {
    return rememberCurrent();
}

std::optional<QString> Navigation::enter(const QString& path) {
    if (!platform_.changeDirectory(path)) {
        ui_.showMessage(
            QStringLiteral("You don't currently have permission to access this folder..."));
        return std::nullopt;
    }
    return rememberCurrent();
}

std::optional<QString> Navigation::enterVolume(const QString& root) {
    if (!platform_.changeDirectory(lastDirectory_.value(root, root)))
        return std::nullopt;
    return rememberCurrent();
}
