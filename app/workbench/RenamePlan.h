#pragma once
// The order of a run's renames. A row whose new name another row of the same
// run still holds goes after that row, so chains start at their free end; a
// cycle is broken by parking one member under a temporary name first and
// giving it its new name last. Undo is the same plan, reversed.
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The three names a row's file can have during a run.
enum class NameSlot : std::uint8_t { Current, Temporary, New };

struct RenameStep {
    std::uint32_t row;
    NameSlot from;
    NameSlot to;
    bool operator==(const RenameStep&) const = default;
};

// Each row's current and new name as the plan compares them: the names'
// bytes, or a key of them where letter case does not count.
struct RenamePairs {
    std::size_t rows = 0;
    std::function<QByteArrayView(std::size_t)> current;
    std::function<QByteArrayView(std::size_t)> next;
    // Whether the run renames this row at all (a changed, valid new name).
    std::function<bool(std::size_t)> renames;
};

// Builds the steps in linear time; rows are given in display order. Of two
// rows with one new name the first gets it: the later ones are tried last,
// when the name is taken, and fail as they would have. A row whose new name
// is held by a file that does not move is tried like any other and fails.
std::vector<RenameStep> planRenames(const RenamePairs& pairs);

// The steps that put every name back: the plan backwards, each step turned round.
std::vector<RenameStep> reversedPlan(const std::vector<RenameStep>& steps);

// Where a volume takes two spellings of a name for one, a rename that changes
// only letter case goes through the row's temporary name, as a park does, so
// the name it passes through is known (journaled) before it is used.
std::vector<RenameStep> throughTemporary(std::vector<RenameStep> steps,
                                         const std::function<bool(std::uint32_t row)>& caseOnly);
