#include "DosAttrib.h"

#include <cstring>

namespace {

constexpr std::uint32_t kValidAttributes = 0x01;
constexpr std::uint32_t kValidCreationTime = 0x10;

void appendLe(QByteArray& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void padTo(QByteArray& out, int boundary) {
    while (out.size() % boundary != 0)
        out.append('\0');
}

class Reader {
public:
    explicit Reader(QByteArrayView data, qsizetype offset) : data_(data), pos_(offset) {}
    void alignTo(int boundary) { pos_ = (pos_ + boundary - 1) / boundary * boundary; }
    std::optional<std::uint64_t> read(int bytes) {
        if (pos_ + bytes > data_.size())
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(std::uint8_t(data_[pos_ + i])) << (8 * i);
        pos_ += bytes;
        return value;
    }
    bool skip(int bytes) {
        if (pos_ + bytes > data_.size())
            return false;
        pos_ += bytes;
        return true;
    }

private:
    QByteArrayView data_;
    qsizetype pos_;
};

std::optional<std::uint32_t> parseHexText(QByteArrayView text) {
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    std::uint32_t value = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + std::uint32_t(digit);
    }
    return value;
}

std::optional<std::uint64_t> nonZero(std::optional<std::uint64_t> value) {
    if (value && *value != 0)
        return value;
    return std::nullopt;
}

// Reads the info block after the version and level fields.
std::optional<DosAttrib> readInfo(Reader& in, std::uint16_t version) {
    DosAttrib result;
    switch (version) {
    case 1: { // attrib, ea_size, size, alloc_size, create_time, change_time
        const auto attrib = in.read(4);
        if (!attrib || !in.skip(4 + 8 + 8))
            return std::nullopt;
        const auto create = in.read(8);
        if (!create || !in.skip(8))
            return std::nullopt;
        result.attributes = std::uint32_t(*attrib);
        result.creationTime = nonZero(create);
        return result;
    }
    case 2: { // flags, attrib, ea_size, size, alloc_size, create, change, write, name
        const auto flags = in.read(4);
        const auto attrib = in.read(4);
        if (!flags || !attrib || !in.skip(4 + 8 + 8))
            return std::nullopt;
        const auto create = in.read(8);
        if (!create || !in.skip(8 + 8))
            return std::nullopt;
        result.attributes = std::uint32_t(*attrib);
        result.creationTime = nonZero(create);
        return result;
    }
    case 3:
    case 4:
    case 5: {
        const auto flags = in.read(4);
        const auto attrib = in.read(4);
        if (!flags || !attrib)
            return std::nullopt;
        if (version == 3 && !in.skip(4 + 8 + 8)) // ea_size, size, alloc_size
            return std::nullopt;
        if (version == 4 && !in.skip(8)) // itime
            return std::nullopt;
        const auto create = in.read(8);
        if (!create)
            return std::nullopt;
        result.attributes = (*flags & kValidAttributes) ? std::uint32_t(*attrib) : 0;
        if (*flags & kValidCreationTime)
            result.creationTime = nonZero(create);
        return result;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QByteArray packDosAttrib(const DosAttrib& info) {
    QByteArray out = QByteArray("0x") + QByteArray::number(info.attributes, 16);
    out.append('\0');
    padTo(out, 2);
    appendLe(out, 3, 2); // version
    appendLe(out, 3, 2); // level of the info union
    padTo(out, 4);
    const bool hasCreation = info.creationTime.has_value();
    appendLe(out, kValidAttributes | (hasCreation ? kValidCreationTime : 0), 4);
    appendLe(out, info.attributes, 4);
    appendLe(out, 0, 4);                                    // ea_size
    appendLe(out, 0, 8);                                    // size
    appendLe(out, 0, 8);                                    // alloc_size
    appendLe(out, hasCreation ? *info.creationTime : 0, 8); // create_time
    appendLe(out, 0, 8);                                    // change_time
    return out;
}

std::optional<DosAttrib> unpackDosAttrib(QByteArrayView blob) {
    const qsizetype nul = blob.indexOf('\0');
    const QByteArrayView text = nul < 0 ? blob : blob.first(nul);
    const auto hexValue = parseHexText(text);
    if (!hexValue)
        return std::nullopt;
    // The plain text form: the hex value alone, with or without its NUL.
    if (nul < 0 || nul + 1 == blob.size())
        return DosAttrib{*hexValue, std::nullopt};

    Reader in(blob, nul + 1);
    in.alignTo(2);
    const auto version = in.read(2);
    const auto level = in.read(2);
    if (!version || !level || *version != *level)
        return std::nullopt;
    in.alignTo(4);
    return readInfo(in, std::uint16_t(*version));
}
