#pragma once
// Rows by one of their names, open addressing over row numbers: no heap block
// per name, and a million rows fit in a few megabytes. The names stay where
// they are; the index asks key for a row's name when it needs it (a lambda
// where it is asked millions of times, so the call is inlined). A caller
// that looks one name up in several indexes hashes it once (hashOf).
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

using NameOfRow = std::function<QByteArrayView(std::size_t)>;

template <typename Key = NameOfRow> class NameIndex {
public:
    // key must outlive the index.
    NameIndex(std::size_t rows, const Key& key) : key_(key) { reset(rows); }

    // Empty again, for up to rows names; the memory is kept for the next use.
    void reset(std::size_t rows) {
        std::size_t size = 16;
        while (size < rows * 2)
            size <<= 1;
        slots_.assign(size, Slot{});
    }

    static std::size_t hashOf(QByteArrayView name) {
        return std::hash<std::string_view>{}(std::string_view(name.data(), name.size()));
    }

    // The row already filed under row's name, else row itself, now filed.
    std::uint32_t insert(std::uint32_t row) { return insert(row, hashOf(key_(row))); }
    std::uint32_t insert(std::uint32_t row, std::size_t hash) {
        // The name only once a tag matches: a new name is filed without
        // reading it.
        for (std::size_t slot = hash & mask();; slot = (slot + 1) & mask()) {
            Slot& at = slots_[slot];
            if (at.row == kEmpty) {
                at = {row, tagOf(hash)};
                return row;
            }
            if (at.tag == tagOf(hash) && key_(at.row) == key_(row))
                return at.row;
        }
    }

    std::optional<std::uint32_t> find(QByteArrayView name) const {
        return find(name, hashOf(name));
    }
    std::optional<std::uint32_t> find(QByteArrayView name, std::size_t hash) const {
        for (std::size_t slot = hash & mask();; slot = (slot + 1) & mask()) {
            const Slot& at = slots_[slot];
            if (at.row == kEmpty)
                return std::nullopt;
            if (at.tag == tagOf(hash) && key_(at.row) == name)
                return at.row;
        }
    }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    // The hash's high half beside each row, so most other names are passed
    // over without reading them.
    struct Slot {
        std::uint32_t row = kEmpty;
        std::uint32_t tag = 0;
    };
    static std::uint32_t tagOf(std::size_t hash) { return std::uint32_t(hash >> 32); }
    std::size_t mask() const { return slots_.size() - 1; }

    const Key& key_;
    std::vector<Slot> slots_;
};
