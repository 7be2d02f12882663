/*
 * Checks how new names are derived from a pattern, an extension, a number width and a replace
 * pair. The rule is a function of one row: it takes the state left by the row before and returns
 * the name together with the state for the next. Generation runs that rule over the list in
 * display order, reads its settings from the controls and keeps the last state for the next run.
 * The tests therefore check the rule alone first, then the run over a list, and last that a large
 * run agrees with the rule applied row by row.
 */
#include "app/workbench/Generation.h"

#include "app/workbench/NameRules.h"
#include "platform/LinuxPlatform.h"
#include "support/FakeControls.h"
#include "support/ListOrder.h"
#include "support/RecordingUi.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The names a run gives, one after the other, from the state given.
QStringList newNames(const GenerationOptions& options, GenerationState state,
                     const QStringList& names) {
    // The state is a copy and is replaced after each row; without that, each row would be treated
    // as the first of the run.
    QStringList result;
    for (qsizetype i = 0; i < names.size(); ++i) {
        GeneratedName generated = newName(options, state, std::int32_t(i), names[i]);
        result << generated.name;
        state = generated.next;
    }
    return result;
}

// The run over a list, with the window's settings as plain fields.
class GenerationTest : public ::testing::Test {
protected:
    // Lists the names as the listing would, without touching the disk.
    void show(const QStringList& names) {
        // The name goes in as UTF-8 bytes in the third field; the other fields are fillers that
        // these tests do not look at.
        RowWriter rows;
        for (const QString& name : names)
            rows.append({"c", "m", name.toUtf8(), {}, "0", {}});
        list.takeRows(std::move(rows));
    }
    // Reads by display position, not by row. Inside a TEST_F this member hides the free function
    // of the same name.
    QStringList newNames() const {
        QStringList names;
        for (std::int32_t p = 0; p <= list.lastIndex(); ++p)
            names << *list.DesName(p);
        return names;
    }
    FileListModel list;
    FakeControls controls;
    RecordingUi ui;
    LinuxPlatform platform;
    ListingValues values{platform};
    // Built from the members above, so it must stay below them: members are constructed in the
    // order of their declaration and destroyed in reverse.
    Generation generation{list, controls, ui, values};
};

struct GenerationCase {
    const char* label;
    const char* pattern;
    const char* extension;
    // The length is the number of digits. With a width of one the tenth row's 10 is cut to its
    // last digit and gives n0; an empty text drops the # without a number.
    const char* zeros;
    // The pair works on the finished name, so it also changes underscores that came from the
    // pattern. Case matters here.
    const char* replaceFrom;
    const char* replaceTo;
    std::vector<const char*> names;
    std::vector<const char*> expected;
};

class GenerationModes : public ::testing::TestWithParam<GenerationCase> {};

TEST_P(GenerationModes, DerivesTheNewNames) {
    const GenerationCase& c = GetParam();
    QStringList names;
    for (const char* name : c.names)
        names << QString::fromUtf8(name);
    // The last field is the source of random numbers; it may be null because no case here uses a
    // random pattern.
    const GenerationOptions options{
        QString::fromUtf8(c.pattern),   QString::fromUtf8(c.extension),
        QString::fromUtf8(c.zeros),     QString::fromUtf8(c.replaceFrom),
        QString::fromUtf8(c.replaceTo), nullptr};
    QStringList expected;
    for (const char* name : c.expected)
        expected << QString::fromUtf8(name);
    // As after the first listing, whose run was in pattern mode.
    EXPECT_EQ(newNames(options, {QStringLiteral("New_Filename_#")}, names), expected);
}

// The case modes write the new extension over a dot and three letters at the end of the name. So
// .a over .JPG leaves .apg, .jpeg is cut to .jpe, and holiday.jpeg, which has no such ending,
// keeps its own extension in capitals. Proper case also makes the rest of each word and the
// extension small. In pattern mode every # is filled with the same number, as twoHashes shows.
INSTANTIATE_TEST_SUITE_P(
    Modes, GenerationModes,
    ::testing::Values(
        GenerationCase{"patternKeepsExtension",
                       "New_Filename_#",
                       ".???",
                       "00000",
                       "",
                       "",
                       {"b.txt", "a.JPG"},
                       {"New_Filename_00001.txt", "New_Filename_00002.JPG"}},
        GenerationCase{"patternNewExtension",
                       "Photo #",
                       ".jpg",
                       "000",
                       "",
                       "",
                       {"x.png", "y"},
                       {"Photo 001.jpg", "Photo 002.jpg"}},
        GenerationCase{"noDotNoExtension",
                       "New_Filename_#",
                       ".???",
                       "00000",
                       "",
                       "",
                       {"README"},
                       {"New_Filename_00001"}},
        GenerationCase{"extensionWithoutDot", "f#", "txt", "0", "", "", {"a.b"}, {"f1txt"}},
        GenerationCase{"twoHashes", "a#b#", ".???", "00", "", "", {"x"}, {"a01b01"}},
        GenerationCase{"noNumbering", "n#", ".???", "", "", "", {"x.c"}, {"n.c"}},
        GenerationCase{"numberCut",
                       "n#",
                       ".???",
                       "0",
                       "",
                       "",
                       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                       {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "n0"}},
        GenerationCase{"replacePair",
                       "New_Filename_#",
                       ".???",
                       "00000",
                       "_",
                       " ",
                       {"b.txt"},
                       {"New Filename 00001.txt"}},
        GenerationCase{"upperCase",
                       "UpperCase",
                       ".gif",
                       "0",
                       "",
                       "",
                       {"holiday.jpg", "holiday.jpeg"},
                       {"HOLIDAY.gif", "HOLIDAY.JPEG"}},
        GenerationCase{
            "lowerCaseShortExtension", "LowerCase", ".a", "0", "", "", {"X.JPG"}, {"x.apg"}},
        GenerationCase{"longExtensionCut", "LowerCase", ".jpeg", "0", "", "", {"a.png"}, {"a.jpe"}},
        GenerationCase{"properCase",
                       "Case",
                       ".???",
                       "0",
                       "",
                       "",
                       {"my HOLIDAY pic.JPG"},
                       {"My Holiday Pic.jpg"}},
        GenerationCase{"replaceOnly",
                       "Replace Only",
                       ".???",
                       "0",
                       "o",
                       "0",
                       {"foo.txt", "Bob"},
                       {"f00.txt", "B0b"}},
        GenerationCase{
            "replaceIsCaseSensitive", "Replace Only", ".???", "0", "O", "0", {"foo"}, {"foo"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The random part and the hexadecimal row index make up eight characters together, so a longer
// index leaves fewer letters.
TEST(NewName, RandomNamesUseLettersAToXAndTheRowIndexInHex) {
    double next = 0.0;
    const GenerationOptions options{
        QStringLiteral("Random UPPERcase"), kKeepExtension, {}, {}, {}, [&] {
            return next = std::fmod(next + 0.13, 1.0);
        }};
    // The state S stands for an earlier run; with an empty state a case run keeps its first name,
    // as the next test shows.
    const QString eleventh =
        newName(options, {QStringLiteral("S")}, 11, QStringLiteral("x.png")).name;
    // Seven letters, B for row 11 and the four characters of .PNG make twelve.
    ASSERT_EQ(eleventh.size(), 12);
    EXPECT_EQ(eleventh.mid(7), QStringLiteral("B.PNG"));
    for (const QChar c : eleventh.left(7))
        EXPECT_TRUE(c >= QLatin1Char('A') && c <= QLatin1Char('X')) << eleventh.toStdString();

    // Just below 1, the top of the range, must still give the last letter, X.
    const auto almostOne = [] { return 0.9999999; };
    // One million is f4240 in hexadecimal, which leaves three letters. The kept extension is the
    // last four characters of the source name, so JPEG comes without its dot.
    EXPECT_EQ(randomName(QStringLiteral("Pic.JPEG"), 1'000'000, kKeepExtension, false, almostOne),
              QStringLiteral("xxxf4240jpeg"));
    EXPECT_EQ(randomName(QStringLiteral("a"), 0, QStringLiteral(".doc"), true, almostOne),
              QStringLiteral("XXXXXXX0.DOC"));
}

TEST(NewName, ACaseRunBeforeAnyPatternRunKeepsTheFirstName) {
    const GenerationOptions upper{QStringLiteral("UpperCase"), kKeepExtension, {}, {}, {}, {}};
    EXPECT_EQ(newNames(upper, {}, {QStringLiteral("a.txt"), QStringLiteral("b.txt")}),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("B.TXT")}));
    // The first row keeps its name but leaves the marker S, which is why the second row above is
    // already changed.
    const GeneratedName first = newName(upper, {}, 0, QStringLiteral("a.txt"));
    EXPECT_EQ(first.next.Template, QStringLiteral("S"));
}

TEST_F(GenerationTest, SameKeepsEveryNameAndIgnoresTheReplacePair) {
    show({QStringLiteral("a_1.txt"), QStringLiteral("b_2.txt")});
    controls.R1From = QStringLiteral("_");
    controls.R1To = QStringLiteral("-");
    controls.Text1 = QStringLiteral("Same");
    // Choosing Same empties the pattern field and runs at once: the new names are there without a
    // call to Generate.
    generation.patternChosen();
    EXPECT_EQ(controls.Text1, QString());
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("a_1.txt"), QStringLiteral("b_2.txt")}));
    EXPECT_EQ(generation.state.Template, QStringLiteral("S"));
    // The marker lets a later run in another mode apply the pair again.
    controls.Text1 = QStringLiteral("Replace Only");
    generation.Generate();
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("a-1.txt"), QStringLiteral("b-2.txt")}));
    // Each busy state that was begun must have been ended again.
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(GenerationTest, NumbersFollowTheDisplayOrder) {
    show({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    // The rows stay where they are and only their display order turns, so c.txt is shown first and
    // gets number 1.
    reverseOrder(list);
    controls.Text1 = QStringLiteral("n#");
    controls.Zeros = QStringLiteral("0");
    generation.Generate();
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("n1.txt"), QStringLiteral("n2.txt"),
                                       QStringLiteral("n3.txt")}));
    // cellText takes the row, not the display position: row 2 is c.txt.
    EXPECT_EQ(list.cellText(FileListModel::DesColumn, 2), QStringLiteral("n1.txt"));
}

// The button works on the new name New_Filename_00001.txt, not on a.txt. Unlike the pair in a run
// it ignores case, and a # in the replacement becomes the row's number, here 1 without leading
// zeros.
TEST_F(GenerationTest, ReplaceButtonEditsTheNewNamesInPlace) {
    show({QStringLiteral("a.txt")});
    generation.Generate();
    controls.R1From = QStringLiteral("new_filename");
    controls.R1To = QStringLiteral("Pic#-");
    generation.replaceClicked();
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("Pic1-_00001.txt")}));
}

// A large list is generated on workers: every row gets the name the rule
// gives it one row after the other, in display order, and the state left
// is the last row's, whether the run starts fresh or after another.
TEST_F(GenerationTest, ALargeListGetsTheNamesOfOneRowAfterTheOther) {
    QStringList names;
    for (int i = 0; i < 9000; ++i)
        names << QStringLiteral("file %1_%2.%3")
                     .arg(i % 7)
                     .arg(i)
                     .arg(QLatin1String(i % 2 ? "txt" : "JPG"));
    show(names);
    reverseOrder(list);
    // Read after the reversal, so that the index in this list is the display position that the
    // numbers follow.
    QStringList shown;
    for (std::int32_t p = 0; p <= list.lastIndex(); ++p)
        shown << *list.SourceName(p);
    struct Settings {
        const char* pattern;
        const char* replaceFrom;
        const char* replaceTo;
    };
    // The patterns cover numbering, both kinds of case change, a replace pair and, with the empty
    // pattern, the run that keeps every name.
    for (const Settings& s :
         {Settings{"New_Filename_#", "", ""}, Settings{"UpperCase", "", ""},
          Settings{"Case", "_", " "}, Settings{"<Name>-#", "1", "one"}, Settings{"", "", ""}}) {
        // An empty state and the marker S differ in the first row of a case run, so a run split
        // into parts must hand the right state to each part.
        for (const GenerationState& from :
             {GenerationState{}, GenerationState{QStringLiteral("S")}}) {
            controls.Text1 = QString::fromUtf8(s.pattern);
            controls.R1From = QString::fromUtf8(s.replaceFrom);
            controls.R1To = QString::fromUtf8(s.replaceTo);
            // Built from the same controls that Generate reads, so both sides work with equal
            // settings.
            const GenerationOptions options{controls.Text1,  controls.Text2, controls.Zeros,
                                            controls.R1From, controls.R1To,  nullptr};
            GenerationState expectedState = from;
            QStringList expected;
            for (qsizetype i = 0; i < shown.size(); ++i) {
                GeneratedName one = newName(options, expectedState, std::int32_t(i), shown[i]);
                expected << one.name;
                expectedState = one.next;
            }
            // Set before each run because Generate leaves the last row's state behind. The new
            // names need no reset, since they are derived from the source names.
            generation.state = from;
            generation.Generate();
            EXPECT_EQ(newNames(), expected) << s.pattern << " from " << from.Template.toStdString();
            EXPECT_EQ(generation.state.Template, expectedState.Template) << s.pattern;
        }
    }
}

TEST(KeyFilters, RejectTheCharactersANameMayNotHold) {
    for (const char c : QByteArray("|*\"/:<>?\\")) {
        EXPECT_FALSE(acceptsNameKey(QLatin1Char(c))) << c;
        EXPECT_FALSE(acceptsExtensionKey(QStringLiteral(".jpg"), QLatin1Char(c))) << c;
    }
    // The # must pass, since patterns need it for the number.
    for (const char c : QByteArray("aZ9 ._-#'"))
        EXPECT_TRUE(acceptsNameKey(QLatin1Char(c))) << c;
    EXPECT_TRUE(acceptsExtensionKey(QStringLiteral(".jp"), QLatin1Char('g')));
    EXPECT_FALSE(acceptsExtensionKey(QStringLiteral(".???"), QLatin1Char('g')));
    EXPECT_TRUE(acceptsExtensionKey(QStringLiteral("?"), QLatin1Char('g')));
}

} // namespace
