#include "platform/NameOrder.h"

#include "support/TempDir.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <utility>

namespace {

struct OrderCase {
    const char* label;
    QByteArray first;
    QByteArray second;
};

class NameOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NameOrder, PutsTheFirstNameFirst) {
    EXPECT_TRUE(comesFirstInNameOrder(GetParam().first, GetParam().second));
    EXPECT_FALSE(comesFirstInNameOrder(GetParam().second, GetParam().first));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NameOrder,
    ::testing::Values(OrderCase{"dotBeforeDigits", "photo_1.jpg", "photo_10.jpg"},
                      OrderCase{"characterByCharacterNotByNumber", "photo_19.jpg", "photo_2.jpg"},
                      OrderCase{"caseIgnored", "apple.txt", "Banana.txt"},
                      OrderCase{"upperCaseLettersBeforeUnderscore", "ab", "a_b"},
                      OrderCase{"shorterPrefixFirst", "a", "a.txt"},
                      // é by its capital É (U+00C9), before Ê (U+00CA) though its bytes come after
                      OrderCase{"accentedLetterByItsCapital", "\xc3\xa9", "\xc3\x8a"},
                      // simple mapping: ß has no one-letter capital, so it stays after S
                      OrderCase{"sharpSAfterDoubleS", "ss", "\xc3\x9f"},
                      // code units, not code points: a surrogate pair before fullwidth A
                      OrderCase{"surrogatesBeforeHighBmp", "\xf0\x9f\x98\x80", "\xef\xbc\xa1"},
                      // bytes that are not UTF-8 sort by their escape code points, after ASCII
                      OrderCase{"undecodableBytesAfterLetters", "z", "\xff"},
                      // the same name but for case: a fixed order by bytes
                      OrderCase{"equalButForCaseByBytes", "A.txt", "a.txt"}),
    [](const auto& info) { return std::string(info.param.label); });

// The names of dir as the listing reads them, and the read's error.
std::pair<QList<QByteArray>, int> namesInOrder(const TempDir& dir) {
    DIR* handle = ::opendir(dir.nativePath().constData());
    if (handle == nullptr)
        return {{}, errno};
    const DirectoryNames names = readNamesInOrder(handle);
    ::closedir(handle);
    QList<QByteArray> seen;
    for (std::size_t i = 0; i < names.offsets.size(); ++i)
        seen << names.name(i);
    return {seen, names.error};
}

TEST(DirectoryNames, ComeInNameOrderWithoutTheDots) {
    TempDir dir;
    const QList<QByteArray> ordered = {"A.TXT",    "a.txt",   "B_1",
                                       "b_10",     "B_2",     "photo_1",
                                       "photo_10", "photo_2", "\xc3\xa9t\xc3\xa9",
                                       "\xff"};
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        dir.touch(*it);
    EXPECT_EQ(namesInOrder(dir), std::make_pair(ordered, 0));
}

// The listing sorts with a shortcut on packed key prefixes; it must give the
// same order as the plain comparison, also for names sharing long prefixes,
// names that leave ASCII right where they start to differ, and names beyond
// ASCII whose capitals are ASCII (dotless i, long s) beside ASCII names.
TEST(DirectoryNames, TheSortAgreesWithThePlainComparison) {
    TempDir dir;
    const QByteArray stems[] = {
        "IMG_", "img_", "IMG_0", "Photo ", "\xc3\xa9", "\xc3\x89", "\xf0\x9f\x98\x80",
        "\xff", "_",    "a",     "I",      "\xc4\xb1", "S",        "\xc5\xbf"};
    const QByteArray tails[] = {"", ".jpg", ".JPG", "1", "10", "2", "\xc3\xa4", "\xc3\x84x"};
    QList<QByteArray> expected;
    for (const QByteArray& stem : stems) {
        for (const QByteArray& tail : tails) {
            for (int number : {0, 7, 45, 450}) {
                const QByteArray name = "shared-prefix-" + stem + QByteArray::number(number) + tail;
                dir.touch(name);
                expected << name;
            }
        }
    }
    std::sort(expected.begin(), expected.end(), comesFirstInNameOrder);
    EXPECT_EQ(namesInOrder(dir).first, expected);
}

// Enough names that the sort splits buckets within buckets, with names
// alike for far longer than the packed prefix, apart only in letter case.
TEST(DirectoryNames, ManyNamesSortAsThePlainComparisonSortsThem) {
    TempDir dir;
    QList<QByteArray> expected;
    for (const QByteArray& stem :
         {QByteArray("IMG_"), QByteArray("img_"), QByteArray("\xc3\x84")}) {
        for (int number = 0; number < 1500; ++number) {
            const QByteArray digits = QByteArray::number(number).rightJustified(6, '0');
            for (const char* tail : {"_a-long-shared-tail.jpg", "_A-long-shared-tail.jpg"}) {
                if (number % 3 != 0 && tail[1] == 'A')
                    continue;
                const QByteArray name = stem + digits + tail;
                dir.touch(name);
                expected << name;
            }
        }
    }
    std::sort(expected.begin(), expected.end(), comesFirstInNameOrder);
    EXPECT_EQ(namesInOrder(dir).first, expected);
}

} // namespace
