#pragma once
// The pattern box's items, the one place that says which texts are modes:
// a mode replaces the pattern with a rule of its own, chosen from the list
// or typed in full.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

enum class NameMode {
    Pattern,     // not a mode: the text is a pattern
    ProperCase,  // "Case"
    UpperCase,   // "UpperCase"
    LowerCase,   // "LowerCase"
    ReplaceOnly, // the name as it is, then the replace pair
    RandomLower, // a random name in lower case
    RandomUpper, // a random name in upper case
};

struct PatternItem {
    QStringView text;
    NameMode mode;
};

// The items in the order the box lists them.
std::span<const PatternItem> patternItems();
QStringList patternItemTexts();

// The mode a pattern box text names; Pattern for any other text.
NameMode nameModeOf(const QString& text);

// The item that, chosen, empties the box: the names stay as they are.
inline constexpr QStringView kSameItem = u"Same";
