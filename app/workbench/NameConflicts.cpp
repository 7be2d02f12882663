#include "app/workbench/NameConflicts.h"

#include "app/workbench/NameIndex.h"
#include "app/workbench/NameRules.h"
#include "app/workbench/PatternTokens.h"
#include "platform/FileName.h"
#include "platform/ListingThreads.h"

#include <QStringView>
#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <thread>
#include <utility>

namespace {

// How far a row that renames gets.
enum class Fate : std::uint8_t { Stays, Faulty, Loses, Takes, Free, Blocked };
enum class Visit : std::uint8_t { No, OnPath, Done };

bool holdsEscapedBytes(QByteArrayView utf8) {
    // U+F700..U+F7FF in UTF-8 start with 0xEF.
    return utf8.contains('\xEF');
}

// The length of the name on disk.
qsizetype bytesOnDisk(QByteArrayView utf8) {
    return holdsEscapedBytes(utf8) ? encodeFileName(QString::fromUtf8(utf8)).size() : utf8.size();
}

std::optional<NameConflict> nameFault(std::uint32_t position, QByteArrayView utf8,
                                      NameStyle style) {
    if (utf8.isEmpty() || utf8 == "." || utf8 == "..")
        return NameConflict{position, ConflictKind::NoName, 0, {}};
    // The pattern box lets "<" and ">" through only around tokens: the run
    // leaves a file whose new name still holds one alone (holdsTokenLeft).
    if (utf8.contains('<') || utf8.contains('>'))
        return NameConflict{position, ConflictKind::TokenLeft, 0, {}};
    if (utf8.contains('/') || utf8.contains('\0'))
        return NameConflict{position, ConflictKind::Slash, 0, {}};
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

// Both columns in one id space: id < rows is row id's current name, the
// others row id - rows's new name; folded where letter case does not count.
struct BothColumns {
    const NamesToCheck& names;
    const std::vector<QByteArray>& folded; // by id, or empty
    QByteArrayView operator()(std::size_t id) const {
        if (!folded.empty())
            return folded[id];
        return id < names.rows ? names.current(id) : names.next(id - names.rows);
    }
};

// Below this many rows the check runs on the caller's thread alone.
constexpr std::size_t kRowsWorthThreads = 4096;

// Runs work(i) for each i below count, one index at a time, on as many
// threads as the listing uses (the caller's among them) for large counts:
// for a few hundred pieces of work, which a loop handing out blocks of
// indices would leave to one or two threads.
void forEach(std::size_t count, std::size_t rows, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> threads;
    if (rows >= kRowsWorthThreads) {
        for (std::size_t t = 1; t < std::min<std::size_t>(listingThreads(), count); ++t)
            threads.emplace_back(run);
    }
    run();
    for (std::thread& thread : threads)
        thread.join();
}

// work(i) for each row, in blocks of rows on the threads of forEach.
template <typename Work> void forEachRow(std::size_t rows, const Work& work) {
    constexpr std::size_t kRowsPerBlock = 4096;
    forEach((rows + kRowsPerBlock - 1) / kRowsPerBlock, rows, [&](std::size_t block) {
        for (std::size_t i = block * kRowsPerBlock; i < std::min(rows, (block + 1) * kRowsPerBlock);
             ++i)
            work(i);
    });
}

// No name's hash: a real one of 0 is taken as 1.
constexpr std::size_t kLeftOut = 0;

// The ids to index, grouped by the top bits of their hash, each group in
// ascending id order (current names before new ones, rows in display
// order). One group's index stays in the cache; one index over two million
// names would miss it on nearly every probe and cost several times as much.
class HashGroups {
public:
    struct Entry {
        std::uint32_t id;
        std::uint32_t hash; // the low half, enough for a group's index
        std::size_t fullHash() const { return (std::size_t(hash) << 32) | hash; }
    };

    // hashes[id] is id's hash, or kLeftOut for an id that takes no part.
    HashGroups(const std::vector<std::size_t>& hashes, std::size_t rows);
    std::size_t count() const { return starts_.size() - 1; }
    std::span<const Entry> group(std::size_t g) const {
        return std::span(entries_).subspan(starts_[g], starts_[g + 1] - starts_[g]);
    }

private:
    static constexpr std::size_t kIdsPerGroup = 4096;
    // Each block of ids is spread by its own worker, behind the blocks
    // before it, so every group keeps ascending id order.
    static constexpr std::size_t kBlock = 16384;
    std::size_t groupOf(std::size_t hash) const { return bits_ == 0 ? 0 : hash >> (64 - bits_); }

    int bits_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::size_t> starts_; // of each group in entries_, and the end
};

HashGroups::HashGroups(const std::vector<std::size_t>& hashes, std::size_t rows) {
    const std::size_t ids = hashes.size();
    while (bits_ < 16 && (ids >> bits_) > kIdsPerGroup)
        ++bits_;
    const std::size_t groups = std::size_t(1) << bits_;
    const std::size_t blocks = (ids + kBlock - 1) / kBlock;
    // How many ids of each block fall in each group, then where they go.
    std::vector<std::size_t> at(blocks * groups, 0);
    forEach(blocks, rows, [&](std::size_t b) {
        for (std::size_t id = b * kBlock; id < std::min(ids, (b + 1) * kBlock); ++id) {
            if (hashes[id] != kLeftOut)
                ++at[b * groups + groupOf(hashes[id])];
        }
    });
    starts_.assign(groups + 1, 0);
    std::size_t total = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        starts_[g] = total;
        for (std::size_t b = 0; b < blocks; ++b)
            total += std::exchange(at[b * groups + g], total);
    }
    starts_[groups] = total;
    entries_.resize(total);
    forEach(blocks, rows, [&](std::size_t b) {
        for (std::size_t id = b * kBlock; id < std::min(ids, (b + 1) * kBlock); ++id) {
            if (hashes[id] != kLeftOut)
                entries_[at[b * groups + groupOf(hashes[id])]++] = {std::uint32_t(id),
                                                                    std::uint32_t(hashes[id])};
        }
    });
}

// What the indexes found for a row, kept per row so groups and rows can be
// worked on side by side.
struct RowFinding {
    bool found = false;
    ConflictKind kind = ConflictKind::NoName;
    QChar character;
    std::uint32_t other = 0;
};

} // namespace

std::vector<NameConflict> findNameConflicts(const NamesToCheck& names, NameStyle style,
                                            const NameLookup& holdsUnlisted) {
    const std::size_t rows = names.rows;
    std::vector<Fate> fates(rows, Fate::Stays);
    std::vector<RowFinding> findings(rows);
    const auto conflict = [&](std::uint32_t i, ConflictKind kind, std::uint32_t other = 0) {
        findings[i] = {true, kind, {}, other};
    };

    // Which rows rename (a name the volume refuses is no one's), and the
    // hash of each name as the volume compares it: folded where letter case
    // does not count.
    const bool folds = style == NameStyle::Windows;
    std::vector<QByteArray> folded(folds ? 2 * rows : 0);
    const BothColumns key{names, folded};
    std::vector<std::size_t> hashes(2 * rows, kLeftOut);
    forEachRow(rows, [&](std::size_t i) {
        const QByteArrayView current = names.current(i);
        const QByteArrayView next = names.next(i);
        if (current.isEmpty())
            return;
        if (current != next) {
            if (const std::optional<NameConflict> fault =
                    nameFault(std::uint32_t(i), next, style)) {
                fates[i] = Fate::Faulty;
                findings[i] = {true, fault->kind, fault->character, 0};
            } else {
                fates[i] = Fate::Takes;
            }
        }
        for (const std::size_t id : {i, rows + i}) {
            if (id != i && fates[i] != Fate::Takes)
                continue;
            if (folds)
                folded[id] = foldedName(QString::fromUtf8(id == i ? current : next)).toUtf8();
            hashes[id] = std::max<std::size_t>(NameIndex<BothColumns>::hashOf(key(id)), 1);
        }
    });
    const HashGroups groups(hashes, rows);
    hashes = std::vector<std::size_t>(); // the groups keep what is needed of them

    // Who asks first for each new name (of two rows, the one shown first)
    // and who holds it now. Each group writes only to rows of its own names.
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::vector<std::uint32_t> holder(rows, kNone);
    std::vector<std::uint32_t> claimedBy(rows, kNone); // the first row asking for a current name
    std::vector<std::uint8_t> butCase(rows, 0);
    // A new name differing from the row's own only in case: the file keeps
    // holding it for every other row.
    std::vector<std::uint8_t> keepsOwn(rows, 0);
    const auto takenFirst = [&](std::uint32_t i, std::uint32_t taker) {
        fates[i] = Fate::Loses;
        conflict(i,
                 names.next(taker) == names.next(i) ? ConflictKind::TakenFirst
                                                    : ConflictKind::TakenFirstButCase,
                 taker);
    };
    forEach(groups.count(), rows, [&](std::size_t g) {
        const std::span<const HashGroups::Entry> entries = groups.group(g);
        NameIndex<BothColumns> index(entries.size(), key);
        for (const HashGroups::Entry& entry : entries) {
            const std::uint32_t first = index.insert(entry.id, entry.fullHash());
            if (entry.id < rows || first == entry.id)
                continue;
            const std::uint32_t i = entry.id - std::uint32_t(rows);
            if (first >= rows) {
                takenFirst(i, first - std::uint32_t(rows));
            } else if (first == i) {
                fates[i] = Fate::Free;
                keepsOwn[i] = 1;
            } else if (claimedBy[first] != kNone) {
                takenFirst(i, claimedBy[first]);
            } else {
                claimedBy[first] = i;
                holder[i] = first;
                butCase[i] = names.current(first) != names.next(i);
            }
        }
    });
    // A new name no listed file holds may be held by one the list does not show.
    forEachRow(rows, [&](std::size_t i) {
        if (fates[i] != Fate::Takes || holder[i] != kNone)
            return;
        if (holdsUnlisted(names.next(i))) {
            fates[i] = Fate::Blocked;
            conflict(std::uint32_t(i), ConflictKind::HeldOutside);
        } else {
            fates[i] = Fate::Free;
        }
    });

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
        while (fates[row] == Fate::Takes && visits[row] == Visit::No) {
            visits[row] = Visit::OnPath;
            path.push_back(row);
            row = holder[row];
        }
        const bool cycle = fates[row] == Fate::Takes && visits[row] == Visit::OnPath;
        // Where the chain ends decides for all of it.
        const bool free = cycle || (fates[row] == Fate::Free && !keepsOwn[row]);
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const std::uint32_t on = *it;
            visits[on] = Visit::Done;
            if (free) {
                fates[on] = Fate::Free;
                continue;
            }
            const std::uint32_t held = holder[on];
            fates[on] = Fate::Blocked;
            if (fates[held] == Fate::Stays || keepsOwn[held])
                conflict(on, butCase[on] ? ConflictKind::KeptButCase : ConflictKind::Kept, held);
            else
                conflict(on, ConflictKind::Blocked, held);
        }
    }

    std::vector<NameConflict> found;
    for (std::uint32_t i = 0; i < rows; ++i) {
        if (const RowFinding& f = findings[i]; f.found)
            found.push_back({i, f.kind, f.other, f.character});
    }
    return found;
}

QString conflictReason(const NameConflict& conflict, std::int32_t otherNumber, NameStyle style,
                       QByteArrayView newName) {
    const QString other = decimalText(otherNumber);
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
    case ConflictKind::TokenLeft: {
        QString problem = tokenProblem(QString::fromUtf8(newName));
        if (!problem.isEmpty())
            problem[0] = problem[0].toUpper();
        return problem;
    }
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
