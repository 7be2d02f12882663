#pragma once
// Lets a long loop hand over to the window's events at most once a frame:
// its progress changes far more often than a screen can show, and every
// hand-over repaints.
#include <chrono>
#include <functional>

class EventPacer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kFrame{16};

    explicit EventPacer(Clock clock) : clock_(std::move(clock)) {}

    // Whether events should run now: the first time, and then once a frame
    // has passed since they last ran.
    bool due() {
        const auto now = clock_();
        if (ran_ && now - last_ < kFrame) {
            heldBack_ = true;
            return false;
        }
        ran_ = true;
        heldBack_ = false;
        last_ = now;
        return true;
    }
    // Whether a change was held back since events last ran.
    bool heldBack() const { return heldBack_; }

private:
    Clock clock_;
    std::chrono::steady_clock::time_point last_{};
    bool ran_ = false;
    bool heldBack_ = false;
};
