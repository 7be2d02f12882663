#pragma once
// Which new names a run cannot give, found before it starts, by the rules
// the run meets: of two rows with one new name the first gets it; a name
// held by a file that does not move stays taken, and so does the name of a
// file whose own move fails; the volume refuses some names. Chains and
// cycles of listed names are carried out by the run and are no conflicts.
#include "platform/VolumeNaming.h"

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The pairs as the list shows them, in display order, names as UTF-8 of
// their displayed text. Both are called from several threads at once.
struct NamesToCheck {
    std::size_t rows = 0;
    std::function<QByteArrayView(std::size_t)> current;
    std::function<QByteArrayView(std::size_t)> next;
};

enum class ConflictKind : std::uint8_t {
    NoName,           // empty, "." or ".."
    Slash,            // holds "/" (or NUL): no name in this directory
    TooLong,          // longer than the volume allows
    RefusedCharacter, // Windows-style volumes
    TrailingDotOrBlank,
    DeviceName,
    TokenLeft,         // "<" or ">": a token without a value, unknown or unclosed
    TakenFirst,        // an earlier row gets this new name (other)
    TakenFirstButCase, // an earlier row's new name differs only in case
    Kept,              // the row other keeps this name, not renamed
    KeptButCase,       // ... a name that differs only in case
    Blocked,           // the row other keeps it, as its own move fails
    HeldOutside,       // a file the list does not show holds it
};

struct NameConflict {
    std::uint32_t position; // in display order
    ConflictKind kind;
    std::uint32_t other = 0; // the position the kind names
    QChar character;         // a refused one
};

// Whether an entry of the directory that the list does not show holds a
// name (UTF-8 of its text), compared as the volume compares names; called
// from several threads at once.
using NameLookup = std::function<bool(QByteArrayView name)>;

// In ascending position order.
std::vector<NameConflict> findNameConflicts(const NamesToCheck& names, NameStyle style,
                                            const NameLookup& holdsUnlisted);

// The tooltip text; otherNumber is the "No." of the row the conflict names,
// newName the row's (UTF-8), which a token left in it is quoted from.
QString conflictReason(const NameConflict& conflict, std::int32_t otherNumber, NameStyle style,
                       QByteArrayView newName);
