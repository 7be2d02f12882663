#pragma once
// The rows of a listing built on worker threads, in the order the entries
// came: at a million files, making the texts of a row (two dates, the size
// in the user's digit grouping) costs the listing's thread more than taking
// the entry. Entries go out in chunks, each worker with a builder of its
// own, and finished chunks come back in order; a few chunks are out at a
// time, so memory stays flat. A listing smaller than one chunk starts no
// thread at all.
#include "app/workbench/RowBuilder.h"
#include "filelist/core/RowWriter.h"
#include "platform/Platform.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class RowsOnWorkers {
public:
    // With no workers, every row is built on the caller's thread.
    explicit RowsOnWorkers(unsigned workers) : workers_(workers) {}
    ~RowsOnWorkers();
    RowsOnWorkers(const RowsOnWorkers&) = delete;
    RowsOnWorkers& operator=(const RowsOnWorkers&) = delete;

    void add(const DirEntry& entry);
    // Every row added, in order; the builder is spent.
    RowWriter finish();

private:
    struct Chunk {
        std::vector<DirEntry> entries;
        RowWriter rows;
        bool done = false;
    };
    void sendFilling();
    void takeOldest();
    void work();

    void buildHere(const std::vector<DirEntry>& entries);

    const unsigned workers_;
    std::unique_ptr<RowBuilder> own_; // for rows built on the caller's thread
    std::vector<DirEntry> filling_;
    RowWriter rows_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Chunk>> queue_;   // waiting for a worker
    std::deque<std::shared_ptr<Chunk>> pending_; // sent, in order, not yet taken back
    bool stop_ = false;
    std::vector<std::thread> threads_;
};
