#pragma once
// Plain values appended at the end of one block, grown by realloc: the
// system moves a large block's pages rather than copying them, so the
// columns of a million rows never exist twice over while they grow, as
// they would in a vector.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

template <typename T> class FlatArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    FlatArray() = default;
    FlatArray(const FlatArray& other) { append(other.data_, other.size_); }
    FlatArray(FlatArray&& other) noexcept { swap(other); }
    FlatArray& operator=(FlatArray other) noexcept {
        swap(other);
        return *this;
    }
    ~FlatArray() { std::free(data_); }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& at(std::size_t i) {
        if (i >= size_)
            throw std::out_of_range("FlatArray::at");
        return data_[i];
    }

    void reserve(std::size_t count) {
        if (count > capacity_)
            reallocate(count);
    }
    void append(const T* values, std::size_t count) {
        if (count == 0)
            return;
        grow(count);
        std::memcpy(static_cast<void*>(data_ + size_), values, count * sizeof(T));
        size_ += count;
    }
    void push_back(const T& value) {
        grow(1);
        data_[size_++] = value;
    }
    // count copies of value and nothing else.
    void assign(std::size_t count, const T& value) {
        size_ = 0;
        reserve(count);
        std::fill_n(data_, count, value);
        size_ = count;
    }
    // Empty, and the memory given back.
    void release() { FlatArray().swap(*this); }
    // The room past the last value given back.
    void shrinkToFit() {
        if (size_ == 0)
            release();
        else if (capacity_ > size_)
            reallocate(size_);
    }
    void swap(FlatArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    void grow(std::size_t more) {
        if (size_ + more > capacity_)
            reallocate(std::max(size_ + more, capacity_ + capacity_ / 2 + 16));
    }
    void reallocate(std::size_t capacity) {
        void* grown = std::realloc(static_cast<void*>(data_), capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
