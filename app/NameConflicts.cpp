/*
 * Decides before a rename run which rows cannot get their new names, and words the reason for
 * each. findNameConflicts gives each row a Fate and refines it in passes whose order matters:
 * faults in the name itself, rows asking for the same name, who holds the name now, and finally
 * chains of rows waiting for one another. Each pass looks only at rows the passes before left as
 * Takes, so a row is reported at most once. Lookups go through hash indexes over views of the
 * names, which must stay alive until the last pass. conflictReason turns a result into text for
 * the user.
 */
#include "app/NameConflicts.h"

#include "app/NameIndex.h"
#include "platform/FileName.h"

#include <QStringView>
#include <algorithm>
#include <optional>

namespace {

// How far a row that renames gets.
enum class Fate : std::uint8_t { Stays, Faulty, Loses, Takes, Free, Blocked };
// OnPath marks rows of the chain being followed, so meeting one again shows a cycle; Done marks
// rows whose fate is settled.
enum class Visit : std::uint8_t { No, OnPath, Done };

// May also say yes for other characters from U+F000 to U+FFFF, which start with the same byte.
// That costs a needless conversion in bytesOnDisk but does not change its rule.
bool holdsEscapedBytes(QByteArrayView utf8) {
    // U+F700..U+F7FF in UTF-8 start with 0xEF.
    return utf8.contains('\xEF');
}

// The length of the name on disk.
qsizetype bytesOnDisk(QByteArrayView utf8) {
    return holdsEscapedBytes(utf8) ? encodeFileName(QString::fromUtf8(utf8)).size() : utf8.size();
}

// Returns the first fault found, so a name with several is reported for one. A "/" is tested ahead
// of the Windows rules and gives Slash in both styles.
std::optional<NameConflict> nameFault(std::uint32_t position, QByteArrayView utf8,
                                      NameStyle style) {
    if (utf8.isEmpty() || utf8 == "." || utf8 == "..")
        return NameConflict{position, ConflictKind::NoName, 0, {}};
    if (utf8.contains('/') || utf8.contains('\0'))
        return NameConflict{position, ConflictKind::Slash, 0, {}};
    // Posix counts bytes on disk, Windows UTF-16 units: 200 times "é" is 400 bytes and too long
    // here, but only 200 units and short enough there.
    if (style == NameStyle::Posix) {
        if (bytesOnDisk(utf8) > kLongestName)
            return NameConflict{position, ConflictKind::TooLong, 0, {}};
        return std::nullopt;
    }
    const QString name = QString::fromUtf8(utf8);
    if (name.size() > kLongestName)
        return NameConflict{position, ConflictKind::TooLong, 0, {}};
    const WindowsNameCheck check = checkWindowsName(name);
    switch (check.fault) {
    case WindowsFault::None:
        return std::nullopt;
    case WindowsFault::Character:
        return NameConflict{position, ConflictKind::RefusedCharacter, 0, check.character};
    case WindowsFault::TrailingDotOrBlank:
        return NameConflict{position, ConflictKind::TrailingDotOrBlank, 0, {}};
    case WindowsFault::DeviceName:
        return NameConflict{position, ConflictKind::DeviceName, 0, {}};
    }
    return std::nullopt;
}

using Names = std::vector<QByteArrayView>;

// A lambda key over names, inlined into the index's probes.
auto keyOf(const Names& names) {
    // The lambda keeps a reference, not a copy: the vector must outlive the key and stay unchanged
    // while an index uses it.
    return [&names](std::size_t i) { return names[i]; };
}
using KeyOf = decltype(keyOf(std::declval<const Names&>()));

// Names as a Windows-style volume compares them.
std::vector<QByteArray> foldedNames(const Names& names) {
    std::vector<QByteArray> folded(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        folded[i] = foldedName(QString::fromUtf8(names[i])).toUtf8();
    return folded;
}

// The views point into the given byte arrays, so these must be kept in a variable for as long as
// the views are used.
Names viewsOf(const std::vector<QByteArray>& names) {
    return Names(names.begin(), names.end());
}

// The names of one column as views, fetched once: the indexes ask for them
// many times.
Names fetch(std::size_t rows, const std::function<QByteArrayView(std::size_t)>& name) {
    Names names(rows);
    for (std::size_t i = 0; i < rows; ++i)
        names[i] = name(i);
    return names;
}

// How far ahead of its use a slot is brought into the cache: a million rows'
// tables do not fit in it, and the misses then overlap.
constexpr std::size_t kAhead = 16;

// One hash serves the prefetch and the insert or find that follows. Hashes of new names also work
// on the index of current names, as both use the same hashOf.
std::vector<std::size_t> hashesOf(const Names& names) {
    std::vector<std::size_t> hashes(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        hashes[i] = NameIndex<KeyOf>::hashOf(names[i]);
    return hashes;
}

// The rows by current name.
NameIndex<KeyOf> holdersOf(const Names& current, const KeyOf& key) {
    NameIndex<KeyOf> index(current.size(), key);
    const std::vector<std::size_t> hashes = hashesOf(current);
    for (std::uint32_t i = 0; i < current.size(); ++i) {
        if (i + kAhead < current.size())
            index.prefetch(hashes[i + kAhead]);
        // A row without a current name holds nothing, so it must not show up as the holder of a
        // name.
        if (!current[i].isEmpty())
            index.insert(i, hashes[i]);
    }
    return index;
}

// What holderOf finds: the row now holding a wanted name, and whether the two agree only once
// letter case is folded.
struct Held {
    std::uint32_t holder; // the row itself for a change of case alone
    bool butCase;
};

} // namespace

// Returns at most one conflict for each row, ordered by position; rows not mentioned keep their
// name or can get the new one. Rows are numbered in 32 bits with UINT32_MAX set aside, so there
// must be fewer rows than that.
std::vector<NameConflict> findNameConflicts(const NamesToCheck& names, NameStyle style,
                                            const NameLookup& holdsUnlisted) {
    const std::size_t rows = names.rows;
    const Names current = fetch(rows, names.current);
    const Names next = fetch(rows, names.next);
    std::vector<NameConflict> found;
    std::vector<Fate> fates(rows, Fate::Stays);
    const auto conflict = [&](std::uint32_t i, ConflictKind kind, std::uint32_t other = 0) {
        found.push_back({i, kind, other, {}});
    };

    // Which rows rename, and which of them first ask for their new name.
    const KeyOf nextKey = keyOf(next);
    const std::vector<std::size_t> nextHashes = hashesOf(next);
    NameIndex<KeyOf> byNext(rows, nextKey);
    for (std::uint32_t i = 0; i < rows; ++i) {
        if (i + kAhead < rows)
            byNext.prefetch(nextHashes[i + kAhead]);
        // Such a row stays Stays and claims nothing here. If another row wants the name it keeps,
        // the lookup by current name finds that out later.
        if (current[i].isEmpty() || current[i] == next[i])
            continue;
        // A faulty name is not entered in byNext, so it cannot take a name from a later row.
        if (const std::optional<NameConflict> fault = nameFault(i, next[i], style)) {
            fates[i] = Fate::Faulty;
            found.push_back(*fault);
            continue;
        }
        // insert returns the row that already has this name, or i itself when it is new. If rows 2
        // and 5 both ask for "x", row 2 stays a taker and row 5 loses to it.
        const std::uint32_t first = byNext.insert(i, nextHashes[i]);
        fates[i] = first == i ? Fate::Takes : Fate::Loses;
        if (first != i)
            conflict(i, ConflictKind::TakenFirst, first);
    }

    // Where letter case does not count, the same once more on folded names.
    const std::vector<QByteArray> foldedCurrent =
        style == NameStyle::Windows ? foldedNames(current) : std::vector<QByteArray>();
    const std::vector<QByteArray> foldedNext =
        style == NameStyle::Windows ? foldedNames(next) : std::vector<QByteArray>();
    const Names foldedCurrentViews = viewsOf(foldedCurrent);
    const Names foldedNextViews = viewsOf(foldedNext);
    const KeyOf foldedNextKey = keyOf(foldedNextViews);
    const KeyOf foldedCurrentKey = keyOf(foldedCurrentViews);
    if (style == NameStyle::Windows) {
        NameIndex<KeyOf> byFoldedNext(rows, foldedNextKey);
        for (std::uint32_t i = 0; i < rows; ++i) {
            // Rows that lost on the exact name are skipped: they have their conflict already and
            // must not claim a folded name. "Photo" in row 1 and "photo" in row 4 both reach this
            // point, and row 4 loses.
            if (fates[i] != Fate::Takes)
                continue;
            if (const std::uint32_t first = byFoldedNext.insert(i); first != i) {
                fates[i] = Fate::Loses;
                conflict(i, ConflictKind::TakenFirstButCase, first);
            }
        }
    }
    const KeyOf currentKey = keyOf(current);
    const NameIndex<KeyOf> byCurrent = holdersOf(current, currentKey);
    const NameIndex<KeyOf> byFoldedCurrent = holdersOf(foldedCurrentViews, foldedCurrentKey);
    const auto holderOf = [&](std::uint32_t i) -> std::optional<Held> {
        // The exact spelling is asked first, so butCase is set only when no listed row holds the
        // very same name.
        if (const auto row = byCurrent.find(next[i], nextHashes[i]))
            return Held{*row, false};
        // Must come before the folded lookup: in Posix style foldedNextViews is empty and has no
        // entry i.
        if (style != NameStyle::Windows)
            return std::nullopt;
        if (const auto row = byFoldedCurrent.find(foldedNextViews[i]))
            return Held{*row, true};
        return std::nullopt;
    };

    // Who holds each taker's new name now: a listed file, or one the list
    // does not show.
    constexpr std::uint32_t kNone = UINT32_MAX;
    // Every row still marked Takes after this loop has its holder filled in, so the chain walk can
    // index with it without testing for kNone.
    std::vector<std::uint32_t> holder(rows, kNone);
    std::vector<std::uint8_t> butCase(rows, 0);
    for (std::uint32_t i = 0; i < rows; ++i) {
        if (i + kAhead < rows)
            byCurrent.prefetch(nextHashes[i + kAhead]);
        if (fates[i] != Fate::Takes)
            continue;
        // A row can find itself only through the folded names, as when "a.TXT" becomes "a.txt". No
        // other file is in the way then.
        if (const std::optional<Held> held = holderOf(i); held && held->holder == i) {
            fates[i] = Fate::Free;
        } else if (held) {
            holder[i] = held->holder;
            butCase[i] = held->butCase;
        } else if (holdsUnlisted(next[i])) {
            // The caller's lookup is asked only when no listed row holds the name. Such a holder
            // does not move during the run, so the row is blocked at once.
            fates[i] = Fate::Blocked;
            conflict(i, ConflictKind::HeldOutside);
        } else {
            fates[i] = Fate::Free;
        }
    }

    // A taker gets its name when the row holding it moves away in time:
    // follow each chain to its end, a cycle the run opens through a
    // temporary name counting as free.
    std::vector<Visit> visits(rows, Visit::No);
    std::vector<std::uint32_t> path;
    for (std::uint32_t start = 0; start < rows; ++start) {
        if (fates[start] != Fate::Takes || visits[start] != Visit::No)
            continue;
        path.clear();
        std::uint32_t row = start;
        // Stops at a row whose fate is settled or at one already on this path. Rows of earlier
        // chains are no longer Takes, so no row is walked twice and the work grows with the number
        // of rows.
        while (fates[row] == Fate::Takes && visits[row] == Visit::No) {
            visits[row] = Visit::OnPath;
            path.push_back(row);
            row = holder[row];
        }
        // With row 0 going from a to b and row 1 from b to a, the walk pushes 0 and 1 and comes
        // back to 0, still OnPath: a cycle, and both become Free.
        const bool cycle = fates[row] == Fate::Takes && visits[row] == Visit::OnPath;
        // Where the chain ends decides for all of it.
        Fate end = cycle || fates[row] == Fate::Free ? Fate::Free : Fate::Blocked;
        // Goes backwards so that the holder's fate is settled before the row waiting for it is
        // judged. Say row 0 goes from a to b, row 1 from b to c, and row 2 keeps c: row 1 gets
        // Kept with row 2, then row 0 gets Blocked with row 1.
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const std::uint32_t on = *it;
            visits[on] = Visit::Done;
            if (end == Fate::Free) {
                fates[on] = Fate::Free;
                continue;
            }
            const std::uint32_t held = holder[on];
            fates[on] = Fate::Blocked;
            // Stays means the holder never asked to move. A holder that is Faulty, Loses or
            // Blocked wanted to leave but cannot, which gives the other message.
            if (fates[held] == Fate::Stays)
                conflict(on, butCase[on] ? ConflictKind::KeptButCase : ConflictKind::Kept, held);
            else
                conflict(on, ConflictKind::Blocked, held);
        }
    }
    // The passes append in their own order, not by row. With one conflict at most for a row there
    // are no ties, so an unstable sort will do.
    std::sort(found.begin(), found.end(),
              [](const NameConflict& a, const NameConflict& b) { return a.position < b.position; });
    return found;
}

// otherNumber is the number shown for the other row; the caller works it out, as conflict.other is
// not read here. Kinds that involve no other row ignore it.
QString conflictReason(const NameConflict& conflict, std::int32_t otherNumber, NameStyle style) {
    const QString other = QString::number(otherNumber);
    switch (conflict.kind) {
    case ConflictKind::NoName:
        return QStringLiteral("An empty name, \".\" or \"..\" names no file");
    case ConflictKind::Slash:
        return QStringLiteral("A file name cannot hold \"/\"");
    case ConflictKind::TooLong:
        return style == NameStyle::Windows
                   ? QStringLiteral("Longer than the 255 UTF-16 units this volume allows")
                   : QStringLiteral("Longer than the 255 bytes this volume allows");
    case ConflictKind::RefusedCharacter: {
        const QChar c = conflict.character;
        // Control characters cannot be seen in a message, so they appear as a code: a tab becomes
        // U+0009.
        const QString shown = c.unicode() < 0x20
                                  ? QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                  : QStringLiteral("\"") + c + QStringLiteral("\"");
        return QStringLiteral("This volume refuses the character ") + shown;
    }
    case ConflictKind::TrailingDotOrBlank:
        return QStringLiteral("This volume refuses a name that ends in a dot or a blank");
    case ConflictKind::DeviceName:
        return QStringLiteral("This volume refuses device names (CON, PRN, AUX, NUL, COM1 to "
                              "COM9, LPT1 to LPT9)");
    case ConflictKind::TakenFirst:
        return QStringLiteral("No. ") + other + QStringLiteral(" gets this name first");
    case ConflictKind::TakenFirstButCase:
        return QStringLiteral("No. ") + other +
               QStringLiteral(" gets this name first: this volume does not tell letter case apart");
    case ConflictKind::Kept:
        return QStringLiteral("No. ") + other + QStringLiteral(" keeps this name");
    case ConflictKind::KeptButCase:
        return QStringLiteral("No. ") + other +
               QStringLiteral(" keeps this name: this volume does not tell letter case apart");
    case ConflictKind::Blocked:
        return QStringLiteral("No. ") + other +
               QStringLiteral(" keeps this name, as its own new name cannot be given");
    case ConflictKind::HeldOutside:
        return QStringLiteral("A file or folder the list does not show holds this name");
    }
    return {};
}
