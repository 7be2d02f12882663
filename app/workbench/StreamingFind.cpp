/*
 * Searches each piece by itself, after first searching the kept tail joined to the start of the
 * piece. Once the needle is found, later pieces are not looked at.
 */
#include "app/workbench/StreamingFind.h"

#include <algorithm>
#include <string.h>
#include <utility>

namespace {

bool contains(QByteArrayView haystack, QByteArrayView needle) {
    // glibc's memmem is the fastest byte search at hand.
    return ::memmem(haystack.data(), std::size_t(haystack.size()), needle.data(),
                    std::size_t(needle.size())) != nullptr;
}

} // namespace

// An empty needle counts as found from the start, so feed never computes a keep of -1.
StreamingFind::StreamingFind(QByteArray needle)
    : needle_(std::move(needle)), found_(needle_.isEmpty()) {}

bool StreamingFind::feed(QByteArrayView piece) {
    if (found_ || piece.isEmpty())
        return found_;
    const qsizetype keep = needle_.size() - 1;
    if (!tail_.isEmpty()) {
        border_ = tail_;
        border_.append(piece.first(std::min(keep, piece.size())));
        if (contains(border_, needle_))
            return found_ = true;
    }
    if (contains(piece, needle_))
        return found_ = true;
    if (piece.size() >= keep) {
        tail_ = piece.last(keep).toByteArray();
    } else {
        // A short piece extends the tail: for a 4-byte needle, tail "abc" and piece "d" leave
        // "bcd".
        tail_.append(piece);
        tail_ = tail_.last(std::min(keep, tail_.size()));
    }
    return false;
}
