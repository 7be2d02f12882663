#pragma once
// Reads items 0 to count - 1 on worker threads ahead of one caller that
// takes them in order, one at a time: the system calls behind the items
// overlap each other and the caller's own work. Workers stay a bounded
// number of blocks ahead, so memory does not grow with count.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

template <typename Item> class AheadReader {
    // 32 bits, so waiting on one is a futex on its own address rather than
    // on a shared table that wakes every waiter.
    using Counter = std::int32_t;

public:
    // read(index, item) fills one item; it runs on the workers, so it must
    // be safe to call from several threads at once. With no workers the
    // caller reads each item itself when it takes it.
    using Read = std::function<void(std::size_t index, Item& item)>;
    static constexpr std::size_t kBlock = 256;

    AheadReader(std::size_t count, unsigned workers, Read read)
        : count_(count), blocks_(Counter((count + kBlock - 1) / kBlock)), read_(std::move(read)) {
        workers = unsigned(std::min<Counter>(workers, blocks_));
        if (workers == 0)
            return;
        slots_ = std::vector<Slot>(std::size_t(workers) * 4);
        for (std::size_t s = 0; s < slots_.size(); ++s) {
            slots_[s].freeFor.store(Counter(s));
            slots_[s].items.resize(kBlock);
        }
        threads_.reserve(workers);
        for (unsigned w = 0; w < workers; ++w)
            threads_.emplace_back([this] { work(); });
    }
    ~AheadReader() {
        stop_ = true;
        for (Slot& slot : slots_) {
            slot.freeFor.store(INT32_MAX);
            slot.freeFor.notify_all();
        }
        for (std::thread& thread : threads_)
            thread.join();
    }
    AheadReader(const AheadReader&) = delete;
    AheadReader& operator=(const AheadReader&) = delete;

    // The next item in order; waits until a worker has read it. The item
    // stays valid until the following call.
    const Item& next() {
        const std::size_t index = taken_++;
        if (threads_.empty()) {
            read_(index, own_);
            return own_;
        }
        const auto block = Counter(index / kBlock);
        if (index % kBlock == 0 && block > 0) { // done with the block before
            // Only the worker that claimed the slot's next block waits on it,
            // so releasing one wakes one thread, not all of them.
            Slot& done = slots_[std::size_t(block - 1) % slots_.size()];
            done.freeFor.store(block - 1 + Counter(slots_.size()));
            done.freeFor.notify_all();
        }
        Slot& slot = slots_[std::size_t(block) % slots_.size()];
        for (Counter seen = slot.block.load(); seen != block; seen = slot.block.load())
            slot.block.wait(seen);
        return slot.items[index % kBlock];
    }

private:
    struct Slot {
        std::atomic<Counter> block{-1};  // the block whose items it holds
        std::atomic<Counter> freeFor{0}; // the block that may fill it next
        std::vector<Item> items;
    };

    void work() {
        for (;;) {
            const Counter block = claimed_.fetch_add(1);
            if (block >= blocks_)
                return;
            // The slot is free once the block that held it before is released.
            Slot& slot = slots_[std::size_t(block) % slots_.size()];
            for (Counter f = slot.freeFor.load(); f < block; f = slot.freeFor.load())
                slot.freeFor.wait(f);
            if (stop_)
                return;
            const std::size_t first = std::size_t(block) * kBlock;
            const std::size_t end = std::min(first + kBlock, count_);
            for (std::size_t i = first; i < end && !stop_; ++i)
                read_(i, slot.items[i - first]);
            slot.block.store(block);
            slot.block.notify_all();
        }
    }

    const std::size_t count_;
    const Counter blocks_;
    const Read read_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    std::atomic<Counter> claimed_{0};
    std::atomic<bool> stop_{false};
    std::size_t taken_ = 0;
    Item own_{};
};
