/*
 * Keeps the texts of the pattern box and their modes in one table, from which both the list of
 * items and the mode lookup are drawn, so the two cannot disagree.
 */
#include "app/workbench/PatternItems.h"

#include <array>

namespace {

constexpr std::array kItems{
    PatternItem{u"File#", NameMode::Pattern},
    PatternItem{u"Case", NameMode::ProperCase},
    PatternItem{u"LowerCase", NameMode::LowerCase},
    PatternItem{u"UpperCase", NameMode::UpperCase},
    PatternItem{u"Replace Only", NameMode::ReplaceOnly},
    PatternItem{kSameItem, NameMode::Pattern},
    PatternItem{u"Random Lowercase", NameMode::RandomLower},
    PatternItem{u"Random UPPERcase", NameMode::RandomUpper},
};

} // namespace

std::span<const PatternItem> patternItems() {
    return kItems;
}

QStringList patternItemTexts() {
    QStringList texts;
    for (const PatternItem& item : kItems)
        texts.append(item.text.toString());
    return texts;
}

// The match is exact, including letter case: "LowerCase" gives its mode, while "lowercase" falls
// through to Pattern.
NameMode nameModeOf(const QString& text) {
    for (const PatternItem& item : kItems)
        if (item.text == text)
            return item.mode;
    return NameMode::Pattern;
}
