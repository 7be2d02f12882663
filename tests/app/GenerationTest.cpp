#include "app/NameRules.h"
#include "app/Workbench.h"
#include "platform/LinuxPlatform.h"
#include "support/FakeControls.h"
#include "support/RecordingUi.h"
#include "support/WorkbenchRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class GenerationTest : public ::testing::Test, protected WorkbenchRig {
protected:
    // Lists the names as the listing would, without touching the disk.
    void show(const QStringList& names) {
        RowTexts rows;
        for (const QString& name : names)
            rows.append(QStringLiteral("c|m|") + escapeRowField(name) + QStringLiteral("||0"));
        list.AddArray(rows);
    }
    QStringList newNames() const {
        QStringList names;
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
            names << *list.DesName(p);
        return names;
    }
};

struct GenerationCase {
    const char* label;
    const char* pattern;
    const char* extension;
    const char* zeros;
    const char* replaceFrom;
    const char* replaceTo;
    std::vector<const char*> names;
    std::vector<const char*> expected;
};

class GenerationModes : public GenerationTest,
                        public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(GenerationModes, DerivesTheNewNames) {
    const GenerationCase& c = GetParam();
    QStringList names;
    for (const char* name : c.names)
        names << QString::fromUtf8(name);
    show(names);
    bench.Template = QStringLiteral("New_Filename_#"); // as after the first listing
    controls.Text1 = QString::fromUtf8(c.pattern);
    controls.Text2 = QString::fromUtf8(c.extension);
    controls.Zeros = QString::fromUtf8(c.zeros);
    controls.R1From = QString::fromUtf8(c.replaceFrom);
    controls.R1To = QString::fromUtf8(c.replaceTo);
    bench.Generate();
    QStringList expected;
    for (const char* name : c.expected)
        expected << QString::fromUtf8(name);
    EXPECT_EQ(newNames(), expected);
    EXPECT_EQ(ui.busyDepth, 0);
}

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

TEST_F(GenerationTest, RandomNamesUseLettersAToXAndTheRowIndexInHex) {
    show(QStringList(12, QStringLiteral("x.png")));
    bench.Template = QStringLiteral("S");
    controls.Text1 = QStringLiteral("Random UPPERcase");
    double next = 0.0;
    bench.random = [&] { return next = std::fmod(next + 0.13, 1.0); };
    bench.Generate();
    const QString eleventh = *list.DesName(11);
    ASSERT_EQ(eleventh.size(), 12);
    EXPECT_EQ(eleventh.mid(7), QStringLiteral("B.PNG"));
    for (const QChar c : eleventh.left(7))
        EXPECT_TRUE(c >= QLatin1Char('A') && c <= QLatin1Char('X')) << eleventh.toStdString();

    bench.random = [] { return 0.9999999; };
    EXPECT_EQ(
        randomName(QStringLiteral("Pic.JPEG"), 1'000'000, kKeepExtension, false, bench.random),
        QStringLiteral("xxxf4240jpeg"));
    EXPECT_EQ(randomName(QStringLiteral("a"), 0, QStringLiteral(".doc"), true, bench.random),
              QStringLiteral("XXXXXXX0.DOC"));
}

TEST_F(GenerationTest, SameKeepsEveryNameAndIgnoresTheReplacePair) {
    show({QStringLiteral("a_1.txt"), QStringLiteral("b_2.txt")});
    controls.R1From = QStringLiteral("_");
    controls.R1To = QStringLiteral("-");
    controls.Text1 = QStringLiteral("Same");
    bench.patternChosen();
    EXPECT_EQ(controls.Text1, QString());
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("a_1.txt"), QStringLiteral("b_2.txt")}));
    EXPECT_EQ(bench.Template, QStringLiteral("S"));
    // The marker lets a later run in another mode apply the pair again.
    controls.Text1 = QStringLiteral("Replace Only");
    bench.Generate();
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("a-1.txt"), QStringLiteral("b-2.txt")}));
}

TEST_F(GenerationTest, ACaseRunBeforeAnyPatternRunKeepsTheFirstName) {
    show({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    controls.Text1 = QStringLiteral("UpperCase");
    bench.Generate();
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("B.TXT")}));
}

TEST_F(GenerationTest, ReplaceButtonEditsTheNewNamesInPlace) {
    show({QStringLiteral("a.txt")});
    bench.Generate();
    controls.R1From = QStringLiteral("new_filename");
    controls.R1To = QStringLiteral("Pic#-");
    bench.replaceClicked();
    EXPECT_EQ(newNames(), (QStringList{QStringLiteral("Pic1-_00001.txt")}));
}

TEST(KeyFilters, RejectTheCharactersANameMayNotHold) {
    for (const char c : QByteArray("|*\"/:<>?\\")) {
        EXPECT_FALSE(acceptsNameKey(QLatin1Char(c))) << c;
        EXPECT_FALSE(acceptsExtensionKey(QStringLiteral(".jpg"), QLatin1Char(c))) << c;
    }
    for (const char c : QByteArray("aZ9 ._-#'"))
        EXPECT_TRUE(acceptsNameKey(QLatin1Char(c))) << c;
    EXPECT_TRUE(acceptsExtensionKey(QStringLiteral(".jp"), QLatin1Char('g')));
    EXPECT_FALSE(acceptsExtensionKey(QStringLiteral(".???"), QLatin1Char('g')));
    EXPECT_TRUE(acceptsExtensionKey(QStringLiteral("?"), QLatin1Char('g')));
}

} // namespace
