/*
 * Plans runs of renames and carries them out on a directory held in memory, so the order of the
 * steps is tested without a disk. PlannedRun gives its rows to planRenames, applies the steps that
 * come back and remembers how far each row got. The table cases compare the directory after the
 * run, then apply the reversed plan to the same object and expect the starting directory again. A
 * last test does one long cycle to check the number of steps.
 */
#include "app/workbench/RenamePlan.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A row whose two names are equal is not renamed, but its file still holds the name against
// others.
struct Row {
    std::string current;
    std::string next;
};

// A directory as a map from name to content (each file starts holding its own
// name), renamed by the steps the way the system does it without replacing.
class PlannedRun {
public:
    PlannedRun(std::vector<Row> rows, std::vector<std::string> others = {})
        : rows_(std::move(rows)), slots_(rows_.size(), NameSlot::Current) {
        for (const Row& row : rows_)
            files_[row.current] = row.current;
        // These files are not passed to the planner; only carryOut() meets them, as names already
        // taken.
        for (const std::string& other : others)
            files_[other] = other;
        pairs_.rows = rows_.size();
        // The callbacks capture this and return views into rows_, so the object must stay where it
        // was built: a copy would still read the rows of the first one.
        pairs_.current = [this](std::size_t r) { return view(rows_[r].current); };
        pairs_.next = [this](std::size_t r) { return view(rows_[r].next); };
        pairs_.renames = [this](std::size_t r) { return rows_[r].current != rows_[r].next; };
    }

    std::vector<RenameStep> plan() const { return planRenames(pairs_); }

    // Returns the steps that failed (target held or source gone).
    int carryOut(const std::vector<RenameStep>& steps) {
        int failed = 0;
        for (const RenameStep& step : steps) {
            // A row that did not reach the slot this step starts from is left alone. This lets an
            // undo skip what never happened: after y -> a was refused, y is still at Current, so
            // the reversed step from New does nothing.
            if (slots_[step.row] != step.from) {
                ++failed;
                continue;
            }
            const std::string from = name(step.row, step.from);
            const std::string to = name(step.row, step.to);
            // A taken target refuses the step, and the row keeps its slot.
            if (!files_.count(from) || files_.count(to)) {
                ++failed;
                continue;
            }
            files_[to] = files_[from];
            // Cannot remove what was just stored: a step onto its own name was refused above, its
            // target being taken.
            files_.erase(from);
            slots_[step.row] = step.to;
        }
        return failed;
    }

    const std::map<std::string, std::string>& files() const { return files_; }

private:
    static QByteArrayView view(const std::string& s) { return {s.data(), qsizetype(s.size())}; }
    std::string name(std::uint32_t row, NameSlot slot) const {
        switch (slot) {
        case NameSlot::Current:
            return rows_[row].current;
        case NameSlot::Temporary:
            // The row number keeps the names apart when a run breaks more than one cycle.
            return "~tmp" + std::to_string(row);
        case NameSlot::New:
            return rows_[row].next;
        }
        return {};
    }

    // Must stay declared before slots_, which the constructor sizes from it; members are
    // initialised in the order of declaration.
    std::vector<Row> rows_;
    // Where each row's file is now. It lasts from one carryOut() to the next, which the undo
    // relies on.
    std::vector<NameSlot> slots_;
    std::map<std::string, std::string> files_;
    RenamePairs pairs_;
};

struct PlanCase {
    const char* label;
    std::vector<Row> rows;
    std::vector<std::string> others;             // files the run does not list
    std::map<std::string, std::string> expected; // name -> content afterwards
    int failures;                                // steps the directory refuses
    int temporaries;                             // cycles broken
};

// GoogleTest finds this by the argument's type and prints the label in place of the raw bytes.
void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.label;
}

class RenamePlanCases : public ::testing::TestWithParam<PlanCase> {};

TEST_P(RenamePlanCases, RenamesAsListedAndUndoRestores) {
    const PlanCase& c = GetParam();
    PlannedRun run(c.rows, c.others);
    const std::map<std::string, std::string> before = run.files();
    const std::vector<RenameStep> steps = run.plan();
    int temporaries = 0;
    for (const RenameStep& step : steps)
        temporaries += step.to == NameSlot::Temporary;
    EXPECT_EQ(temporaries, c.temporaries);
    EXPECT_EQ(run.carryOut(steps), c.failures);
    EXPECT_EQ(run.files(), c.expected);
    // The count of failures is left out, since steps refused on the way there are refused again on
    // the way back. Only the restored directory matters.
    run.carryOut(reversedPlan(steps));
    EXPECT_EQ(run.files(), before);
}

// A chain runs from its free end: b -> c first, then a -> b, with no temporary name. If c is
// taken, b stays and so blocks a, which makes two failures. A cycle has no free end, so one of its
// files steps aside: a swap takes three steps. In the last case z is refused, as the finished
// cycle holds 1 again.
INSTANTIATE_TEST_SUITE_P(
    Orders, RenamePlanCases,
    ::testing::Values(
        PlanCase{"swap", {{"a", "b"}, {"b", "a"}}, {}, {{"a", "b"}, {"b", "a"}}, 0, 1},
        PlanCase{"threeCycle",
                 {{"a", "b"}, {"b", "c"}, {"c", "a"}},
                 {},
                 {{"a", "c"}, {"b", "a"}, {"c", "b"}},
                 0,
                 1},
        PlanCase{"shiftOfFour",
                 {{"a.md", "d.md"}, {"b.md", "a.md"}, {"c.md", "b.md"}, {"d.md", "c.md"}},
                 {},
                 {{"a.md", "b.md"}, {"b.md", "c.md"}, {"c.md", "d.md"}, {"d.md", "a.md"}},
                 0,
                 1},
        PlanCase{"chain", {{"a", "b"}, {"b", "c"}}, {}, {{"b", "a"}, {"c", "b"}}, 0, 0},
        PlanCase{"chainIntoAnUnlistedFile",
                 {{"a", "b"}, {"b", "c"}},
                 {"c"},
                 {{"a", "a"}, {"b", "b"}, {"c", "c"}},
                 2,
                 0},
        PlanCase{"chainIntoARowThatKeepsItsName",
                 {{"a", "b"}, {"b", "b"}},
                 {},
                 {{"a", "a"}, {"b", "b"}},
                 1,
                 0},
        // The first row in display order gets the name, though the second
        // would have been free to go first.
        PlanCase{"twoRowsOneNewName",
                 {{"x", "a"}, {"a", "n"}, {"y", "a"}},
                 {},
                 {{"a", "x"}, {"n", "a"}, {"y", "y"}},
                 1,
                 0},
        PlanCase{"twoCyclesAndAChainIntoOne",
                 {{"1", "2"}, {"2", "1"}, {"p", "q"}, {"q", "r"}, {"r", "p"}, {"z", "1"}},
                 {},
                 {{"1", "2"}, {"2", "1"}, {"p", "r"}, {"q", "p"}, {"r", "q"}, {"z", "z"}},
                 1,
                 2}),
    [](const auto& info) { return std::string(info.param.label); });

// Every name moves to the next row's name: one long cycle, planned in one
// pass, with a single temporary name and nothing refused.
TEST(RenamePlan, LongShiftNeedsOneTemporaryName) {
    std::vector<Row> rows;
    const int count = 10'000;
    // The remainder sends the last row to f0, which closes the chain into a cycle.
    for (int i = 0; i < count; ++i)
        rows.push_back({"f" + std::to_string(i), "f" + std::to_string((i + 1) % count)});
    PlannedRun run(rows);
    const std::vector<RenameStep> steps = run.plan();
    // One step for each row, and one more for the row that goes through the temporary name:
    // 10,001.
    EXPECT_EQ(steps.size(), std::size_t(count + 1));
    EXPECT_EQ(run.carryOut(steps), 0);
    EXPECT_EQ(run.files().at("f1"), "f0");
    // The row that wraps round: f0 must end up with the content of f9999.
    EXPECT_EQ(run.files().at("f0"), "f" + std::to_string(count - 1));
}

} // namespace
