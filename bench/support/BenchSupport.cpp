/*
 * Makes, reuses and removes directories of empty files, sets the state of the caches before a
 * timed listing, and reads the arguments and the peak memory. One rule turns a label and a count
 * into a path, so the functions that make a directory and the one that removes it agree on the
 * place. Where a failure is checked for, it mostly ends the benchmark, either by an exception or
 * by a printed reason and exit code 1.
 */
#include "BenchSupport.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace bench {

// The first argument that does not start with -- decides, and later ones are ignored. strtoll
// stops at the first character that fits no number, so 12abc gives 12, while abc gives 0 and
// throws, as does -5.
std::int64_t countArgument(int argc, char** argv, std::int64_t fallback) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--"))
            continue;
        const long long value = std::strtoll(argv[i], nullptr, 10);
        if (value <= 0)
            throw std::invalid_argument("N must be a positive number");
        return value;
    }
    return fallback;
}

bool coldArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--cold")
            return true;
    }
    return false;
}

namespace {
void dropCaches() {
    ::sync(); // dirty pages are not dropped
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::write(fd, "3\n", 2) != 2) {
        std::perror("dropping the caches needs root: /proc/sys/vm/drop_caches");
        std::exit(1);
    }
    ::close(fd);
}

// A directory that cannot be opened gives -1, which matches no positive count, so
// directoryOfEmptyFiles goes on to make it.
std::int64_t entriesIn(const QByteArray& path) {
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return -1;
    std::int64_t count = 0;
    while (const dirent* entry = ::readdir(dir))
        count += entry->d_name[0] != '.';
    ::closedir(dir);
    return count;
}

QByteArray benchDirectory(const char* label, std::int64_t count) {
    // TMPDIR picks the volume, a FAT image's mount say; two sessions on one
    // machine keep apart by it too.
    QByteArray folder = qgetenv("TMPDIR");
    if (folder.isEmpty())
        folder = "/tmp";
    return folder + "/vellicor-bench-" + label + '-' + QByteArray::number(count);
}

void fillWithEmptyFiles(const QByteArray& path, std::int64_t count) {
    ::mkdir(path.constData(), 0755);
    // Files are created relative to this descriptor, which spares the kernel the walk along the
    // path each time. Files already there are opened as they are, so a fill that was cut short can
    // be completed.
    const int dirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd < 0)
        throw std::runtime_error("cannot create the benchmark directory");
    char name[32];
    for (std::int64_t i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "file_%07lld.txt", static_cast<long long>(i));
        const int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT, 0644);
        if (fd < 0)
            throw std::runtime_error("cannot create a benchmark file");
        ::close(fd);
    }
    // Written out now, so no renamer is timed while the kernel writes back
    // a million new files.
    ::syncfs(dirFd);
    ::close(dirFd);
}

// The benchmark's own directory holds nothing but the files it made.
void removeDirectory(const QByteArray& path) {
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
    // Entries are unlinked with no flags, which leaves subdirectories standing, and then this
    // fails and throws.
    if (::rmdir(path.constData()) != 0)
        throw std::runtime_error("cannot remove the benchmark directory");
}

} // namespace

QByteArray directoryOfEmptyFiles(const char* label, std::int64_t count) {
    const QByteArray path = benchDirectory(label, count);
    if (entriesIn(path) != count)
        fillWithEmptyFiles(path, count);
    return path;
}

QByteArray freshDirectoryOfEmptyFiles(const char* label, std::int64_t count) {
    const QByteArray path = benchDirectory(label, count);
    removeDirectory(path);
    fillWithEmptyFiles(path, count);
    return path;
}

void removeDirectoryOfEmptyFiles(const char* label, std::int64_t count) {
    removeDirectory(benchDirectory(label, count));
}

void enterDirectory(const QByteArray& path) {
    if (::chdir(path.constData()) != 0) {
        std::perror("chdir");
        std::exit(1);
    }
}

std::int64_t listingFloor(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    // The stream takes over fd, so closedir closes both; until then statx can still look names up
    // through it.
    DIR* dir = ::fdopendir(fd);
    std::int64_t seen = 0;
    QByteArray full = path + '/';
    const qsizetype prefix = full.size();
    char blob[256];
    while (const dirent* entry = ::readdir(dir)) {
        struct statx info;
        if (::statx(fd, entry->d_name, 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
            continue;
        // Cuts back to the path and its slash, so one buffer serves the whole listing.
        full.truncate(prefix);
        full.append(entry->d_name);
        (void)::getxattr(full.constData(), "user.DOSATTRIB", blob, sizeof blob);
        seen += S_ISREG(info.stx_mode);
    }
    ::closedir(dir);
    return seen;
}

void prepareCaches(bool cold, const QByteArray& path) {
    if (cold)
        dropCaches();
    else
        listingFloor(path);
}

double peakRssMb() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in units of 1024 bytes, so 204800 comes out as 200. It is the highest
    // value since the process started, set-up included.
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace bench
