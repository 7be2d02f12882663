/*
 * Checks the way from a typed command template to its words and to the text shown for it. The
 * template is cut into words before the names are put in, so a blank in a file name does not start
 * a new word. Each filled word carries one wildcard flag per character, which tells a typed
 * wildcard from the same character in a name.
 */
#include "app/workbench/CommandTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandTemplateTest, SplitsAtEverySingleBlank) {
    EXPECT_EQ(templateWords(QStringLiteral("Filecopy Sourcefiles$ /tmp/Destnames$")),
              (QStringList{QStringLiteral("Filecopy"), QStringLiteral("Sourcefiles$"),
                           QStringLiteral("/tmp/Destnames$")}));
    // Two blanks in a row hold an empty word between them and a trailing blank leaves one at the
    // end, hence four words.
    EXPECT_EQ(templateWords(QStringLiteral("Delete  x ")),
              (QStringList{QStringLiteral("Delete"), QString(), QStringLiteral("x"), QString()}));
}

struct FillCase {
    const char* label;
    const char* word;
    const char* source;
    const char* dest;
    const char* text;
    const char* wildcards; // "w" under each character that may expand
};

class FillWordTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillWordTest, PutsNamesInAsLiteralText) {
    const FillCase& c = GetParam();
    const CommandWord word =
        fillWord(QString::fromUtf8(c.word), QString::fromUtf8(c.source), QString::fromUtf8(c.dest));
    EXPECT_EQ(word.text, QString::fromUtf8(c.text));
    QString marks;
    for (const bool wild : word.wildcard)
        marks.append(wild ? QLatin1Char('w') : QLatin1Char('.'));
    EXPECT_EQ(marks, QString::fromUtf8(c.wildcards));
}

INSTANTIATE_TEST_SUITE_P(
    Words, FillWordTest,
    ::testing::Values(
        FillCase{"plain", "-v", "/d/a", "b", "-v", ".."},
        FillCase{"both", "Sourcefiles$:Destnames$", "/d/a", "b", "/d/a:b", "......"},
        FillCase{"twice", "Destnames$Destnames$", "/d/a", "b", "bb", ".."},
        FillCase{"nameWithBlanksAndWildcards", "Sourcefiles$", "/d/a *?", "", "/d/a *?", "......."},
        FillCase{"typedWildcardsOnly", "?Sourcefiles$*", "/d/*", "", "?/d/**", "w....w"},
        // A name holding a placeholder is not filled again.
        FillCase{"placeholderInName", "Sourcefiles$.Destnames$", "/d/Destnames$", "x",
                 "/d/Destnames$.x", "..............."},
        FillCase{"caseSensitive", "sourcefiles$", "/d/a", "b", "sourcefiles$", "............"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CommandTemplateTest, ShowsTheLineWithWordsJoinedByBlanks) {
    const QStringList words = templateWords(QStringLiteral("Filecopy Sourcefiles$  /t/Destnames$"));
    EXPECT_EQ(commandLineText(fillWords(words, QStringLiteral("/d/a b"), QStringLiteral("n 1"))),
              QStringLiteral("Filecopy /d/a b  /t/n 1"));
    // A tab or a line break in a name is shown as one visible symbol, which keeps the text on one
    // line.
    EXPECT_EQ(commandLineText(fillWords(words, QStringLiteral("/d/a\tb"), QStringLiteral("n\n1"))),
              QStringLiteral("Filecopy /d/a\u2409b  /t/n\u24241"));
    // A placeholder counts only in its exact case and with its dollar sign.
    EXPECT_TRUE(holdsPlaceholder(QStringLiteral("x Destnames$")));
    EXPECT_FALSE(holdsPlaceholder(QStringLiteral("x DESTNAMES$ Sourcefiles")));
}

} // namespace
