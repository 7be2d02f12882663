/*
 * Holds the descriptor in fd_, where a negative value means empty; a move leaves -1 behind, so one
 * object at a time closes it.
 */
#pragma once
// Owns a file descriptor and closes it on every path out.
#include <unistd.h>
#include <utility>

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { close(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // fd_ is already -1 when ::close runs, so a second call, or the destructor after it, returns 0
    // and closes nothing.
    int close() { return fd_ >= 0 ? ::close(std::exchange(fd_, -1)) : 0; }

private:
    int fd_;
};
