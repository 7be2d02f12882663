#pragma once
// The "user.DOSATTRIB" extended attribute in the layout other tools on Linux
// read: the attribute value as hex text, then a little-endian info block.
// We write version 3 and read the plain text form and versions 1 to 5.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

inline constexpr const char* kDosAttribName = "user.DOSATTRIB";

struct DosAttrib {
    std::uint32_t attributes = 0;
    // 100 ns units since 1601-01-01 UTC; empty when not stored.
    std::optional<std::uint64_t> creationTime;
    bool operator==(const DosAttrib&) const = default;
};

QByteArray packDosAttrib(const DosAttrib& info);
// Empty for anything that is not one of the known forms.
std::optional<DosAttrib> unpackDosAttrib(QByteArrayView blob);
