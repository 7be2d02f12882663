/*
 * Matches a whole name against a pattern in one pass, remembering the last star so that it can
 * take one more character when a later match fails. wildcard needs an entry for each pattern
 * character, as it is indexed alongside it.
 */
#include "app/workbench/Wildcard.h"

bool wildcardMatch(QStringView pattern, const QList<bool>& wildcard, QStringView name) {
    const auto isStar = [&](qsizetype i) { return wildcard[i] && pattern[i] == QLatin1Char('*'); };
    const auto matchesOne = [&](qsizetype p, qsizetype n) {
        return (wildcard[p] && pattern[p] == QLatin1Char('?')) || pattern[p] == name[n];
    };
    // Greedy with a return to the last star: linear unless stars must give back.
    qsizetype p = 0, n = 0;
    qsizetype starAt = -1, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && isStar(p)) {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() && matchesOne(p, n)) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // For "*ab" against "aab", the "b" fails at the second "a"; the star then takes the
            // first "a" and matching resumes there.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match nothing at all.
    while (p < pattern.size() && isStar(p))
        ++p;
    return p == pattern.size();
}
