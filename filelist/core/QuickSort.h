#pragma once
// The list's one quicksort: sorts a scratch array of keys ascending and makes
// every exchange of two keys in the display order too, so the order follows
// the keys while the rows stay where they are. Random pivot, a stack of
// pending ranges (the larger part waits, so the stack stays shallow), and a
// selection sort for ranges of 10 or fewer. Equal keys end in no defined
// order.
#include <cmath>
#include <cstdint>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

template <typename Key, typename Random>
void veryQuickSort(std::span<Key> keys, std::span<std::int32_t> order, Random&& random) {
    using std::swap;
    auto exchange = [&](std::int64_t a, std::int64_t b) {
        swap(keys[std::size_t(a)], keys[std::size_t(b)]);
        swap(order[std::size_t(a)], order[std::size_t(b)]);
    };
    const auto key = [&](std::int64_t at) -> const Key& { return keys[std::size_t(at)]; };
    if (keys.size() < 2)
        return;

    std::vector<std::pair<std::int64_t, std::int64_t>> pending;
    std::int64_t first = 0;
    std::int64_t last = std::int64_t(keys.size()) - 1;
    for (;;) {
        if (last - first + 1 > 10) {
            while (first < last) {
                std::int64_t i = first;
                std::int64_t j = last;
                const std::int64_t at =
                    first + std::int64_t(std::floor(random() * double(last - first) + 0.5));
                const Key pivot = key(at);
                do {
                    while (key(i) < pivot)
                        ++i;
                    while (pivot < key(j))
                        --j;
                    if (i <= j) {
                        exchange(i, j);
                        ++i;
                        --j;
                    }
                } while (i <= j);
                if (last - i > j - first) {
                    if (i < last)
                        pending.emplace_back(i, last);
                    last = j;
                } else {
                    if (first < j)
                        pending.emplace_back(first, j);
                    first = i;
                }
            }
        } else {
            for (std::int64_t i = first; i < last; ++i) {
                std::int64_t smallest = i;
                for (std::int64_t k = i + 1; k <= last; ++k)
                    if (key(k) < key(smallest))
                        smallest = k;
                if (smallest != i)
                    exchange(i, smallest);
            }
        }
        if (pending.empty())
            return;
        std::tie(first, last) = pending.back();
        pending.pop_back();
    }
}
