#pragma once
// What a run reads before its first rename, on worker threads while the
// caller plans and journals it: first each moving file's status under its
// current name (the file the record keeps, and whether it is as listed),
// then, where it pays, a lookup of each new name. The kernel keeps the
// answer that no file holds a name, so each rename, which has the directory
// to itself, skips that search. Lookups beside the renames would queue for
// the directory with them, and beside other status calls slow both: so the
// status calls go first and the lookups next, on some of the same threads,
// and all of it is done before the first rename.
#include "common/FlatArray.h"
#include "platform/DirHandle.h"
#include "platform/FileIdentity.h"
#include "platform/Platform.h"

#include <QByteArrayView>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

class ReadsBeforeRun {
public:
    // The bytes of the name at a position of the pairs, valid while the
    // reads last; called on the workers, so it must be safe to call from
    // several threads at once.
    using NameAt = std::function<QByteArrayView(std::size_t position)>;

    // Reads each position for which moves holds true; lookUp says whether
    // the new names are looked up too. Small runs read on the caller's
    // thread alone, in filesRead, and look nothing up: there threads would
    // cost what they save.
    ReadsBeforeRun(const Platform& platform, const DirHandle& directory, FileStamp listed,
                   const std::vector<std::uint8_t>& moves, NameAt current, NameAt next,
                   bool lookUp);
    // Waits for the lookups.
    ~ReadsBeforeRun();
    ReadsBeforeRun(const ReadsBeforeRun&) = delete;
    ReadsBeforeRun& operator=(const ReadsBeforeRun&) = delete;

    // How a moving file was found: still as listed, changed since, gone,
    // or not readable.
    enum class Seen : std::uint8_t { Unchanged, Changed, Gone, Unreadable };

    // Waits until every moving file's status is read; then seen tells of
    // each moving position, and takeFiles hands over the files read, one per
    // moving position in order (default ones where none was read), to be
    // kept by the record as they stand.
    void waitForFiles();
    Seen seen(std::size_t position) const { return seen_[position]; }
    FlatArray<FileIdentity> takeFiles() { return std::move(files_); }

private:
    static constexpr std::size_t kBlock = 256;

    void work(bool looksUp);
    void readFiles(std::size_t block);
    void lookUp(std::size_t block);

    const Platform& platform_;
    const DirHandle& directory_;
    const FileStamp listed_;
    const std::vector<std::uint8_t>& moves_;
    const NameAt current_;
    const NameAt next_;
    const std::size_t blocks_; // of each pass
    const bool lookUp_;
    std::vector<std::size_t> firstMoving_; // per block, its first moving position's rank
    FlatArray<FileIdentity> files_;
    std::vector<Seen> seen_;
    std::atomic<std::size_t> nextFiles_{0}; // the next block to take
    std::atomic<std::size_t> nextLookups_{0};
    std::atomic<std::size_t> filesDone_{0};
    std::vector<std::thread> threads_;
};
