#pragma once
// Runs work(i) for every i below count on worker threads while the caller
// goes on with work of its own; wait(), or the end of the loop's life,
// returns once every index is done. Workers take blocks of indices, in no
// particular order. With no workers, nothing runs until wait().
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

class BackgroundLoop {
public:
    using Work = std::function<void(std::size_t index)>;
    static constexpr std::size_t kBlock = 256;

    BackgroundLoop(std::size_t count, unsigned workers, Work work)
        : count_(count), work_(std::move(work)) {
        workers = unsigned(std::min<std::size_t>(workers, (count + kBlock - 1) / kBlock));
        threads_.reserve(workers);
        for (unsigned w = 0; w < workers; ++w)
            threads_.emplace_back([this] { run(); });
    }
    ~BackgroundLoop() { wait(); }
    BackgroundLoop(const BackgroundLoop&) = delete;
    BackgroundLoop& operator=(const BackgroundLoop&) = delete;

    void wait() {
        run(); // the caller helps with what is left
        for (std::thread& thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }

private:
    void run() {
        for (std::size_t start = next_.fetch_add(kBlock); start < count_;
             start = next_.fetch_add(kBlock)) {
            for (std::size_t i = start; i < std::min(count_, start + kBlock); ++i)
                work_(i);
        }
    }

    const std::size_t count_;
    const Work work_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> threads_;
};
