/*
 * Covers a store of named values that remembers only what differs from a default and can be
 * written to and read from "Key = value" lines. A bag is filled with write, turned into text by
 * toText and rebuilt by fromText, which gives no bag at all for malformed text. Value texts are
 * judged later, by the type asked for in read, and a value that does not fit that type yields the
 * caller's default.
 */
#include "common/PropertyBag.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Parses text that is expected to be well formed. A failure is recorded but does not stop the
// test, and the empty bag returned then spares the caller from opening an empty optional.
PropertyBag parsed(const QString& text) {
    const std::optional<PropertyBag> bag = PropertyBag::fromText(text);
    EXPECT_TRUE(bag.has_value()) << text.toStdString();
    return bag.value_or(PropertyBag{});
}

} // namespace

TEST(PropertyBag, DefaultsAreLeftOutAndMissingKeysReadAsDefault) {
    PropertyBag bag;
    // The last argument is the default. A value equal to it is not stored, so the reader must pass
    // the same default to get the value back.
    bag.write(u"ValueMax", qint32(100), 100);
    EXPECT_FALSE(bag.contains(u"ValueMax"));
    EXPECT_EQ(bag.read(u"ValueMax", qint32(100)), 100);
    EXPECT_EQ(bag.read(u"Missing", qint32(-7)), -7);

    bag.write(u"ValueMax", qint32(250), 100);
    EXPECT_EQ(bag.read(u"ValueMax", qint32(100)), 250);

    // Writing the default again takes the key back out.
    bag.write(u"ValueMax", qint32(100), 100);
    EXPECT_TRUE(bag.isEmpty());
}

TEST(PropertyBag, KeysKeepTheOrderOfTheirFirstWrite) {
    PropertyBag bag;
    bag.write(u"BackColor", quint32(0x80000005), quint32(0xFFFFFF));
    bag.write(u"Enabled", false, true);
    bag.write(u"FontName", QStringLiteral("Courier New"), QStringLiteral("Arial"));
    // The second write changes the value from 0x80000005 to 0xFF but leaves the key in first
    // place. The text form shows quint32 in hex and strings in quotes.
    bag.write(u"BackColor", quint32(0xFF), quint32(0xFFFFFF));
    EXPECT_EQ(bag.keys(), QStringList({QStringLiteral("BackColor"), QStringLiteral("Enabled"),
                                       QStringLiteral("FontName")}));
    EXPECT_EQ(bag.toText(), QStringLiteral("BackColor = 0xFF\n"
                                           "Enabled = false\n"
                                           "FontName = \"Courier New\"\n"));
}

TEST(PropertyBag, EveryValueTypeSurvivesTheTextForm) {
    // Holds what could break a line-based form: quotes, a backslash, a line feed, a carriage
    // return and an equals sign, along with characters outside ASCII.
    const QString awkward = QStringLiteral("a \"quoted\" \\ back\nslash = \u00e9\u4e2d\r");
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once, and also takes in the literal's own terminator, so the data has a zero at both ends.
    const QByteArray binary("\x00\x01\xff\n=PNG", 9);
    PropertyBag bag;
    bag.write(u"Flag", false, true);
    bag.write(u"Small", qint16(-32768), qint16(0));
    bag.write(u"Low", std::numeric_limits<qint32>::min(), 0);
    bag.write(u"Colour", quint32(0x80000005), quint32(0));
    bag.write(u"Size", 9.1f, 9.0f);
    // The sum is not exactly 0.3, so it comes back equal only if the text carries enough digits
    // for a double.
    bag.write(u"Precise", 0.1 + 0.2, 0.0);
    bag.write(u"Text", awkward, QString());
    bag.write(u"Picture", binary, QByteArray());

    const PropertyBag back = parsed(bag.toText());
    EXPECT_EQ(back, bag);
    EXPECT_EQ(back.read(u"Flag", true), false);
    EXPECT_EQ(back.read(u"Small", qint16(0)), -32768);
    EXPECT_EQ(back.read(u"Low", qint32(0)), std::numeric_limits<qint32>::min());
    EXPECT_EQ(back.read(u"Colour", quint32(0)), 0x80000005u);
    EXPECT_EQ(back.read(u"Size", 9.0f), 9.1f);
    EXPECT_EQ(back.read(u"Precise", 0.0), 0.1 + 0.2);
    EXPECT_EQ(back.read(u"Text", QString()), awkward);
    EXPECT_EQ(back.read(u"Picture", QByteArray()), binary);
}

TEST(PropertyBag, HandWrittenTextIsRead) {
    // Line ends may be CRLF or LF, blank lines are skipped, and spaces around the key, the equals
    // sign and the value do not count.
    const PropertyBag bag = parsed(QStringLiteral("\r\n  BackGroundColor =0x80000005\r\n\n"
                                                  "ForeColor = 0\nBorderType= 2  \n"));
    EXPECT_EQ(bag.read(u"BackGroundColor", quint32(0x8000000F)), 0x80000005u);
    EXPECT_EQ(bag.read(u"ForeColor", quint32(0x80000012)), 0u);
    EXPECT_EQ(bag.read(u"BorderType", qint16(0)), 2);
    // A colour written in decimal reads as well as one in hex.
    EXPECT_EQ(parsed(QStringLiteral("C = 255")).read(u"C", quint32(0)), 255u);
}

TEST(PropertyBag, MalformedTextIsRejected) {
    // Each text breaks one rule: no equals sign, an empty key, a key starting with a digit, a
    // space or a dot within a key, and a key given twice. One bad line is enough to refuse the
    // whole text.
    for (const char* text :
         {"NoEquals", "= 1", "2Key = 1", "Bad Key = 1", "Key.Dot = 1", "Twice = 1\nTwice = 2"})
        EXPECT_FALSE(PropertyBag::fromText(QString::fromLatin1(text)).has_value()) << text;
}

TEST(PropertyBag, UnreadableValuesReadAsDefault) {
    // These lines are well formed, so the bag is built; the trouble shows only when a value is
    // read as a type.
    const PropertyBag bag = parsed(QStringLiteral("Word = abc\n"
                                                  "Wide = 70000\n"
                                                  "Negative = -1\n"
                                                  "Octal = 010\n"
                                                  "Huge = 1e50\n"
                                                  "Bare = plain\n"
                                                  "Escape = \"\\t\"\n"
                                                  "Yes = yes\n"
                                                  "Junk = !!\n"));
    EXPECT_EQ(bag.read(u"Word", qint32(3)), 3);
    // 70000 is above the 32767 that a qint16 can hold, so the default is returned rather than a
    // wrapped number.
    EXPECT_EQ(bag.read(u"Wide", qint16(3)), 3);
    EXPECT_EQ(bag.read(u"Negative", quint32(3)), 3u);
    EXPECT_EQ(bag.read(u"Octal", qint32(3)), 10) << "leading zeros are decimal";
    // 1e50 is a valid number but beyond the range of float, and it must not turn into infinity.
    EXPECT_EQ(bag.read(u"Huge", 3.0f), 3.0f);
    EXPECT_EQ(bag.read(u"Bare", QStringLiteral("d")), QStringLiteral("d"));
    // A backslash followed by t is not an escape the reader accepts, and that spoils the whole
    // string, not just the one character.
    EXPECT_EQ(bag.read(u"Escape", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(bag.read(u"Yes", false), false);
    EXPECT_EQ(bag.read(u"Junk", QByteArray("d")), QByteArray("d"));
}
