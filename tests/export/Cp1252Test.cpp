#include "export/core/Cp1252.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {
using namespace Qt::StringLiterals;

// Every byte against the system's own converter (ICU); its mapping of the five
// unused bytes to C1 controls is left out, since other readers refuse them.
TEST(Cp1252Test, EveryByteMatchesTheSystemConverter) {
    QStringDecoder decoder("windows-1252");
    ASSERT_TRUE(decoder.isValid()) << "no windows-1252 converter to compare with";
    for (int byte = 0; byte < 256; ++byte) {
        const QString decoded = decoder(QByteArray(1, char(byte)));
        ASSERT_EQ(decoded.size(), 1) << byte;
        const char32_t codePoint = decoded[0].unicode();
        if (codePoint >= 0x80 && codePoint <= 0x9F)
            EXPECT_FALSE(cp1252Byte(codePoint)) << byte;
        else
            EXPECT_EQ(cp1252Byte(codePoint), quint8(byte)) << byte;
    }
}

TEST(Cp1252Test, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {u"é€ÿ"_s, "\xE9\x80\xFF"},
        {u"日本"_s, "??"},
        {u"a😀b"_s, "a?b"},                       // a surrogate pair is one character
        {QString(QChar(0xD800)) + u"x"_s, "?x"}, // a lone surrogate half
        {QString(QChar(0x81)), "?"},
        {u"Cre\u0300me"_s, "Cr\xE8me"}, // composed first: "e" and a combining grave
        {u"e\u0323\u0302"_s, "?"},      // composes to one letter the page lacks
    };
    for (const auto& c : cases)
        EXPECT_EQ(toCp1252(c.text), c.bytes) << c.text.toStdString();
}
} // namespace
