#pragma once
// Shared pieces of the benchmarks: the file count argument and --cold, a
// directory of N empty files that is made once and reused (or anew), dropping
// the caches, wall time and peak memory.
#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

// The first argument that is no option, or fallback.
std::int64_t countArgument(int argc, char** argv, std::int64_t fallback = 1'000'001);
// Whether --cold is among the arguments: every listing then starts with the
// caches dropped, as after a restart.
bool coldArgument(int argc, char** argv);
// $TMPDIR/vellicor-bench-<label>-<count> (/tmp without TMPDIR), holding
// count empty files.
QByteArray directoryOfEmptyFiles(const char* label, std::int64_t count);
// The same directory made anew: renaming in a directory leaves it slower to
// rename in again (it keeps the room its old names took), so a renamer
// timed after another gets one of its own.
QByteArray freshDirectoryOfEmptyFiles(const char* label, std::int64_t count);
// Removes that directory with its files, as a benchmark that made a million
// of them anew leaves nothing behind.
void removeDirectoryOfEmptyFiles(const char* label, std::int64_t count);
// Makes path the current directory, or ends the benchmark saying why.
void enterDirectory(const QByteArray& path);
// readdir + statx + getxattr over path: the least a listing with attributes
// can do. Returns the number of regular files.
std::int64_t listingFloor(const QByteArray& path);
// Before a timed listing of path: when cold, dirty data written out and the
// page, directory entry and inode caches dropped (it takes root: without, the
// benchmark ends saying why); else the caches warmed by one listing floor.
void prepareCaches(bool cold, const QByteArray& path);
double peakRssMb();

template <typename F> double seconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void figure(const char* name, double value) {
    std::printf("%s: %.3f\n", name, value);
}

} // namespace bench
