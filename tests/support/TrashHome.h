#pragma once
// A data folder of the test's own while the object lives, so the home Trash
// a test fills is $XDG_DATA_HOME/Trash in it and never the user's.
#include "support/TempDir.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

class TrashHome {
public:
    TrashHome() : previous_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
    }
    ~TrashHome() {
        qputenv("XDG_DATA_HOME", previous_);
        removeTreeAt(trash());
    }
    TrashHome(const TrashHome&) = delete;
    TrashHome& operator=(const TrashHome&) = delete;

    QByteArray trash() const { return QFile::encodeName(data_.path()) + "/Trash"; }
    // The names in Trash/files, sorted.
    QList<QByteArray> trashed() const { return namesIn(trash() + "/files"); }
    QByteArray content(const QByteArray& trashedName) const {
        return readFileAt(trash() + "/files/" + trashedName);
    }
    QByteArray record(const QByteArray& trashedName) const {
        return readFileAt(trash() + "/info/" + trashedName + ".trashinfo");
    }

private:
    QTemporaryDir data_;
    QByteArray previous_;
};
