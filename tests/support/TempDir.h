#pragma once
// A real temporary directory for tests, made the current directory while the
// fixture lives, with helpers to create files with given names and contents.
#include "platform/DirHandle.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ctime>

// The whole content of the file at a path, empty when it cannot be read.
QByteArray readFileAt(const QByteArray& path);
// Creates or truncates the file at a path with the content; throws on failure.
void writeFileAt(const QByteArray& path, const QByteArray& content = {});
// Removes the tree at a path, names that are no UTF-8 too.
void removeTreeAt(const QByteArray& path);
// Names in a directory, sorted, "." and ".." left out.
QList<QByteArray> namesIn(const QByteArray& directory);

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    QString path() const { return dir_.path(); }
    // The directory opened as a listing opens it.
    DirHandle handle() const;
    // Raw bytes of the path, for system calls.
    QByteArray nativePath() const;

    // Creates a file named by raw bytes (which need not be UTF-8).
    void touch(const QByteArray& name, const QByteArray& content = {});
    void makeDir(const QByteArray& name);
    bool exists(const QByteArray& name) const;
    QByteArray read(const QByteArray& name) const;
    void setModified(const QByteArray& name, std::time_t when);
    // Names in the directory, sorted, "." and ".." left out.
    QList<QByteArray> names() const;

private:
    QTemporaryDir dir_;
    QByteArray previousCwd_;
};
