// Conflicts shown before a run, on real directories: every row whose new
// name the run would not give is marked with its reason, and nothing else.
#include "support/FatVolume.h"
#include "support/ListOrder.h"
#include "support/WorkbenchRig.h"

#include <QDir>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

struct ConflictCase {
    const char* name;
    std::vector<std::string> files;             // created; a trailing "/" makes a folder
    const char* typeBox = "*";                  // what is listed
    std::map<std::string, std::string> renames; // current -> new, the others keep theirs
    std::map<std::string, std::string> marked;  // current -> reason; no other row is marked
    // fusefat takes names that the system FAT sticks come from refuses: there
    // the run gives them, and only the marks are checked.
    bool runMeetsIt = true;
};

std::ostream& operator<<(std::ostream& out, const ConflictCase& c) {
    return out << c.name;
}

const std::string kLong(256, 'x');

// Listed in name order: the No. of a file is its place among the listed names.
const ConflictCase kPosixCases[] = {
    {"TwoRowsOneName",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", "same.txt"}, {"b.txt", "same.txt"}},
     {{"b.txt", "No. 1 gets this name first"}}},
    {"NameOfAKeptListedFile",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", "b.txt"}},
     {{"a.txt", "No. 2 keeps this name"}}},
    {"NameOfAFileOfAnotherType",
     {"a.txt", "b.jpg"},
     "*.txt",
     {{"a.txt", "b.jpg"}},
     {{"a.txt", "A file or folder the list does not show holds this name"}}},
    {"NameOfAFolder",
     {"a.txt", "sub/"},
     "*",
     {{"a.txt", "sub"}},
     {{"a.txt", "A file or folder the list does not show holds this name"}}},
    {"NameOfAHiddenFile",
     {"a.txt", ".secret"},
     "*.txt",
     {{"a.txt", ".secret"}},
     {{"a.txt", "A file or folder the list does not show holds this name"}}},
    {"ChainEndingInAFolder",
     {"a.txt", "b.txt", "c/"},
     "*",
     {{"a.txt", "b.txt"}, {"b.txt", "c"}},
     {{"a.txt", "No. 2 keeps this name, as its own new name cannot be given"},
      {"b.txt", "A file or folder the list does not show holds this name"}}},
    {"LoserOfADuplicateKeepsItsName",
     {"a.txt", "b.txt", "c.txt"},
     "*",
     {{"a.txt", "x.txt"}, {"b.txt", "x.txt"}, {"c.txt", "b.txt"}},
     {{"b.txt", "No. 1 gets this name first"},
      {"c.txt", "No. 2 keeps this name, as its own new name cannot be given"}}},
    {"ChainIsNoConflict", {"a.txt", "b.txt"}, "*", {{"a.txt", "b.txt"}, {"b.txt", "c.txt"}}, {}},
    {"CycleIsNoConflict",
     {"a.txt", "b.txt", "c.txt"},
     "*",
     {{"a.txt", "b.txt"}, {"b.txt", "c.txt"}, {"c.txt", "a.txt"}},
     {}},
    {"EmptyDotAndDotDot",
     {"a.txt", "b.txt", "c.txt"},
     "*",
     {{"a.txt", ""}, {"b.txt", "."}, {"c.txt", ".."}},
     {{"a.txt", "An empty name, \".\" or \"..\" names no file"},
      {"b.txt", "An empty name, \".\" or \"..\" names no file"},
      {"c.txt", "An empty name, \".\" or \"..\" names no file"}}},
    {"Slash", {"a.txt"}, "*", {{"a.txt", "x/y"}}, {{"a.txt", "A file name cannot hold \"/\""}}},
    // The run leaves a file whose new name keeps a token as it is.
    {"TokenLeft",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", "<Foo>.txt"}, {"b.txt", "a.txt"}},
     {{"a.txt", "Unknown token <Foo>"},
      {"b.txt", "No. 1 keeps this name, as its own new name cannot be given"}}},
    {"LongerThan255Bytes",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", kLong}, {"b.txt", std::string(255, 'y')}},
     {{"a.txt", "Longer than the 255 bytes this volume allows"}}},
    {"CaseMattersHere", {"a.txt", "b.txt"}, "*", {{"a.txt", "B.TXT"}, {"b.txt", "A.TXT"}}, {}},
};

const ConflictCase kFatCases[] = {
    // What the volume refuses matters less than the token the name keeps.
    {"TokenBeforeRefusedCharacter",
     {"a.txt"},
     "*",
     {{"a.txt", "<Taken yyyy>.txt"}},
     {{"a.txt", "No date taken in this file (<Taken yyyy>)"}}},
    {"RefusedCharacter",
     {"a.txt"},
     "*",
     {{"a.txt", "a:b.txt"}},
     {{"a.txt", "This volume refuses the character \":\""}},
     false},
    {"TrailingDotAndBlank",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", "x."}, {"b.txt", "y "}},
     {{"a.txt", "This volume refuses a name that ends in a dot or a blank"},
      {"b.txt", "This volume refuses a name that ends in a dot or a blank"}},
     false},
    {"DeviceNames",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", "con.txt"}, {"b.txt", "LPT3"}},
     {{"a.txt", "This volume refuses device names (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to "
                "LPT9)"},
      {"b.txt", "This volume refuses device names (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to "
                "LPT9)"}},
     false},
    {"TwoNewNamesButForCase",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", "x.txt"}, {"b.txt", "X.TXT"}},
     {{"b.txt", "No. 1 gets this name first: this volume does not tell letter case apart"}}},
    {"AKeptNameButForCase",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", "B.TXT"}},
     {{"a.txt", "No. 2 keeps this name: this volume does not tell letter case apart"}}},
    {"AFolderButForCase",
     {"a.txt", "sub/"},
     "*",
     {{"a.txt", "SUB"}},
     {{"a.txt", "A file or folder the list does not show holds this name"}}},
    {"CaseOfItsOwnName", {"a.txt"}, "*", {{"a.txt", "A.TXT"}}, {}},
    {"ChainButForCase", {"a.txt", "b.txt"}, "*", {{"a.txt", "B.TXT"}, {"b.txt", "c.txt"}}, {}},
    {"SwapButForCase", {"a.txt", "b.txt"}, "*", {{"a.txt", "B.TXT"}, {"b.txt", "A.TXT"}}, {}},
    {"LongerThan255Units",
     {"a.txt", "b.txt"},
     "*",
     {{"a.txt", std::string(256, 'x')}, {"b.txt", std::string(255, 'y')}},
     {{"a.txt", "Longer than the 255 UTF-16 units this volume allows"}},
     false},
};

// Makes the files in the current directory, lists them, gives the new names
// and checks them.
class ConflictMarks : public ::testing::TestWithParam<ConflictCase>, protected WorkbenchRig {
protected:
    void run(const ConflictCase& c) {
        for (const std::string& file : c.files) {
            if (file.ends_with('/'))
                QDir().mkdir(QString::fromStdString(file.substr(0, file.size() - 1)));
            else
                writeFile(file, file);
        }
        bench.setTypeFilter(QString::fromLatin1(c.typeBox));
        bench.ListRefresh();
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
            const auto wanted = c.renames.find(list.SourceName(p)->toStdString());
            list.DesChange(p, QString::fromStdString(wanted == c.renames.end()
                                                         ? list.SourceName(p)->toStdString()
                                                         : wanted->second));
        }
        bench.CheckNewNames();
        std::map<std::string, std::string> marked;
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
            const std::int32_t row = list.rowAt(p);
            if (list.marks().isMarked(row))
                marked[list.SourceName(p)->toStdString()] = list.marks().reason(row).toStdString();
        }
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(controls.conflictNote, c.marked.empty()
                                             ? QString()
                                             : QStringLiteral("%1 of %2 new names cannot be given")
                                                   .arg(c.marked.size())
                                                   .arg(bench.LastIndex() + 1));

        // The run agrees: a marked row's file keeps its name, every other
        // one has its new name.
        std::map<std::string, std::string> expected; // final name -> the file's first name
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
            const std::string current = list.SourceName(p)->toStdString();
            const std::string next = list.DesName(p)->toStdString();
            expected[c.marked.contains(current) ? current : next] = current;
        }
        if (!c.runMeetsIt)
            return;
        bench.StartRenaming();
        for (const auto& [name, first] : expected)
            EXPECT_EQ(readFile(name), first) << "under " << name;
    }

    static void writeFile(const std::string& name, const std::string& text) {
        QFile file(QString::fromStdString(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }
    static std::string readFile(const std::string& name) {
        QFile file(QString::fromStdString(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString()
                                              : std::string("(none)");
    }
};

class PosixConflictMarks : public ConflictMarks {};
TEST_P(PosixConflictMarks, MarksEachRowThatCannotGetItsName) {
    run(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Kinds, PosixConflictMarks, ::testing::ValuesIn(kPosixCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On a FAT stick through FUSE, which refuses what the other system refuses.
class FatConflictMarks : public ConflictMarks {
protected:
    void SetUp() override {
        if (!volume.skipReason.isEmpty())
            GTEST_SKIP() << volume.skipReason.toStdString();
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(volume.mountPoint));
    }
    void TearDown() override {
        if (!previous.isEmpty())
            QDir::setCurrent(previous);
    }
    FatVolume volume;
    QString previous;
};
TEST_P(FatConflictMarks, MarksEachRowThatCannotGetItsName) {
    run(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Kinds, FatConflictMarks, ::testing::ValuesIn(kFatCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ConflictMarksFollow : public ::testing::Test, protected WorkbenchRig {
protected:
    QString reasonAt(std::int32_t position) { return list.marks().reason(list.rowAt(position)); }
};

TEST_F(ConflictMarksFollow, TheOrderShownAndTheDirectoryAsItIsNow) {
    dir.touch("a.txt");
    dir.touch("b.txt");
    bench.ListRefresh();
    list.DesChange(0, QStringLiteral("same.txt"));
    list.DesChange(1, QStringLiteral("same.txt"));
    bench.CheckNewNames();
    EXPECT_EQ(reasonAt(0), QString());
    EXPECT_EQ(reasonAt(1), QStringLiteral("No. 1 gets this name first"));

    // After a sort the row shown first gets the name.
    reverseOrder(list);
    bench.CheckNewNames();
    EXPECT_EQ(*list.SourceName(0), QStringLiteral("b.txt"));
    EXPECT_EQ(reasonAt(0), QString());
    EXPECT_EQ(reasonAt(1), QStringLiteral("No. 2 gets this name first"));

    // A file made since the listing holds its name too.
    list.DesChange(0, QStringLiteral("x.txt"));
    list.DesChange(1, QStringLiteral("y.txt"));
    dir.touch("y.txt");
    bench.CheckNewNames();
    EXPECT_EQ(reasonAt(0), QString());
    EXPECT_EQ(reasonAt(1),
              QStringLiteral("A file or folder the list does not show holds this name"));
    EXPECT_EQ(controls.conflictNote, QStringLiteral("1 of 2 new names cannot be given"));

    // A listing without conflicts takes the note away.
    bench.ListRefresh();
    EXPECT_EQ(list.marks().count(), 0u);
    EXPECT_EQ(controls.conflictNote, QString());
}

// Thousands of rows sharing three names: the reasons are written on
// workers, and each row still gets its own, in the order shown.
TEST_F(ConflictMarksFollow, ManyConflictsEachNameTheirOwnFirstTaker) {
    constexpr int kFiles = 3000;
    for (int i = 0; i < kFiles; ++i)
        dir.touch(QByteArray("f") + QByteArray::number(i).rightJustified(5, '0'));
    bench.ListRefresh();
    reverseOrder(list);
    for (std::int32_t p = 0; p < kFiles; ++p)
        list.DesChange(p, QStringLiteral("same%1").arg(p % 3));
    bench.CheckNewNames();
    for (std::int32_t p = 0; p < kFiles; ++p) {
        // A file's No. is its place in the listing, whatever the order shown.
        const QString expected =
            p < 3 ? QString()
                  : QStringLiteral("No. %1 gets this name first").arg(list.rowAt(p % 3) + 1);
        ASSERT_EQ(reasonAt(p), expected) << p;
    }
    EXPECT_EQ(list.marks().count(), std::size_t(kFiles - 3));
}

} // namespace
