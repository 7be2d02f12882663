/*
 * Keeps the entries in a list searched from the front, and turns that list into lines of text and
 * back. A key may stand in it only once: fromText refuses repeats and put overwrites the entry it
 * finds.
 */
#include "common/PropertyBag.h"

namespace {

// Takes ASCII letters, digits and underscores with no digit in front, so a key can hold neither
// the '=' nor the line break at which fromText splits.
bool isKey(QStringView key) {
    if (key.isEmpty() || key.front().isDigit())
        return false;
    for (QChar c : key) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    }
    return true;
}

} // namespace

QStringList PropertyBag::keys() const {
    QStringList result;
    result.reserve(entries_.size());
    for (const Entry& entry : entries_)
        result.append(entry.key);
    return result;
}

QString PropertyBag::toText() const {
    QString text;
    for (const Entry& entry : entries_)
        text += entry.key + QStringLiteral(" = ") + entry.text + u'\n';
    return text;
}

std::optional<PropertyBag> PropertyBag::fromText(QStringView text) {
    PropertyBag bag;
    for (QStringView line : text.tokenize(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // The first '=' splits the line, so a value may hold more of them: A = "x=y" gives the key
        // A and the text "x=y".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return std::nullopt;
        const QStringView key = line.left(equals).trimmed();
        if (!isKey(key) || bag.contains(key))
            return std::nullopt;
        bag.entries_.append({key.toString(), line.mid(equals + 1).trimmed().toString()});
    }
    return bag;
}

const QString* PropertyBag::find(QStringView key) const {
    for (const Entry& entry : entries_) {
        if (entry.key == key)
            return &entry.text;
    }
    return nullptr;
}

void PropertyBag::put(QStringView key, QString text) {
    Q_ASSERT(isKey(key));
    for (Entry& entry : entries_) {
        if (entry.key == key) {
            entry.text = std::move(text);
            return;
        }
    }
    entries_.append({key.toString(), std::move(text)});
}

void PropertyBag::remove(QStringView key) {
    // A key removed and later written again goes to the end of the list.
    entries_.removeIf([key](const Entry& entry) { return entry.key == key; });
}
