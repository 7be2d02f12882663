#include "app/workbench/ReadsBeforeRun.h"

#include "platform/ListingThreads.h"

#include <algorithm>

namespace {

// Runs smaller than this read on the caller's thread alone.
constexpr std::size_t kFilesWorthThreads = 2048;
// Lookups of names a directory does not hold wait on each other past about
// this many threads (a million files, 15 cores: 1.7 to 2.0 s with 8 or 10
// threads, 2.4 to 2.9 s with 15).
constexpr unsigned kMostLookupThreads = 8;

} // namespace

ReadsBeforeRun::ReadsBeforeRun(const Platform& platform, const DirHandle& directory,
                               FileStamp listed, const std::vector<std::uint8_t>& moves,
                               NameAt current, NameAt next, bool lookUp)
    : platform_(platform), directory_(directory), listed_(listed), moves_(moves),
      current_(std::move(current)), next_(std::move(next)),
      blocks_((moves.size() + kBlock - 1) / kBlock),
      lookUp_(lookUp && moves.size() >= kFilesWorthThreads), firstMoving_(blocks_),
      seen_(moves.size(), Seen::Gone) {
    std::size_t moving = 0;
    for (std::size_t position = 0; position < moves.size(); ++position) {
        if (position % kBlock == 0)
            firstMoving_[position / kBlock] = moving;
        moving += moves[position] != 0;
    }
    files_.assign(moving, FileIdentity{});
    if (moves.size() < kFilesWorthThreads)
        return;
    // Status calls of files a directory holds take no lock of it and go on
    // every thread; the lookups only on some of them.
    const unsigned threads = listingThreads();
    const unsigned lookingUp = lookUp_ ? std::min(threads, kMostLookupThreads) : 0;
    threads_.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        threads_.emplace_back([this, looksUp = t < lookingUp] { work(looksUp); });
}

ReadsBeforeRun::~ReadsBeforeRun() {
    for (std::thread& thread : threads_)
        thread.join();
}

// A thread looks names up only once every block of the files is taken.
void ReadsBeforeRun::work(bool looksUp) {
    for (std::size_t block = nextFiles_.fetch_add(1); block < blocks_;
         block = nextFiles_.fetch_add(1)) {
        readFiles(block);
        if (filesDone_.fetch_add(1) + 1 == blocks_)
            filesDone_.notify_all();
    }
    if (!looksUp)
        return;
    for (std::size_t block = nextLookups_.fetch_add(1); block < blocks_;
         block = nextLookups_.fetch_add(1))
        lookUp(block);
}

void ReadsBeforeRun::readFiles(std::size_t block) {
    const std::size_t end = std::min(moves_.size(), (block + 1) * kBlock);
    std::size_t moving = firstMoving_[block];
    for (std::size_t position = block * kBlock; position < end; ++position) {
        if (!moves_[position])
            continue;
        const Result<FileAsListed> read =
            platform_.fileAsListed(directory_, current_(position), listed_);
        FileIdentity& file = files_[moving++];
        if (read) {
            file = read->file;
            seen_[position] = read->unchanged ? Seen::Unchanged : Seen::Changed;
        } else {
            seen_[position] =
                read.error().kind == ErrorKind::FileNotFound ? Seen::Gone : Seen::Unreadable;
        }
    }
}

void ReadsBeforeRun::lookUp(std::size_t block) {
    const std::size_t end = std::min(moves_.size(), (block + 1) * kBlock);
    for (std::size_t position = block * kBlock; position < end; ++position) {
        if (moves_[position])
            (void)platform_.fileIdentity(directory_, next_(position));
    }
}

void ReadsBeforeRun::waitForFiles() {
    if (threads_.empty()) {
        for (std::size_t block = 0; block < blocks_; ++block)
            readFiles(block);
        return;
    }
    for (std::size_t done = filesDone_.load(); done < blocks_; done = filesDone_.load())
        filesDone_.wait(done);
}
