#pragma once
// Text in Unicode's composed form (NFC), so that names that look the same
// compare the same: a name written decomposed, as some systems write them
// ("e" and a combining grave), equals the one typed with "è".
#include <QString>
#include <algorithm>

inline QString composedText(const QString& text) {
    // Below U+0300 no character decomposes or combines with its neighbour,
    // so most names need no pass through the normaliser.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; }))
        return text;
    return text.normalized(QString::NormalizationForm_C);
}
