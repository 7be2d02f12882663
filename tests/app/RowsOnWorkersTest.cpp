// Rows built on workers are the rows one builder makes, in the same order.
#include "app/workbench/RowsOnWorkers.h"

#include "support/ListCells.h"

#include <gtest/gtest.h>

namespace {

// Dates over several days and hours, sizes to group, a file with no times.
DirEntry entry(int i) {
    DirEntry e;
    e.name = QStringLiteral("f%1.txt").arg(i);
    e.size = std::int64_t(i) * 104729;
    e.modified = FileStamp{1'700'000'000 + std::int64_t(i) * 7919, 0};
    if (i % 1000 != 7)
        e.creation = FileStamp{1'600'000'000 + std::int64_t(i) * 61, 0};
    return e;
}

struct Case {
    int count;
    unsigned workers;
};

class RowsOnWorkersOrder : public ::testing::TestWithParam<Case> {};

TEST_P(RowsOnWorkersOrder, MakesTheRowsOfOneBuilder) {
    const auto [count, workers] = GetParam();
    RowBuilder builder;
    RowWriter expected;
    RowsOnWorkers rows(workers);
    for (int i = 0; i < count; ++i) {
        builder.addRow(expected, entry(i));
        rows.add(entry(i));
    }
    EXPECT_EQ(listCells(rows.finish()), listCells(std::move(expected)));
}

// Around the chunk of 4,096 rows, and more chunks than the workers take.
INSTANTIATE_TEST_SUITE_P(Counts, RowsOnWorkersOrder,
                         ::testing::Values(Case{0, 3}, Case{5, 3}, Case{4096, 2}, Case{4097, 2},
                                           Case{9000, 0}, Case{40000, 3}));

} // namespace
