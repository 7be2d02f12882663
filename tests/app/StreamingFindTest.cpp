/*
 * Checks that a search fed its data piece by piece agrees with one over the whole, for needles at
 * the start, in the middle, at the end, absent, and longer than the data.
 */
#include "app/workbench/StreamingFind.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Every way of cutting the data into equal pieces gives the answer of a
// search over the whole.
TEST(StreamingFindTest, FindsTheNeedleAcrossEveryPieceBorder) {
    // The length is given because the literal holds a NUL.
    const QByteArray data("abcabdab\0cabcabx", 16);
    const QList<QByteArray> needles{
        "abx",  "cab",     "b\0c",           "abd",      "abcabdab", "x",
        "abcc", "dabcabx", QByteArray(data), data + 'y', "zz"};
    for (const QByteArray& needle : needles) {
        const bool whole = data.contains(needle);
        for (qsizetype pieceSize = 1; pieceSize <= data.size(); ++pieceSize) {
            StreamingFind find(needle);
            // The last piece may be shorter: pieces of 5 come as 5, 5, 5 and 1.
            for (qsizetype at = 0; at < data.size() && !find.found(); at += pieceSize)
                find.feed(QByteArrayView(data).sliced(at, std::min(pieceSize, data.size() - at)));
            EXPECT_EQ(find.found(), whole) << needle.toStdString() << " in pieces of " << pieceSize;
        }
    }
}

TEST(StreamingFindTest, IsCaseSensitiveAndEmptyNeedleIsFound) {
    StreamingFind upper(QByteArray("ABC"));
    EXPECT_FALSE(upper.feed("xabcx"));
    EXPECT_TRUE(StreamingFind(QByteArray()).found());
}

} // namespace
