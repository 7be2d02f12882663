/*
 * Checks how a pattern is split into plain text and <tokens>, how a file's values take the tokens'
 * place, and which characters may be typed into a pattern. Most checks are tables: a struct
 * describes one row, a TEST_P body runs it, and the row's label ends the test's name. Parsed
 * pieces are compared as one string from described(), so a failure shows the whole split at once.
 * Expansion runs against one fixed sampleValues(), so a change there shifts the expected names in
 * its table.
 */
#include "app/workbench/PatternTokens.h"

#include "app/workbench/NameRules.h"
#include "app/workbench/TokenText.h"

#include <gtest/gtest.h>

namespace {

// A pattern's pieces in a short form: "text", {Taken|Modified/format},
// ?<unknown>, !<unclosed.
QString described(const QString& pattern) {
    // Indexed by the number of the TokenValue, so the order here must follow that enum: a value
    // inserted there would shift the later names, and one past the end would read outside the
    // array.
    static const char* const names[] = {"Taken", "Camera", "Width", "Height",   "Artist",  "Album",
                                        "Title", "Track",  "Year",  "Modified", "Created", "Name"};
    QStringList parts;
    for (const PatternPiece& piece : parsePattern(pattern)) {
        if (!piece.isToken) {
            // Asked before the alternatives, so an unclosed token shows as ! whatever it names:
            // "x<Taken yyyy" gives "x" and !<Taken yyyy.
            parts << QLatin1Char('"') + piece.literal + QLatin1Char('"');
        } else if (!piece.token.closed) {
            parts << QLatin1Char('!') + piece.token.text;
        } else if (piece.token.alternatives.empty()) {
            parts << QLatin1Char('?') + piece.token.text;
        } else {
            QStringList alternatives;
            for (const TokenValue value : piece.token.alternatives)
                alternatives << QString::fromLatin1(names[int(value)]);
            QString token = QLatin1Char('{') + alternatives.join(QLatin1Char('|'));
            if (!piece.token.format.isEmpty())
                token += QLatin1Char('/') + piece.token.format;
            parts << token + QLatin1Char('}');
        }
    }
    return parts.join(QLatin1Char(' '));
}

struct ParseCase {
    // GoogleTest takes only letters, digits and underscores in a test's name, and no name twice in
    // a table.
    const char* label;
    const char* pattern;
    const char* pieces;
    // Flags combined with |, one for each kind of source the tokens need: "<Taken|Modified yyyy>"
    // needs PhotoTags and ListedDates. Plain text and <Name> add none.
    std::uint8_t sources;
};

class TokenParser : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TokenParser, SplitsThePatternIntoTextAndTokens) {
    const ParseCase& c = GetParam();
    const QString pattern = QString::fromUtf8(c.pattern);
    EXPECT_EQ(described(pattern), QString::fromUtf8(c.pieces));
    EXPECT_EQ(valueSources(parsePattern(pattern)), c.sources);
}

// One bad part makes the whole token unknown: "<Taken|>" does not fall back to Taken, and "<Artist
// x>" fails because only dates take a format. A second < ends the open token as unclosed and
// starts another, so "<Taken<Year>" needs only the source of Year. Unknown and unclosed tokens
// need no source.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TokenParser,
    ::testing::Values(ParseCase{"noTokens", "New_Filename_#", "\"New_Filename_#\"", NoSource},
                      ParseCase{"known", "<Taken>", "{Taken}", PhotoTags},
                      ParseCase{"withFormat", "<Taken yyyy-MM-dd HH.mm.ss>",
                                "{Taken/yyyy-MM-dd HH.mm.ss}", PhotoTags},
                      ParseCase{"withFallback", "<Taken|Modified yyyy>", "{Taken|Modified/yyyy}",
                                PhotoTags | ListedDates},
                      ParseCase{"nextToNumber", "<Taken>#", "{Taken} \"#\"", PhotoTags},
                      ParseCase{"songAndName", "<Artist> - <Track> <Name>",
                                "{Artist} \" - \" {Track} \" \" {Name}", AudioTags},
                      ParseCase{"unknown", "a<Foo>b", "\"a\" ?<Foo> \"b\"", NoSource},
                      ParseCase{"caseMatters", "<taken>", "?<taken>", NoSource},
                      ParseCase{"formatOnANonDate", "<Artist x>", "?<Artist x>", NoSource},
                      ParseCase{"emptyFallback", "<Taken|>", "?<Taken|>", NoSource},
                      ParseCase{"unclosed", "x<Taken yyyy", "\"x\" !<Taken yyyy", NoSource},
                      ParseCase{"reopened", "<Taken<Year>", "!<Taken {Year}", AudioTags},
                      ParseCase{"strayClose", "a>b", "\"a\" !> \"b\"", NoSource}),
    [](const auto& info) { return std::string(info.param.label); });

// A photo taken 2024-05-17 14:03:59 with a make the model repeats, and a
// song, modified 2023-01-02 (UTC, the tests' zone).
FileValues sampleValues() {
    // Album and year stay unset, as missingStaysWritten and fallbackUsedWhenMissing need a value
    // that is not there.
    FileValues values;
    values.taken = QDateTime(QDate(2024, 5, 17), QTime(14, 3, 59), Qt::UTC);
    values.camera = cameraName(QStringLiteral("Canon"), QStringLiteral("Canon EOS 5D"));
    values.width = 4000;
    values.height = 3000;
    values.artist = QStringLiteral(" AC/DC: Live? ");
    values.title = QStringLiteral("Back in <Black>");
    values.track = 3;
    // The first second of 2023-01-02 in UTC; a zone to the west would still be on 2023-01-01.
    values.modified = FileStamp{1672617600, 0};
    return values;
}

struct ExpandCase {
    const char* label;
    const char* pattern;
    const char* expected;
};

class TokenExpansion : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(TokenExpansion, PutsTheFilesCleanedValuesInPlace) {
    const ExpandCase& c = GetParam();
    // "07" takes the place of each # outside a token, and <Name> gives IMG_1.jpg without its
    // extension.
    EXPECT_EQ(expandPattern(QString::fromUtf8(c.pattern), QStringLiteral("07"),
                            QStringLiteral("IMG_1.jpg"), sampleValues()),
              QString::fromUtf8(c.expected));
}

// A # inside a token belongs to its format: "<Taken yy#>" gives 24#, not 2407. The first
// alternative that has a value wins, and a token with none stays as written, where tokenProblem
// can still find it. The default date format has dots in the time, since a colon may not stand in
// a name.
INSTANTIATE_TEST_SUITE_P(
    Values, TokenExpansion,
    ::testing::Values(
        ExpandCase{"defaultDateFormat", "<Taken>", "2024-05-17 14.03.59"},
        ExpandCase{"dateFormatAndNumber", "<Taken yyyy-MM-dd>_#", "2024-05-17_07"},
        ExpandCase{"numberInsideATokenStays", "<Taken yy#>", "24#"},
        ExpandCase{"fallbackUsedWhenMissing", "<Year|Modified yyyy-MM-dd>", "2023-01-02"},
        ExpandCase{"firstAlternativeWins", "<Taken|Modified yyyy>", "2024"},
        ExpandCase{"missingStaysWritten", "<Album> #", "<Album> 07"},
        ExpandCase{"unknownStaysWritten", "<Foo>", "<Foo>"},
        ExpandCase{"trackHasTwoDigits", "<Track> <Title>", "03 Back in _Black_"},
        ExpandCase{"valuesCleaned", "<Artist>", "AC_DC_ Live_"},
        ExpandCase{"makeNotRepeated", "<Camera> <Width>x<Height>", "Canon EOS 5D 4000x3000"},
        ExpandCase{"nameWithoutExtension", "<Name>-#", "IMG_1-07"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TokenValues, CameraNameLeavesOutAMakeTheModelRepeats) {
    // The make as a whole does not begin the model here; sharing the first word, NIKON, is enough
    // to leave it out.
    EXPECT_EQ(cameraName(QStringLiteral("NIKON CORPORATION"), QStringLiteral("NIKON D750")),
              QStringLiteral("NIKON D750"));
    EXPECT_EQ(cameraName(QStringLiteral("Apple"), QStringLiteral("iPhone 12")),
              QStringLiteral("Apple iPhone 12"));
    // Without a model the make stands alone, with no space left behind it.
    EXPECT_EQ(cameraName(QStringLiteral("Apple"), QString()), QStringLiteral("Apple"));
}

TEST(TokenValues, CleaningLeavesNothingANameMayNotHold) {
    // Spaces at the ends are cut, and each refused character becomes one underscore, the tab and
    // the DEL (0x7f) included. The DEL gives the last underscore.
    EXPECT_EQ(cleanValue(QStringLiteral("  a|b*c\"d/e:f<g>h?i\\j\tk\x7f  ")),
              QStringLiteral("a_b_c_d_e_f_g_h_i_j_k_"));
    EXPECT_EQ(cleanValue(QStringLiteral("   ")), QString());
}

TEST(TokenProblems, NameTheFirstTokenLeftInAName) {
    // The message quotes the token as written, format included.
    EXPECT_EQ(tokenProblem(QStringLiteral("<Taken yyyy>_1.jpg")),
              QStringLiteral("no date taken in this file (<Taken yyyy>)"));
    EXPECT_EQ(tokenProblem(QStringLiteral("x<Fo>.jpg")), QStringLiteral("unknown token <Fo>"));
    // Without a > the token runs to the end of the name, so the extension is quoted with it.
    EXPECT_EQ(tokenProblem(QStringLiteral("<Taken.jpg")),
              QStringLiteral("unclosed token \"<Taken.jpg\""));
    // An empty string means that no token is left.
    EXPECT_EQ(tokenProblem(QStringLiteral("plain.jpg")), QString());
}

struct KeyCase {
    const char* label;
    // The text in front of the key; with the key itself it is all that the decision rests on.
    const char* before;
    char key;
    bool accepted;
};

class PatternKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PatternKeys, LetTokenDelimitersThroughOnlyAsDelimiters) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(acceptsPatternKey(QString::fromUtf8(c.before), QLatin1Char(c.key)), c.accepted);
}

// Whether a token is open decides for the delimiters: < needs none open, > and | need one. A colon
// is refused even inside a token, where a time format might ask for it.
INSTANTIATE_TEST_SUITE_P(Keys, PatternKeys,
                         ::testing::Values(KeyCase{"opens", "Photo ", '<', true},
                                           KeyCase{"opensAfterAClosedToken", "<Taken>", '<', true},
                                           KeyCase{"noNestedOpen", "<Tak", '<', false},
                                           KeyCase{"closes", "<Taken", '>', true},
                                           KeyCase{"closesNothing", "Photo", '>', false},
                                           KeyCase{"fallbackInside", "<Taken", '|', true},
                                           KeyCase{"noBarOutside", "<Taken>", '|', false},
                                           KeyCase{"otherCharactersStillRefused", "<Taken", ':',
                                                   false},
                                           KeyCase{"letters", "<Taken", 'y', true}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
