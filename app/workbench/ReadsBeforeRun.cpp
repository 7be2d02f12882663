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
      lookUp_(lookUp && moves.size() >= kFilesWorthThreads), files_(moves.size()),
      seen_(moves.size(), Seen::Gone) {
    if (moves.size() < kFilesWorthThreads)
        return;
    const unsigned threads =
        lookUp_ ? std::min(listingThreads(), kMostLookupThreads) : listingThreads();
    threads_.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        threads_.emplace_back([this] { work(); });
}

ReadsBeforeRun::~ReadsBeforeRun() {
    for (std::thread& thread : threads_)
        thread.join();
}

// Blocks are taken in order, so every block of the files is taken before
// the first of the lookups.
void ReadsBeforeRun::work() {
    const std::size_t passes = lookUp_ ? 2 : 1;
    for (std::size_t block = nextBlock_.fetch_add(1); block < blocks_ * passes;
         block = nextBlock_.fetch_add(1)) {
        if (block < blocks_) {
            readFiles(block);
            if (filesDone_.fetch_add(1) + 1 == blocks_)
                filesDone_.notify_all();
        } else {
            lookUp(block - blocks_);
        }
    }
}

void ReadsBeforeRun::readFiles(std::size_t block) {
    const std::size_t end = std::min(moves_.size(), (block + 1) * kBlock);
    for (std::size_t position = block * kBlock; position < end; ++position) {
        if (!moves_[position])
            continue;
        const Result<FileAsListed> read =
            platform_.fileAsListed(directory_, current_(position), listed_);
        if (read) {
            files_[position] = read->file;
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
