#include "platform/DosAttrib.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(DosAttrib, PacksTheKnownLayoutByteForByte) {
    // Attributes 0x23 with a creation time of 2001-09-09T01:46:40Z.
    const QByteArray withTime = hex("307832330000"
                                    "030003000000"
                                    "11000000"
                                    "23000000"
                                    "0000000000000000000000000000000000000000"
                                    "0080ff44d138c101"
                                    "0000000000000000");
    const DosAttrib info{0x23, (1000000000ULL + 11644473600ULL) * 10000000ULL};
    EXPECT_EQ(packDosAttrib(info), withTime);
    EXPECT_EQ(withTime.size(), 56);

    const QByteArray plain = hex("30783100"
                                 "03000300"
                                 "01000000"
                                 "01000000" +
                                 QByteArray(72, '0'));
    EXPECT_EQ(packDosAttrib(DosAttrib{0x1, std::nullopt}), plain);
    EXPECT_EQ(plain.size(), 52);
}

TEST(DosAttrib, ReadsWhatItWrites) {
    for (std::uint32_t attributes : {0u, 1u, 0x10u, 0x37u}) {
        for (auto creation : {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{42}}) {
            const DosAttrib info{attributes, creation};
            EXPECT_EQ(unpackDosAttrib(packDosAttrib(info)), info);
        }
    }
}

struct BlobCase {
    const char* label;
    QByteArray blob;
    std::optional<DosAttrib> expected;
};

class DosAttribForms : public ::testing::TestWithParam<BlobCase> {};

TEST_P(DosAttribForms, Unpacks) {
    EXPECT_EQ(unpackDosAttrib(GetParam().blob), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DosAttribForms,
    ::testing::Values(BlobCase{"plainText", "0x20", DosAttrib{0x20, {}}},
                      BlobCase{"plainTextWithNul", QByteArray("0x2\0", 4), DosAttrib{0x2, {}}},
                      // version 1: attrib, ea_size, size, alloc_size, create, change
                      BlobCase{"version1",
                               hex("30783600"
                                   "01000100"
                                   "06000000"
                                   "00000000"
                                   "0000000000000000"
                                   "0000000000000000"
                                   "0700000000000000"
                                   "0000000000000000"),
                               DosAttrib{0x6, 7}},
                      // version 4: flags, attrib, itime, create
                      BlobCase{"version4",
                               hex("30783100"
                                   "04000400"
                                   "11000000"
                                   "01000000"
                                   "0900000000000000"
                                   "0500000000000000"),
                               DosAttrib{0x1, 5}},
                      // version 5: flags, attrib, create
                      BlobCase{"version5",
                               hex("30783400"
                                   "05000500"
                                   "01000000"
                                   "04000000"
                                   "0500000000000000"),
                               DosAttrib{0x4, {}}},
                      BlobCase{"unknownVersion",
                               hex("30783100"
                                   "09000900"
                                   "01000000"
                                   "01000000"),
                               std::nullopt},
                      BlobCase{"truncated",
                               hex("30783100"
                                   "03000300"
                                   "11000000"),
                               std::nullopt},
                      BlobCase{"notHex", "hello", std::nullopt},
                      BlobCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
