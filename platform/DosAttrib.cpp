#include "DosAttrib.h"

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
    // Reads a little-endian field of up to 8 bytes; a read past the end
    // marks the record incomplete.
    std::uint64_t read(int bytes) {
        if (pos_ + bytes > data_.size()) {
            complete_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(std::uint8_t(data_[pos_ + i])) << (8 * i);
        pos_ += bytes;
        return value;
    }
    void skip(int bytes) {
        if (pos_ + bytes > data_.size())
            complete_ = false;
        pos_ += bytes;
    }
    bool complete() const { return complete_; }

private:
    QByteArrayView data_;
    qsizetype pos_;
    bool complete_ = true;
};

// The text before the block: "0x" and hex digits, or empty as newer writers
// leave it. Empty optional when it is neither.
std::optional<std::uint32_t> parseHexText(QByteArrayView text) {
    if (text.isEmpty())
        return 0;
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

std::optional<std::uint64_t> nonZero(std::uint64_t value) {
    return value != 0 ? std::optional(value) : std::nullopt;
}

// Reads the info block after the version and level fields. Versions 1 and 2
// carry no valid flags; readers take only their attributes and creation time,
// so those two are all that is kept of them.
std::optional<DosAttrib> readInfo(Reader& in, std::uint16_t version) {
    DosAttrib result;
    DosAttrib::Kept& kept = result.kept;
    switch (version) {
    case 1:
    case 2:
        if (version == 2)
            in.skip(4); // flags
        result.attributes = std::uint32_t(in.read(4));
        in.skip(4 + 8 + 8); // ea_size, size, alloc_size
        result.creationTime = nonZero(in.read(8));
        in.skip(version == 2 ? 8 + 8 : 8); // change_time, write_time
        break;
    case 3:
    case 4:
    case 5: {
        kept.version = version;
        const auto flags = std::uint32_t(in.read(4));
        const auto attrib = std::uint32_t(in.read(4));
        if (version == 3) {
            kept.eaSize = std::uint32_t(in.read(4));
            kept.size = in.read(8);
            kept.allocSize = in.read(8);
        }
        if (version == 4)
            kept.itime = in.read(8);
        const std::uint64_t create = in.read(8);
        if (version == 3)
            kept.changeTime = in.read(8);
        kept.otherValidFlags = flags & ~(kValidAttributes | kValidCreationTime);
        result.attributes = (flags & kValidAttributes) ? attrib : 0;
        if (flags & kValidCreationTime)
            result.creationTime = nonZero(create);
        break;
    }
    default:
        return std::nullopt;
    }
    if (!in.complete())
        return std::nullopt;
    return result;
}

} // namespace

QByteArray packDosAttrib(const DosAttrib& info) {
    const DosAttrib::Kept& kept = info.kept;
    // The text stays, whatever the version: some readers take only the text.
    QByteArray out = QByteArray("0x") + QByteArray::number(info.attributes, 16);
    out.append('\0');
    padTo(out, 2);
    appendLe(out, kept.version, 2);
    appendLe(out, kept.version, 2); // level of the info union
    padTo(out, 4);
    const bool hasCreation = info.creationTime.has_value();
    appendLe(out, kValidAttributes | (hasCreation ? kValidCreationTime : 0) | kept.otherValidFlags,
             4);
    appendLe(out, info.attributes, 4);
    if (kept.version == 3) {
        appendLe(out, kept.eaSize, 4);
        appendLe(out, kept.size, 8);
        appendLe(out, kept.allocSize, 8);
    }
    if (kept.version == 4)
        appendLe(out, kept.itime, 8);
    appendLe(out, hasCreation ? *info.creationTime : 0, 8);
    if (kept.version == 3)
        appendLe(out, kept.changeTime, 8);
    return out;
}

std::optional<DosAttrib> unpackDosAttrib(QByteArrayView blob) {
    const qsizetype nul = blob.indexOf('\0');
    const QByteArrayView text = nul < 0 ? blob : blob.first(nul);
    const auto hexValue = parseHexText(text);
    if (!hexValue)
        return std::nullopt;
    // The plain text form: the hex value alone, with or without its NUL.
    if (nul < 0 || nul + 1 == blob.size()) {
        if (text.isEmpty())
            return std::nullopt;
        return DosAttrib{*hexValue};
    }

    Reader in(blob, nul + 1);
    in.alignTo(2);
    const auto version = in.read(2);
    const auto level = in.read(2);
    if (!in.complete() || version != level)
        return std::nullopt;
    in.alignTo(4);
    return readInfo(in, std::uint16_t(version));
}
