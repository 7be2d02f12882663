#pragma once
// Errors as values: every platform call reports one of the three kinds its
// callers tell apart, and keeps the system's errno for messages.
#include <optional>
#include <utility>
#include <variant>

enum class ErrorKind { FileNotFound, FileExists, Other };

struct PlatformError {
    ErrorKind kind = ErrorKind::Other;
    int code = 0; // errno, 0 when the error did not come from a system call

    static PlatformError fromErrno(int errnoValue);
    static PlatformError other(int errnoValue = 0) { return {ErrorKind::Other, errnoValue}; }
    bool operator==(const PlatformError&) const = default;
};

// The result of an operation that gives nothing back on success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(PlatformError error) : error_(error) {}
    static Status fromErrno(int errnoValue) { return PlatformError::fromErrno(errnoValue); }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const PlatformError& error() const { return *error_; }
    ErrorKind kind() const { return error_->kind; }

private:
    std::optional<PlatformError> error_;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(PlatformError error) : data_(error) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(data_); }
    T&& value() && { return std::get<0>(std::move(data_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    T valueOr(T fallback) const { return ok() ? value() : fallback; }
    const PlatformError& error() const { return std::get<1>(data_); }
    Status status() const { return ok() ? Status() : Status(error()); }

private:
    std::variant<T, PlatformError> data_;
};
