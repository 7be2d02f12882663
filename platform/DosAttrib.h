#pragma once
// The "user.DOSATTRIB" extended attribute in the layout other tools on Linux
// read: the attribute value as hex text, then a little-endian info block.
// We read the plain text form and versions 1 to 5, with the text or without
// it, and write back versions 3 to 5 as they came, older forms as version 3.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

inline constexpr const char* kDosAttribName = "user.DOSATTRIB";

struct DosAttrib {
    DosAttrib() = default;
    DosAttrib(std::uint32_t attributes, std::optional<std::uint64_t> creationTime = {})
        : attributes(attributes), creationTime(creationTime) {}

    std::uint32_t attributes = 0;
    // 100 ns units since 1601-01-01 UTC; empty when not stored.
    std::optional<std::uint64_t> creationTime;

    // The rest of a record that was read, kept so that rewriting it changes
    // nothing but the two fields above.
    struct Kept {
        std::uint16_t version = 3;
        std::uint32_t otherValidFlags = 0; // beyond the attributes and creation time
        std::uint32_t eaSize = 0;
        std::uint64_t size = 0;
        std::uint64_t allocSize = 0;
        std::uint64_t itime = 0;
        std::uint64_t changeTime = 0;
        bool operator==(const Kept&) const = default;
    } kept;

    bool operator==(const DosAttrib&) const = default;
};

QByteArray packDosAttrib(const DosAttrib& info);
// Empty for anything that is not one of the known forms.
std::optional<DosAttrib> unpackDosAttrib(QByteArrayView blob);
