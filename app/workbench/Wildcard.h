#pragma once
// File-name matching where only marked characters are wildcards: a marked
// "*" matches any run of characters, a marked "?" any one character, and
// everything else, "*" and "?" included, only itself (case-sensitive).
#include <QList>
#include <QStringView>

bool wildcardMatch(QStringView pattern, const QList<bool>& wildcard, QStringView name);
