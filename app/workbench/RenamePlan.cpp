#include "app/workbench/RenamePlan.h"

#include "app/workbench/NameIndex.h"

#include <algorithm>
#include <optional>

namespace {

enum class Role : std::uint8_t { Stays, Takes, Tries };
enum class Visit : std::uint8_t { No, OnPath, Planned };

} // namespace

std::vector<RenameStep> planRenames(const RenamePairs& pairs) {
    const std::size_t rows = pairs.rows;
    std::vector<Role> roles(rows, Role::Stays);
    NameIndex byNewName(rows, pairs.next);
    for (std::uint32_t row = 0; row < rows; ++row) {
        if (pairs.renames(row))
            roles[row] = byNewName.insert(row) == row ? Role::Takes : Role::Tries;
    }
    // Only rows that take their new name give their current one up.
    NameIndex byCurrentName(rows, pairs.current);
    for (std::uint32_t row = 0; row < rows; ++row) {
        if (roles[row] == Role::Takes)
            byCurrentName.insert(row);
    }

    std::vector<RenameStep> steps;
    steps.reserve(rows);
    std::vector<Visit> visits(rows, Visit::No);
    std::vector<std::uint32_t> path;
    for (std::uint32_t start = 0; start < rows; ++start) {
        if (roles[start] != Role::Takes || visits[start] != Visit::No)
            continue;
        // Follow "my new name is your current name" until a free name, a row
        // already planned, or back to the start. Each new name has one taker,
        // so no other row of the path can be reached twice.
        path.clear();
        bool cycle = false;
        for (std::uint32_t row = start;;) {
            visits[row] = Visit::OnPath;
            path.push_back(row);
            const std::optional<std::uint32_t> holder = byCurrentName.find(pairs.next(row));
            // A row can hold its own new name where letter case does not count.
            if (!holder || *holder == row || visits[*holder] == Visit::Planned)
                break;
            if (visits[*holder] == Visit::OnPath) {
                cycle = true;
                break;
            }
            row = *holder;
        }
        if (cycle)
            steps.push_back({start, NameSlot::Current, NameSlot::Temporary});
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            visits[*it] = Visit::Planned;
            if (!cycle || *it != start)
                steps.push_back({*it, NameSlot::Current, NameSlot::New});
        }
        if (cycle)
            steps.push_back({start, NameSlot::Temporary, NameSlot::New});
    }
    for (std::uint32_t row = 0; row < rows; ++row) {
        if (roles[row] == Role::Tries)
            steps.push_back({row, NameSlot::Current, NameSlot::New});
    }
    return steps;
}

std::vector<RenameStep> reversedPlan(const std::vector<RenameStep>& steps) {
    std::vector<RenameStep> reversed;
    reversed.reserve(steps.size());
    std::transform(steps.rbegin(), steps.rend(), std::back_inserter(reversed),
                   [](const RenameStep& step) {
                       return RenameStep{step.row, step.to, step.from};
                   });
    return reversed;
}

std::vector<RenameStep> throughTemporary(std::vector<RenameStep> steps,
                                         const std::function<bool(std::uint32_t row)>& caseOnly) {
    std::vector<RenameStep> split;
    split.reserve(steps.size());
    for (const RenameStep& step : steps) {
        if (step.from == NameSlot::Current && step.to == NameSlot::New && caseOnly(step.row)) {
            split.push_back({step.row, NameSlot::Current, NameSlot::Temporary});
            split.push_back({step.row, NameSlot::Temporary, NameSlot::New});
        } else {
            split.push_back(step);
        }
    }
    return split;
}
