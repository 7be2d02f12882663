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
    // Attributes and creation time read, empty when the blob counts as absent.
    std::optional<std::pair<std::uint32_t, std::optional<std::uint64_t>>> expected;
};

class DosAttribForms : public ::testing::TestWithParam<BlobCase> {};

TEST_P(DosAttribForms, Unpacks) {
    const auto read = unpackDosAttrib(GetParam().blob);
    ASSERT_EQ(read.has_value(), GetParam().expected.has_value());
    if (read) {
        EXPECT_EQ(std::pair(read->attributes, read->creationTime), *GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DosAttribForms,
    ::testing::Values(BlobCase{"plainText", "0x20", {{0x20, {}}}},
                      BlobCase{"plainTextWithNul", QByteArray("0x2\0", 4), {{0x2, {}}}},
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
                               {{0x6, 7}}},
                      // version 2: flags, then version 1's fields and write_time
                      BlobCase{"version2",
                               hex("30783200"
                                   "02000200"
                                   "00000000"
                                   "02000000"
                                   "00000000"
                                   "0000000000000000"
                                   "0000000000000000"
                                   "0800000000000000"
                                   "0000000000000000"
                                   "0000000000000000"),
                               {{0x2, 8}}},
                      // version 4: flags, attrib, itime, create
                      BlobCase{"version4",
                               hex("30783100"
                                   "04000400"
                                   "11000000"
                                   "01000000"
                                   "0900000000000000"
                                   "0500000000000000"),
                               {{0x1, 5}}},
                      // version 5 without a valid creation time
                      BlobCase{"version5",
                               hex("30783400"
                                   "05000500"
                                   "01000000"
                                   "04000000"
                                   "0500000000000000"),
                               {{0x4, {}}}},
                      // what a file server writes after setting read-only and
                      // archive: no text, version 5, with the creation time
                      BlobCase{"version5EmptyText",
                               hex("000005000500000011000000210000"
                                   "00ddfdfe1ff198dd01"),
                               {{0x21, 0x01dd98f11ffefdddULL}}},
                      BlobCase{"emptyTextAlone", QByteArray("\0", 1), {}},
                      BlobCase{"unknownVersion",
                               hex("30783100"
                                   "09000900"
                                   "01000000"
                                   "01000000"),
                               {}},
                      BlobCase{"truncated",
                               hex("30783100"
                                   "03000300"
                                   "11000000"),
                               {}},
                      BlobCase{"truncatedVersion5",
                               hex("000005000500000011000000210000"
                                   "00ddfdfe1ff198dd"),
                               {}},
                      BlobCase{"notHex", "hello", {}}, BlobCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// A rewrite keeps every field it does not change: unpacked and packed again,
// records of the versions written back come out byte for byte.
TEST(DosAttrib, RewritesVersionsThreeToFiveUnchanged) {
    const QByteArray records[] = {
        hex("307832310000"
            "030003000000"
            "3f000000"
            "21000000"
            "0b000000"
            "0c00000000000000"
            "0d00000000000000"
            "0e00000000000000"
            "0f00000000000000"),
        hex("30783100"
            "04000400"
            "51000000"
            "01000000"
            "0900000000000000"
            "0500000000000000"),
        hex("30783200"
            "05000500"
            "11000000"
            "02000000"
            "ddfdfe1ff198dd01"),
    };
    for (const QByteArray& record : records) {
        const auto read = unpackDosAttrib(record);
        ASSERT_TRUE(read) << record.toHex().constData();
        EXPECT_EQ(packDosAttrib(*read).toHex(), record.toHex());
    }
}

TEST(DosAttrib, AChangeOfAttributesKeepsTheCreationTimeAndVersion) {
    auto read = unpackDosAttrib(hex("000005000500000011000000210000"
                                    "00ddfdfe1ff198dd01"));
    ASSERT_TRUE(read);
    read->attributes = 0x23;
    // The text is written even where the record had none: some readers take only the text.
    EXPECT_EQ(packDosAttrib(*read).toHex(), hex("307832330000"
                                                "050005000000"
                                                "11000000"
                                                "23000000"
                                                "ddfdfe1ff198dd01")
                                                .toHex());
}

} // namespace
