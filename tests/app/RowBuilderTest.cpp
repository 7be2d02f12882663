// One builder over many rows writes what a builder of its own writes for
// each row: its caches never hand one row the texts of another.
#include "app/workbench/RowBuilder.h"

#include "support/ListCells.h"

#include <gtest/gtest.h>

namespace {

DirEntry entry(const char* utf8Name, std::int64_t size, std::int64_t created,
               std::int64_t modified) {
    DirEntry e;
    e.name = QString::fromUtf8(utf8Name);
    e.size = size;
    e.creation = FileStamp{created, 0};
    e.modified = FileStamp{modified, 0};
    return e;
}

TEST(RowBuilder, CachedTextsAreEachRowsOwn) {
    const std::vector<DirEntry> entries = {
        entry("a.txt", 0, 1'600'000'000, 1'700'000'000),
        entry("b.txt", 0, 1'600'000'000, 1'700'000'000),   // the same seconds again
        entry("c.txt", 999, 1'600'000'001, 1'700'003'600), // the next second, an hour on
        entry("\xc3\xa9t\xc3\xa9.txt", 1000, 1'600'000'000, 1'700'000'000), // back again
        entry("long name with blanks.jpeg", 3'000'000'000, 1'600'086'400, 1'600'086'400),
        entry("d", 999, 0, 1'700'000'000),
        entry("\xef\x9f\xbf.bin", 12'345, 1'600'000'000, 1'700'000'000), // an escaped byte
        entry("e", 0, 1'600'000'001, 1'700'003'600)};
    RowBuilder one;
    RowWriter shared;
    RowWriter own;
    for (const DirEntry& e : entries) {
        one.addRow(shared, e);
        RowBuilder fresh;
        fresh.addRow(own, e);
    }
    EXPECT_EQ(listCells(std::move(shared)), listCells(std::move(own)));
}

} // namespace
