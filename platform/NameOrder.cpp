#include "NameOrder.h"

#include "platform/FileName.h"

#include <QChar>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

struct SortEntry {
    std::uint64_t prefix;
    std::uint32_t keyStart, keyLength, nameStart, nameLength;
};

// Up to eight code units of a key in one number that orders as the keys do
// where it differs: ASCII units as 1 to 0x80, the end as 0, and any other
// unit as 0xFF, after which packing stops (equal numbers compare in full).
std::uint64_t packedPrefix(std::u16string_view key) {
    std::uint64_t packed = 0;
    int shift = 56;
    for (const char16_t unit : key.substr(0, 8)) {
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
    // Plain ASCII, the common case, needs no decoding.
    if (std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; })) {
        for (const char c : name)
            keys.push_back(c >= 'a' && c <= 'z' ? char16_t(c - 0x20) : char16_t(c));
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

    // Keys built once into one buffer. Most comparisons are settled by a
    // packed prefix of each key taken after the part all names share (photo_,
    // IMG_0), so the sort seldom reaches into the key buffer.
    std::vector<char16_t> keys;
    keys.reserve(std::size_t(result.buffer.size()));
    std::vector<SortEntry> entries;
    entries.reserve(result.offsets.size());
    for (const std::uint32_t offset : result.offsets) {
        const QByteArrayView name(result.buffer.constData() + offset);
        const auto start = std::uint32_t(keys.size());
        appendNameOrderKey(name, keys);
        entries.push_back(
            {0, start, std::uint32_t(keys.size()) - start, offset, std::uint32_t(name.size())});
    }
    std::size_t shared = entries.empty() ? 0 : entries.front().keyLength;
    for (const SortEntry& entry : entries) {
        const char16_t* first = keys.data() + entries.front().keyStart;
        const char16_t* key = keys.data() + entry.keyStart;
        shared = std::min<std::size_t>(
            shared,
            std::size_t(std::mismatch(first, first + shared, key, key + entry.keyLength).first -
                        first));
    }
    for (SortEntry& entry : entries)
        entry.prefix =
            packedPrefix({keys.data() + entry.keyStart + shared, entry.keyLength - shared});
    const char* names = result.buffer.constData();
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return comesFirst(
            {keys.data() + a.keyStart, a.keyLength}, {names + a.nameStart, a.nameLength},
            {keys.data() + b.keyStart, b.keyLength}, {names + b.nameStart, b.nameLength});
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        result.offsets[i] = entries[i].nameStart;
    return result;
}
