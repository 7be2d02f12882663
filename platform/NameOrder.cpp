#include "NameOrder.h"

#include "platform/FileName.h"

#include <QChar>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool isAscii(QByteArrayView name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; });
}

char16_t upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char16_t(c - 0x20) : char16_t(c);
}

// A name's key without a buffer of its own where the name is plain ASCII,
// the common case: there each unit is the byte upper-cased.
struct KeyView {
    const char* ascii = nullptr;    // set for a plain ASCII name
    const char16_t* wide = nullptr; // else its key, as appendNameOrderKey builds it
    std::size_t length = 0;
    char16_t operator[](std::size_t i) const { return ascii ? upperAscii(ascii[i]) : wide[i]; }
};

// Where the keys match up to from, how a and b compare from there on.
int compareKeys(const KeyView& a, const KeyView& b, std::size_t from) {
    const std::size_t common = std::min(a.length, b.length);
    if (a.ascii && b.ascii) {
        for (std::size_t i = from; i < common; ++i) {
            if (const int order = int(upperAscii(a.ascii[i])) - int(upperAscii(b.ascii[i])))
                return order;
        }
    } else {
        for (std::size_t i = from; i < common; ++i) {
            if (const int order = int(a[i]) - int(b[i]))
                return order;
        }
    }
    return a.length < b.length ? -1 : a.length > b.length;
}

struct SortEntry {
    std::uint64_t prefix;
    std::uint32_t nameStart;
    std::uint32_t wideKey; // its span in the wide keys, or kAsciiName
};
constexpr std::uint32_t kAsciiName = UINT32_MAX;

struct KeySpan {
    std::uint32_t start, length;
};

// Up to eight code units of a key from a given unit on, in one number that
// orders as the keys do where it differs: ASCII units as 1 to 0x80, the end
// as 0, and any other unit as 0xFF, after which packing stops (equal numbers
// compare in full).
std::uint64_t packedPrefix(const KeyView& key, std::size_t from) {
    std::uint64_t packed = 0;
    int shift = 56;
    for (std::size_t i = from; i < std::min(key.length, from + 8); ++i) {
        const char16_t unit = key[i];
        const std::uint64_t byte = unit < 0x80 ? unit + 1u : 0xFFu;
        packed |= byte << shift;
        shift -= 8;
        if (byte == 0xFF)
            break;
    }
    return packed;
}

} // namespace

void appendNameOrderKey(QByteArrayView name, std::vector<char16_t>& keys) {
    // Plain ASCII needs no decoding.
    if (isAscii(name)) {
        for (const char c : name)
            keys.push_back(upperAscii(c));
        return;
    }
    for (const QChar unit : decodeFileName(name))
        keys.push_back(char16_t(QChar::toUpper(char32_t(unit.unicode()))));
}

bool comesFirst(std::u16string_view keyA, QByteArrayView a, std::u16string_view keyB,
                QByteArrayView b) {
    if (const int order = keyA.compare(keyB); order != 0)
        return order < 0;
    return a.compare(b) < 0;
}

bool comesFirstInNameOrder(QByteArrayView a, QByteArrayView b) {
    std::vector<char16_t> keyA, keyB;
    appendNameOrderKey(a, keyA);
    appendNameOrderKey(b, keyB);
    return comesFirst({keyA.data(), keyA.size()}, a, {keyB.data(), keyB.size()}, b);
}

int readEachEntry(DIR* dir, const std::function<void(const dirent& entry)>& visit) {
    for (;;) {
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item)
            return errno;
        const char* name = item->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        visit(*item);
    }
}

DirectoryNames readNamesInOrder(DIR* dir) {
    DirectoryNames result;
    result.error = readEachEntry(dir, [&](const dirent& item) {
        result.offsets.push_back(std::uint32_t(result.buffer.size()));
        result.buffer.append(item.d_name, qsizetype(std::strlen(item.d_name) + 1));
    });
    // Kept through the whole listing: its spare room would be kept too.
    result.buffer.squeeze();
    result.offsets.shrink_to_fit();

    // Keys are built only for names beyond ASCII, whose order needs their
    // decoded, upper-cased code units; an ASCII name is its own key. Most
    // comparisons are settled by a packed prefix of each key taken after the
    // part all names share (photo_, IMG_0), so the sort seldom reads keys.
    const char* names = result.buffer.constData();
    std::vector<char16_t> wideKeys;
    std::vector<KeySpan> spans;
    std::vector<SortEntry> entries;
    entries.reserve(result.offsets.size());
    for (const std::uint32_t offset : result.offsets) {
        const QByteArrayView name(names + offset);
        std::uint32_t wideKey = kAsciiName;
        if (!isAscii(name)) {
            const auto start = std::uint32_t(wideKeys.size());
            appendNameOrderKey(name, wideKeys);
            wideKey = std::uint32_t(spans.size());
            spans.push_back({start, std::uint32_t(wideKeys.size()) - start});
        }
        entries.push_back({0, offset, wideKey});
    }
    const auto keyOf = [&](const SortEntry& entry) {
        if (entry.wideKey == kAsciiName) {
            const char* name = names + entry.nameStart;
            return KeyView{name, nullptr, std::strlen(name)};
        }
        const KeySpan& span = spans[entry.wideKey];
        return KeyView{nullptr, wideKeys.data() + span.start, span.length};
    };
    std::size_t shared = 0;
    if (!entries.empty()) {
        const KeyView first = keyOf(entries.front());
        shared = first.length;
        for (const SortEntry& entry : entries) {
            const KeyView key = keyOf(entry);
            std::size_t same = 0;
            const std::size_t most = std::min(shared, key.length);
            while (same < most && first[same] == key[same])
                ++same;
            shared = same;
        }
    }
    for (SortEntry& entry : entries)
        entry.prefix = packedPrefix(keyOf(entry), shared);
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (const int order = compareKeys(keyOf(a), keyOf(b), shared); order != 0)
            return order < 0;
        return std::strcmp(names + a.nameStart, names + b.nameStart) < 0;
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        result.offsets[i] = entries[i].nameStart;
    return result;
}
