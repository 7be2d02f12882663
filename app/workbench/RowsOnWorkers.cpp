/*
 * Collects entries into chunks and puts their rows back in arrival order, whichever worker
 * finishes first. A sent chunk sits in two queues: queue_, guarded by mutex_, feeds the workers,
 * while pending_ is touched by the caller's thread alone and keeps the order. finish moves the
 * rows out, so it comes after the last add.
 */
#include "app/workbench/RowsOnWorkers.h"

namespace {
constexpr std::size_t kChunkRows = 4096;
constexpr std::size_t kChunksOutPerWorker = 2;
} // namespace

RowsOnWorkers::~RowsOnWorkers() {
    {
        // Set under the mutex, so a worker that has just found nothing to do cannot miss the
        // notice and sleep on, which would hang the join.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    queued_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void RowsOnWorkers::add(const DirEntry& entry) {
    filling_.push_back(entry);
    if (filling_.size() < kChunkRows)
        return;
    if (workers_ == 0) {
        buildHere(filling_);
        filling_.clear();
    } else {
        sendFilling();
    }
}

RowWriter RowsOnWorkers::finish() {
    // No threads means no workers or less than one full chunk so far: what filling_ holds is all
    // that is left.
    if (threads_.empty()) {
        buildHere(filling_);
    } else {
        if (!filling_.empty())
            sendFilling();
        while (!pending_.empty())
            takeOldest();
    }
    filling_ = {};
    return std::move(rows_);
}

void RowsOnWorkers::buildHere(const std::vector<DirEntry>& entries) {
    if (!own_)
        own_ = std::make_unique<RowBuilder>();
    for (const DirEntry& entry : entries)
        own_->addRow(rows_, entry);
}

void RowsOnWorkers::sendFilling() {
    if (threads_.empty()) {
        threads_.reserve(workers_);
        for (unsigned w = 0; w < workers_; ++w)
            threads_.emplace_back([this] { work(); });
    }
    auto chunk = std::make_shared<Chunk>();
    chunk->entries = std::move(filling_);
    filling_ = {};
    filling_.reserve(kChunkRows);
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(chunk);
    }
    queued_.notify_one();
    pending_.push_back(std::move(chunk));
    // With 4 workers, 8 chunks may stay out; sending a ninth makes the caller wait for the oldest.
    if (pending_.size() > threads_.size() * kChunksOutPerWorker)
        takeOldest();
}

void RowsOnWorkers::takeOldest() {
    const std::shared_ptr<Chunk> oldest = std::move(pending_.front());
    pending_.pop_front();
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return oldest->done; });
    }
    // Needs no lock: once done is set, the worker leaves the chunk's rows alone.
    rows_.appendRowsOf(oldest->rows);
}

void RowsOnWorkers::work() {
    RowBuilder builder; // its caches are this thread's alone
    for (;;) {
        std::shared_ptr<Chunk> chunk;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            // Reached with an empty queue only when stopping, so chunks still queued are built
            // before the thread ends.
            if (queue_.empty())
                return;
            chunk = std::move(queue_.front());
            queue_.pop_front();
        }
        RowWriter rows(chunk->entries.size());
        for (const DirEntry& entry : chunk->entries)
            builder.addRow(rows, entry);
        // Frees the entries early, as a finished chunk may wait for an older one.
        chunk->entries = {};
        {
            const std::lock_guard lock(mutex_);
            chunk->rows = std::move(rows);
            chunk->done = true;
        }
        finished_.notify_all();
    }
}
