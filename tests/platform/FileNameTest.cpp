/*
 * Checks that file names survive the trip from bytes to text and back, including bytes that are
 * not valid UTF-8. The parameterized cases send each name through decoding and encoding, then
 * through the UTF-8 of its text, while the single tests pin down exact characters. Display text is
 * a separate form: a name is encoded from its decoded text, not from what is shown.
 */
#include "platform/FileName.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    // Becomes part of the test's name, so it must be unique and hold letters, digits and
    // underscores only.
    const char* label;
    QByteArray bytes;
};

class FileNameRoundTrip : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameRoundTrip, EncodesBackToTheSameBytes) {
    const QByteArray& bytes = GetParam().bytes;
    const QString decoded = decodeFileName(bytes);
    EXPECT_EQ(encodeFileName(decoded), bytes);
}

// The list keeps a name's text as UTF-8; the run takes the bytes straight
// from it wherever they are the same.
TEST_P(FileNameRoundTrip, ComesBackFromTheUtf8OfItsText) {
    const QByteArray& bytes = GetParam().bytes;
    const QByteArray utf8 = decodeFileName(bytes).toUtf8();
    EXPECT_EQ(fileNameFromUtf8(utf8), bytes);
    // An escaped byte takes three bytes in UTF-8: FF becomes U+F7FF and then EF 9F BF, so such
    // text must not pass as the name itself.
    EXPECT_EQ(utf8IsFileName(utf8), utf8 == bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameRoundTrip,
    ::testing::Values(NameCase{"ascii", "plain.txt"}, NameCase{"bar", "a|b.txt"},
                      NameCase{"accented", "caf\xc3\xa9.txt"},
                      NameCase{"emoji", "\xf0\x9f\x98\x80.png"}, NameCase{"latin1", "caf\xe9.txt"},
                      NameCase{"ff_fe", "\xff\xfe"}, NameCase{"overlong", "\xc0\xaf"},
                      NameCase{"surrogate", "\xed\xa0\x80"}, NameCase{"truncated", "x\xe2\x82"},
                      NameCase{"escapedBar", "\xef\x9d\xbc"},
                      NameCase{"escapeBlock", "\xef\x9e\x80z"},
                      NameCase{"pastMax", "\xf4\x90\x80\x80"},
                      NameCase{"byteOrderMark", "\xef\xbb\xbf\x61"},
                      NameCase{"byteOrderMarkThenInvalid", "\xef\xbb\xbf\xff"},
                      NameCase{"escapeBlockStart", "\xef\x9c\x80"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FileName, ValidTextDecodesAsItself) {
    EXPECT_EQ(decodeFileName("plain_01.txt"), QStringLiteral("plain_01.txt"));
    EXPECT_EQ(encodeFileName(QStringLiteral("plain_01.txt")), QByteArray("plain_01.txt"));
    EXPECT_EQ(decodeFileName("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(decodeFileName("\xf0\x9f\x98\x80"), QString::fromUtf8("\xf0\x9f\x98\x80"));
}

TEST(FileName, EscapedBytesShowAsTheReplacementCharacter) {
    EXPECT_EQ(displayFileName(decodeFileName("caf\xe9.txt")), QStringLiteral("caf\uFFFD.txt"));
    EXPECT_EQ(displayFileName(QStringLiteral("caf\u00e9")), QStringLiteral("caf\u00e9"));
}

TEST(FileName, ControlCharactersShowAsTheirPictures) {
    const QString name = decodeFileName("line\nbreak\x01\t\r\x1f\x7f.txt");
    // Line feed shows as U+2424; the other control codes here are added to U+2400, so 1F becomes
    // U+241F, and 7F stays as it is.
    EXPECT_EQ(displayFileName(name),
              QStringLiteral("line\u2424break\u2401\u2409\u240D\u241F\x7f.txt"));
    EXPECT_EQ(encodeFileName(name), QByteArray("line\nbreak\x01\t\r\x1f\x7f.txt"));
}

TEST(FileName, InvalidBytesBecomeDistinctPrivateCharacters) {
    const QString decoded = decodeFileName("a\xff\xfe");
    ASSERT_EQ(decoded.size(), 3);
    // An invalid byte lands at U+F700 plus its value.
    EXPECT_EQ(decoded[1].unicode(), 0xF7FF);
    EXPECT_EQ(decoded[2].unicode(), 0xF7FE);
    // A real character of the escape block is stored byte by byte, so it
    // cannot be mistaken for an escaped byte.
    EXPECT_EQ(decodeFileName("\xef\x9e\x80").size(), 3);
}

} // namespace
