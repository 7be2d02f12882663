/*
 * Gives a test its own directory and makes it the process's current one, so relative names in the
 * tested code land there. The helpers build full byte paths from nativePath() instead, so they
 * still work after a test changes directory. Failed setup throws, while lookups report failure as
 * false or empty. As the current directory belongs to the whole process, nested objects must end
 * in reverse order.
 */
#include "TempDir.h"

#include "platform/LinuxPlatform.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

TempDir::TempDir() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary directory");
    char buffer[4096];
    // If this fails, previousCwd_ stays empty and the destructor does not try to go back.
    if (::getcwd(buffer, sizeof buffer))
        previousCwd_ = buffer;
    if (::chdir(nativePath().constData()) != 0)
        throw std::runtime_error("cannot enter the temporary directory");
}

DirHandle TempDir::handle() const {
    return systemPlatform().openDirectory(path()).value();
}

TempDir::~TempDir() {
    // Leaves the directory before deleting it, so the process is not left in a removed one.
    if (!previousCwd_.isEmpty())
        (void)::chdir(previousCwd_.constData());
    // The walk visits contents before their directory and does not follow symbolic links, so a
    // link's target outside the tree survives.
    removeTreeAt(nativePath());
}

// Qt's removal cannot spell names that are not UTF-8: remove by bytes.
void removeTreeAt(const QByteArray& path) {
    ::nftw(
        path.constData(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path) * 0; },
        16, FTW_DEPTH | FTW_PHYS);
}

QByteArray TempDir::nativePath() const {
    return QFile::encodeName(dir_.path());
}

void TempDir::touch(const QByteArray& name, const QByteArray& content) {
    writeFileAt(nativePath() + '/' + name, content);
}

void writeFileAt(const QByteArray& path, const QByteArray& content) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create test file");
    // A short write counts as failure too; the result is kept so that the descriptor is closed
    // before throwing.
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot write test file");
}

void TempDir::makeDir(const QByteArray& name) {
    if (::mkdir((nativePath() + '/' + name).constData(), 0755) != 0)
        throw std::runtime_error("cannot create test directory");
}

bool TempDir::exists(const QByteArray& name) const {
    struct stat st;
    // lstat looks at the entry itself, so a dangling symbolic link counts as existing.
    return ::lstat((nativePath() + '/' + name).constData(), &st) == 0;
}

QByteArray TempDir::read(const QByteArray& name) const {
    return readFileAt(nativePath() + '/' + name);
}

QByteArray readFileAt(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY);
    // A file that cannot be opened reads the same as an empty one; exists() tells a missing file
    // apart.
    if (fd < 0)
        return {};
    QByteArray content;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, got);
    ::close(fd);
    return content;
}

void TempDir::setModified(const QByteArray& name, std::time_t when) {
    // Access and modification time both get this whole second, with zero nanoseconds.
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    if (::utimensat(AT_FDCWD, (nativePath() + '/' + name).constData(), times, 0) != 0)
        throw std::runtime_error("cannot set test file time");
}

QList<QByteArray> TempDir::names() const {
    return namesIn(nativePath());
}

QList<QByteArray> namesIn(const QByteArray& directory) {
    QList<QByteArray> result;
    DIR* dir = ::opendir(directory.constData());
    if (!dir)
        return result;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            result.append(name);
    }
    ::closedir(dir);
    // readdir gives no fixed order, so sorting makes lists comparable; it goes by bytes, putting
    // "B" (66) before "a" (97).
    std::sort(result.begin(), result.end());
    return result;
}
