/*
 * Table-driven check of wildcardMatch, which takes a pattern, a list of flags parallel to it, and
 * a name. Each row spells its flags as a string, which the test body turns into the list before
 * the call. A '*' or '?' acts as a wildcard only where its flag is set; elsewhere it has to match
 * itself.
 */
#include "app/workbench/Wildcard.h"

#include <gtest/gtest.h>

namespace {

struct WildcardCase {
    const char* label;
    const char* pattern;
    const char* marks; // "w" under each character that acts as a wildcard
    const char* name;
    bool matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesOnlyMarkedWildcards) {
    const WildcardCase& c = GetParam();
    QList<bool> wildcard;
    // One flag per pattern character: "...w" for "x*.?" leaves the star literal and frees only the
    // '?', so x*.1 matches and xy.1 does not.
    for (const char* m = c.marks; *m; ++m)
        wildcard.append(*m == 'w');
    ASSERT_EQ(wildcard.size(), qsizetype(strlen(c.pattern)));
    EXPECT_EQ(wildcardMatch(QString::fromUtf8(c.pattern), wildcard, QString::fromUtf8(c.name)),
              c.matches);
}

// In the backtracks row the second star must stretch over "yab": stopping at the first "ab" after
// the y would leave two characters over.
INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardTest,
    ::testing::Values(WildcardCase{"starSuffix", "*.txt", "w....", "a.txt", true},
                      WildcardCase{"starEmptyRun", "*.txt", "w....", ".txt", true},
                      WildcardCase{"starWrongEnd", "*.txt", "w....", "a.txt1", false},
                      WildcardCase{"caseSensitive", "*.txt", "w....", "a.TXT", false},
                      WildcardCase{"question", "a?c", ".w.", "abc", true},
                      WildcardCase{"questionNeedsOne", "a?c", ".w.", "ac", false},
                      WildcardCase{"backtracks", "*ab*ab", "w..w..", "xabyabab", true},
                      WildcardCase{"literalStar", "a*", "..", "abc", false},
                      WildcardCase{"literalStarItself", "a*", "..", "a*", true},
                      WildcardCase{"literalQuestion", "x?.1", "....", "xy.1", false},
                      WildcardCase{"mixed", "x*.?", "...w", "x*.1", true},
                      WildcardCase{"mixedNoMatch", "x*.?", "...w", "xy.1", false},
                      WildcardCase{"onlyStars", "**", "ww", "", true},
                      WildcardCase{"emptyPattern", "", "", "a", false}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
