/*
 * Checks the model behind the file list and the text column type that stores many texts compactly.
 * Rows enter the model as "|"-separated texts or as typed fields, and a separate order then
 * decides which row each display position shows. Some methods take a display position and others a
 * row index, so several tests reverse the order to make a mix-up visible. The column tests change,
 * append and compact texts and compare the result with a plain copy, because rows may share stored
 * bytes.
 */
#include "filelist/core/FileListModel.h"

#include "support/ListOrder.h"

#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

RowTexts rows(std::initializer_list<const char*> texts) {
    RowTexts result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

// The fields are creation date, modified date, current name, new name, size and extra; missing
// ones are empty and a seventh is dropped. GetText joins the first five with commas and does not
// quote, so the size "1,234" looks like two fields.
TEST(FileListModel, AddArraySplitsRowTextsIntoColumns) {
    FileListModel list;
    QSignalSpy replaced(&list, &FileListModel::rowsReplaced);
    list.AddArray(rows({"c1|m1|a.txt||1,234", "c2|m2|b.txt", "c3|m3|c.txt|new|9|extra|dropped"}));
    EXPECT_EQ(replaced.count(), 1);
    // ItemTotal is the index of the last row, not a count: three rows give 2. GetContentNo and the
    // number column count from 1.
    EXPECT_EQ(list.ItemTotal(), 2);
    EXPECT_EQ(list.GetText(0), QStringLiteral("c1,m1,a.txt,,1,234"));
    EXPECT_EQ(list.GetText(1), QStringLiteral("c2,m2,b.txt,,"));
    EXPECT_EQ(list.cellText(FileListModel::ExtraColumn, 2), QStringLiteral("extra"));
    EXPECT_EQ(list.DesName(2), QStringLiteral("new"));
    EXPECT_EQ(list.GetContentNo(2), 3);
    EXPECT_EQ(list.cellText(FileListModel::NoColumn, 0), QStringLiteral("1"));
}

TEST(FileListModel, OneEmptyRowTextGivesOneEmptyRow) {
    FileListModel list;
    list.AddArray(rows({""}));
    // One row gives 0 here, and ListCount gives the same value as text.
    EXPECT_EQ(list.ItemTotal(), 0);
    EXPECT_EQ(list.SourceName(0), QString());
    EXPECT_EQ(list.GetContentNo(0), 1);
    EXPECT_EQ(list.ListCount(), QStringLiteral("0"));
}

// ItemTotal is 0 both for no rows and for one row, so only lastIndex tells them apart: -1 against
// 0. Code that must know whether anything is listed has to ask lastIndex.
TEST(FileListModel, NoRowTextsListNothingButShowOneEmptyRow) {
    FileListModel list;
    EXPECT_EQ(list.lastIndex(), -1); // a new list
    list.AddArray(rows({"c|m|a", "c|m|b"}));
    EXPECT_EQ(list.lastIndex(), 1);
    list.AddArray(RowTexts());
    EXPECT_EQ(list.lastIndex(), -1);
    EXPECT_EQ(list.ItemTotal(), 0);
    // Position 0 still answers with an empty text rather than with no value, as an out-of-range
    // position would.
    EXPECT_EQ(list.SourceName(0), QString());
    // A file whose row could not be formed still counts.
    list.AddArray(rows({""}));
    EXPECT_EQ(list.lastIndex(), 0);
}

TEST(FileListModel, TheOrderTakesOnlyAPermutationOfTheShownRows) {
    FileListModel list;
    list.AddArray(rows({"c|m|a", "c|m|b", "c|m|c"}));
    QSignalSpy reordered(&list, &FileListModel::orderChanged);
    // One order for each way to be wrong: too short, too long, a row twice, an index past the end
    // and a negative one. A refused order leaves the old one in place and sends no signal.
    const std::vector<std::vector<std::int32_t>> refused = {
        {0, 1}, {0, 1, 2, 3}, {0, 0, 1}, {0, 1, 3}, {-1, 0, 1}};
    for (const auto& order : refused)
        EXPECT_FALSE(list.setOrder(order));
    EXPECT_EQ(shownOrder(list), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(reordered.count(), 0);
    // The entry at a position is the row shown there, so {2, 0, 1} puts row 2, "c", first.
    EXPECT_TRUE(list.setOrder({2, 0, 1}));
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(list.SourceName(0), QStringLiteral("c"));
}

TEST(FileListModel, TheCurrentLineAndTheSelectionSignalTheirChanges) {
    FileListModel list;
    list.AddArray(rows({"c|m|a", "c|m|b", "c|m|c"}));
    reverseOrder(list);
    QSignalSpy current(&list, &FileListModel::currentChanged);
    QSignalSpy selection(&list, &FileListModel::selectionChanged);
    // Takes a position and not a row: with the order reversed, position 0 is row 2. GetArrayItem
    // gives back the position and currentRow the row.
    list.setCurrentPosition(0, true);
    EXPECT_EQ(list.GetArrayItem(), 0);
    EXPECT_EQ(list.currentRow(), 2); // the row shown first
    EXPECT_TRUE(list.currentShown());
    // The selection works on row indexes, and its signal carries the row: 2 here, although that
    // row is shown at position 0.
    list.toggleSelected(list.currentRow());
    EXPECT_TRUE(list.isSelected(2));
    list.setCurrentPosition(3, true); // out of range: ignored
    list.setSelected(3, true);
    EXPECT_EQ(list.GetArrayItem(), 0);
    // Each count stays at 1, so the ignored calls sent no signal either.
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.first().first().toInt(), 2);
}

TEST(FileListModel, TypedRowsKeepEveryByteOfTheirFields) {
    FileListModel list;
    list.AddArray(rows({"old|m|old.txt"}));
    // A "|" and a character of the escape block are plain text here.
    const QString name = QStringLiteral("a|b\uF77C.txt");
    RowWriter typed;
    // The fields come in the same order as in a row text, but each one is separate, so no
    // character inside a field can split it.
    typed.append({"c", "m", name.toUtf8(), {}, "5", {}});
    typed.append({"", "", "second", "new", "", "x"});
    EXPECT_EQ(list.SourceName(0), QStringLiteral("old.txt")); // the old rows until handed over
    // The writer is moved from, so its rows now belong to the model and the old listing is gone.
    list.takeRows(std::move(typed));
    EXPECT_EQ(list.lastIndex(), 1);
    EXPECT_EQ(list.SourceName(0), name);
    EXPECT_EQ(list.cellText(FileListModel::SizeColumn, 0), QStringLiteral("5"));
    EXPECT_EQ(list.GetText(1), QStringLiteral(",,second,new,"));
    EXPECT_EQ(list.cellText(FileListModel::ExtraColumn, 1), QStringLiteral("x"));
}

// SourceName, DesName and DesChange take a display position, while cellText, GetText and the two
// FileDateChange methods take a row index. Here position 0 is row 2, so the new name lands on
// "two" and both dates land on "zero".
TEST(FileListModel, DisplayPositionsAndRowIndexesAreKeptApart) {
    FileListModel list;
    list.AddArray(rows({"c0|m0|zero", "c1|m1|one", "c2|m2|two"}));
    reverseOrder(list); // as a sort would
    EXPECT_EQ(list.SourceName(0), QStringLiteral("two"));
    ASSERT_TRUE(list.DesChange(0, QStringLiteral("new-two")));
    EXPECT_EQ(list.cellText(FileListModel::DesColumn, 2), QStringLiteral("new-two"));
    ASSERT_TRUE(list.FileDateChange1(0, QStringLiteral("d")));
    ASSERT_TRUE(list.FileDateChange2(0, QStringLiteral("e")));
    EXPECT_EQ(list.GetText(0), QStringLiteral("d,e,zero,,"));
    EXPECT_EQ(list.DesName(0), QStringLiteral("new-two"));
}

TEST(FileListModel, OutOfRangePositionsChangeNothing) {
    FileListModel list;
    list.AddArray(rows({"c|m|a", "c|m|b"}));
    // With two rows, 2 is the first index past the end. The getters return no value at all, which
    // differs from the empty text of an empty field, and the setters return false.
    for (const std::int32_t bad : {-1, 2, 1000}) {
        EXPECT_FALSE(list.SourceName(bad));
        EXPECT_FALSE(list.DesName(bad));
        EXPECT_FALSE(list.GetText(bad));
        EXPECT_FALSE(list.GetContentNo(bad));
        EXPECT_FALSE(list.DesChange(bad, QStringLiteral("x")));
        EXPECT_FALSE(list.FileDateChange1(bad, QStringLiteral("x")));
        EXPECT_FALSE(list.FileDateChange2(bad, QStringLiteral("x")));
    }
    EXPECT_EQ(list.GetText(0), QStringLiteral("c,m,a,,"));
    EXPECT_EQ(list.GetText(1), QStringLiteral("c,m,b,,"));
}

TEST(FileListModel, ReplaceChangeIgnoresCaseAndNumbersByRow) {
    FileListModel list;
    list.AddArray(rows({"|||PHOTO_#.JPG", "|||photo.jpg", "|||other#"}));
    reverseOrder(list);
    QSignalSpy redraw(&list, &FileListModel::redrawRequested);
    // The search text is replaced in any letter case, then "#" becomes the row number counted from
    // 1. Row 0 turns "PHOTO_#.JPG" into "img_1.JPG" even though the reversed order shows it last.
    list.ReplaceChange(QStringLiteral("photo"), QStringLiteral("img"));
    // One redraw serves the whole pass, not one for each changed row.
    EXPECT_EQ(redraw.count(), 1);
    EXPECT_EQ(list.cellText(FileListModel::DesColumn, 0), QStringLiteral("img_1.JPG"));
    EXPECT_EQ(list.cellText(FileListModel::DesColumn, 1), QStringLiteral("img.jpg"));
    // The row's own number, also where the search text was absent.
    EXPECT_EQ(list.cellText(FileListModel::DesColumn, 2), QStringLiteral("other3"));
    // An empty search text matches nothing, so the names stay as they are.
    list.ReplaceChange(QString(), QStringLiteral("x"));
    EXPECT_EQ(list.cellText(FileListModel::DesColumn, 1), QStringLiteral("img.jpg"));
}

// Captions, sort types and the last sort belong to the header and survive a new listing. The
// selection belongs to the rows, so it is cleared.
TEST(FileListModel, HeaderSettingsAndTheLastSortOutliveAListing) {
    FileListModel list;
    list.NameButton(3, QStringLiteral("Current Filenames"));
    list.ASearchTypes(5, 4);
    list.setLastSort(3);
    list.setSelected(0, true);
    list.AddArray(rows({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
    // Ten rows give "9", the last index again.
    EXPECT_EQ(list.ListCount(), QStringLiteral("9"));
    EXPECT_EQ(list.caption(3), QStringLiteral("Current Filenames"));
    EXPECT_EQ(list.sortType(5), 4);
    EXPECT_EQ(list.LastSort(), 3);
    EXPECT_FALSE(list.isSelected(0));
}

TEST(TextColumn, ChangedTextsStayExactThroughCompaction) {
    TextColumn column;
    // Gives the column 1000 empty rows, since set changes a row that exists and does not add one.
    column.reset(1000);
    // Every row is rewritten 50 times, so most texts ever stored are stale by the end, and the
    // final round's texts must still read back exactly.
    for (int round = 0; round < 50; ++round) {
        for (std::size_t r = 0; r < 1000; ++r)
            column.set(r,
                       QStringView(QStringLiteral("name-%1-%2-padding-padding").arg(round).arg(r)));
    }
    for (std::size_t r = 0; r < 1000; r += 97)
        EXPECT_EQ(column.text(r), QStringLiteral("name-49-%1-padding-padding").arg(r));
}

// Rows appended with the text of the row before share its bytes; a change
// to one of them, shorter or longer, leaves the others' texts, also once the
// column is compacted (checked against a plain copy of every text).
TEST(TextColumn, RowsSharingATextKeepTheirOwnThroughChangesAndCompaction) {
    TextColumn column;
    std::vector<QByteArray> expected;
    // Rows 0 to 2 share a text, as do 3 to 5. Every seventh row from 6 on is blank, so a blank
    // falls at different places within the runs. About 20,000 runs of some 50 bytes make close to
    // a megabyte.
    for (int r = 0; r < 60000; ++r) {
        // Runs of three equal texts, a blank between some of them.
        expected.push_back(r % 7 == 6 ? QByteArray()
                                      : "text-of-a-run-" + QByteArray::number(r / 3) +
                                            "-long-enough-to-fill-a-megabyte");
        column.append(expected.back());
    }
    // Changes the column and the plain copy together, so the two can be compared row by row at the
    // end.
    const auto change = [&](std::size_t row, const QByteArray& text) {
        column.set(row, QByteArrayView(text));
        expected[row] = text;
    };
    change(1, "x");  // shorter, in a run: would overwrite its run's bytes
    change(0, "ab"); // row 2 still shares with it, though no more beside it
    change(4, "a-longer-text-than-the-run-held-before-it-was-changed");
    // Each round's texts longer than the last, so they go to the end of the
    // buffer and leave enough stale bytes behind for compactions.
    for (int round = 0; round < 6; ++round) {
        // Changes only the first row of each run, so the other two go on sharing the old text
        // while the buffer is rebuilt around them.
        for (std::size_t r = 9; r < expected.size(); r += 3)
            change(r, "row-" + QByteArray::number(r) + QByteArray(10 * (round + 1), '+'));
    }
    ASSERT_EQ(column.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
        ASSERT_EQ(column.utf8(r), QByteArrayView(expected[r])) << r;
    // The rows are read again after squeeze, because giving up spare room must not change any
    // text.
    column.squeeze();
    for (std::size_t r = 0; r < expected.size(); r += 101)
        ASSERT_EQ(column.utf8(r), QByteArrayView(expected[r])) << r;
}

// Rows appended from another column in one piece read as the same rows
// appended one by one, with or without texts on either side.
TEST(TextColumn, RowsOfAnotherColumnFollowTheRowsSoFar) {
    // Pairing every part with every other covers a column with no rows, one with only empty rows,
    // and runs or blanks at either side of the join.
    const std::vector<std::vector<const char*>> parts = {
        {"", ""}, {"a", "a", "", "b"}, {""}, {"c", "c"}, {}, {"", "d"}};
    for (std::size_t first = 0; first < parts.size(); ++first) {
        for (std::size_t second = 0; second < parts.size(); ++second) {
            TextColumn column;
            TextColumn other;
            std::vector<QByteArray> expected;
            for (const char* text : parts[first]) {
                column.append(QByteArrayView(text));
                expected.emplace_back(text);
            }
            for (const char* text : parts[second]) {
                other.append(QByteArrayView(text));
                expected.emplace_back(text);
            }
            column.appendRows(other);
            ASSERT_EQ(column.size(), expected.size()) << first << " " << second;
            for (std::size_t r = 0; r < expected.size(); ++r)
                EXPECT_EQ(column.utf8(r), QByteArrayView(expected[r])) << first << " " << second;
            // With no rows on either side, size() - 1 below would wrap round to a huge index.
            if (expected.empty())
                continue;
            // The last row may share its bytes with the one before, as in {"c", "c"}, so changing
            // it must leave that neighbour's text alone.
            column.set(column.size() - 1, QByteArrayView("last")); // no other row moves
            for (std::size_t r = 0; r + 1 < expected.size(); ++r)
                EXPECT_EQ(column.utf8(r), QByteArrayView(expected[r])) << first << " " << second;
        }
    }
}

// A column keeps no cells while every row is empty; the first text gives
// every row its cell, so earlier and later rows keep their texts.
TEST(TextColumn, EmptyRowsStayEmptyAroundTheFirstText) {
    TextColumn appended;
    for (const char* text : {"", "", "b", "", "c"})
        appended.append(QByteArrayView(text));
    ASSERT_EQ(appended.size(), 5u);
    const char* expected[] = {"", "", "b", "", "c"};
    for (std::size_t r = 0; r < 5; ++r)
        EXPECT_EQ(appended.utf8(r), QByteArrayView(expected[r])) << r;

    TextColumn set;
    set.reset(3);
    // Setting an empty text on an empty row is no first text: the size and the other rows stay as
    // they were.
    set.set(2, QByteArrayView(""));
    EXPECT_EQ(set.size(), 3u);
    EXPECT_TRUE(set.utf8(2).isEmpty());
    set.set(1, QByteArrayView("x"));
    EXPECT_EQ(set.utf8(0), QByteArrayView(""));
    EXPECT_EQ(set.utf8(1), QByteArrayView("x"));
    EXPECT_EQ(set.utf8(2), QByteArrayView(""));
    // Unlike the model, which ignores a bad index, the column throws for a row past its end.
    EXPECT_THROW(set.set(3, QByteArrayView("y")), std::out_of_range);
}

} // namespace
