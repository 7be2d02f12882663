#include "app/workbench/RenameJournal.h"
#include "app/workbench/Workbench.h"
#include "filetimes/DateText.h"
#include "filetimes/FileDates.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "platform/UniqueFd.h"
#include "support/FakeControls.h"
#include "support/FaultyPlatform.h"
#include "support/ListOrder.h"
#include "support/NoXattrVolume.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"
#include "support/WorkbenchRig.h"

#include <climits>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

const QString kExists =
    QStringLiteral("Cannot rename to '%1' because that filename aready exists...");
const QString kOther = QStringLiteral("Read-Only media or file name conflict Error occured.");

class RenamingTest : public ::testing::Test, protected WorkbenchRig {
protected:
    // Each file holds its own name, so a test can see where contents went.
    void files(std::initializer_list<const char*> names) {
        for (const char* name : names)
            dir.touch(name, name);
    }
    // a.md and b.md, listed, each to take the other's name.
    void listSwapOfAAndB() {
        files({"a.md", "b.md"});
        bench.ListRefresh();
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
            list.DesChange(p, *list.SourceName(p) == QStringLiteral("a.md")
                                  ? QStringLiteral("b.md")
                                  : QStringLiteral("a.md"));
    }
    // Lists the directory; the files named get the new names given, the
    // others keep theirs.
    void listWithNewNames(const QMap<QByteArray, QByteArray>& newNames) {
        bench.ListRefresh();
        for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
            const QByteArray name =
                fileNameFromUtf8(list.cellUtf8(FileListModel::SourceColumn, list.rowAt(p)));
            list.DesChange(p, decodeFileName(newNames.value(name, name)));
        }
    }
    void listAndRename() {
        bench.ListRefresh();
        bench.StartRenaming();
    }
    // f0 to f44, each holding its own name, listed.
    void listNumberedFiles() {
        for (int i = 0; i < 45; ++i)
            dir.touch("f" + QByteArray::number(i), "f" + QByteArray::number(i));
        bench.ListRefresh();
    }
    // What a user may do while the run lets events through.
    void sortAndGenerateAgain() {
        reverseOrder(list);
        controls.Text1 = QStringLiteral("other#");
        bench.Generate();
    }
    QMap<QByteArray, QByteArray> contents() const {
        QMap<QByteArray, QByteArray> byName;
        for (const QByteArray& name : dir.names())
            byName[name] = dir.read(name);
        return byName;
    }
    std::uint32_t attributesOf(const char* name) { return *platform.attributes(here, name); }
};

TEST_F(RenamingTest, RenamesEveryFileAsShownAndUndoRestoresThem) {
    files({"b.txt", "a.JPG", "c"});
    bench.ListRefresh();
    reverseOrder(list); // as a sort would
    bench.Generate();
    QMap<QByteArray, QByteArray> expected; // new name -> content
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        expected[encodeFileName(*list.DesName(p))] = encodeFileName(*list.SourceName(p));
    bench.StartRenaming();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(dir.names(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(dir.read(it.key()), it.value());
    EXPECT_TRUE(controls.undoEnabled);
    EXPECT_TRUE(controls.renameEnabled);
    EXPECT_EQ(controls.typeBox, QStringLiteral(".???"));
    EXPECT_EQ(ui.busyDepth, 0);

    bench.UndoRenaming();
    EXPECT_FALSE(controls.undoEnabled);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.JPG", "b.txt", "c"}));
    EXPECT_EQ(dir.read("a.JPG"), "a.JPG");
}

struct AttributeCase {
    const char* label;
    bool readOnly, hidden, system, normal;
    bool withDate;
    std::uint32_t expected;
};

class RenamingAttributes : public RenamingTest,
                           public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(RenamingAttributes, SetsTheCheckedAttributes) {
    const AttributeCase& c = GetParam();
    files({"f.txt"});
    ASSERT_TRUE(
        platform.setAttributes(here, "f.txt", FileAttribute::ReadOnly | FileAttribute::Archive));
    controls.Text1 = QStringLiteral("Same");
    bench.patternChosen();
    controls.readOnly = c.readOnly;
    controls.hidden = c.hidden;
    controls.system = c.system;
    controls.normal = c.normal;
    if (c.withDate)
        controls.date2 = generalDateText(dateTimeValue({2020, 2, 3, 4, 5, 6}));
    listAndRename();
    EXPECT_EQ(attributesOf("f.txt"), c.expected);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char(';')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RenamingAttributes,
    ::testing::Values(
        AttributeCase{"onlyHidden", false, true, false, false, false, FileAttribute::Hidden},
        AttributeCase{"onlyNormal", false, false, false, true, false, FileAttribute::Normal},
        AttributeCase{"none", false, false, false, false, false,
                      FileAttribute::ReadOnly | FileAttribute::Archive},
        AttributeCase{"noneWithDate", false, false, false, false, true,
                      FileAttribute::ReadOnly | FileAttribute::Archive},
        AttributeCase{"readOnlySystemWithDate", true, false, true, false, true,
                      FileAttribute::ReadOnly | FileAttribute::System}),
    [](const auto& info) { return std::string(info.param.label); });

// A file server mounted through FUSE may keep modes but no user attributes:
// Hidden cannot be stored there, and the read-only file stays read-only.
TEST_F(RenamingTest, AnAttributeTheVolumeCannotStoreIsSaidAndChangesNothing) {
    NoXattrVolume volume;
    if (!volume.skipReason.isEmpty())
        GTEST_SKIP() << volume.skipReason.toStdString();
    const QByteArray path = volume.nativePath() + "/f.txt";
    ASSERT_TRUE(QFile(QFile::decodeName(path)).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(path.constData(), 0444), 0);
    ASSERT_TRUE(platform.changeDirectory(volume.path()));
    controls.hidden = true;
    listAndRename();
    EXPECT_EQ(ui.messages, QStringList{kOther});
    struct stat info {};
    ASSERT_EQ(::stat((volume.nativePath() + "/New_Filename_1.txt").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0444));
}

TEST_F(RenamingTest, HeaderDatesReachTheFiles) {
    files({"f.txt"});
    const CivilDateTime when{2020, 2, 3, 4, 5, 6};
    controls.date1 = generalDateText(dateTimeValue({2019, 1, 1, 0, 0, 0}));
    controls.date2 = generalDateText(dateTimeValue(when));
    listAndRename();
    const FileTimes times = *platform.fileTimes(here, "New_Filename_1.txt");
    EXPECT_EQ(times.modified.seconds, stampFromLocal(when)->seconds);
    EXPECT_EQ(times.creation.seconds, stampFromLocal({2019, 1, 1, 0, 0, 0})->seconds);
}

// A header date the files here would keep as another refuses the whole run
// before anything changes, naming the range they hold.
TEST_F(RenamingTest, AHeaderDateTheVolumeCannotHoldRefusesTheRun) {
    files({"f.txt"});
    dir.setModified("f.txt", 946684800); // 2000-01-01
    const QString date = QStringLiteral("9999-12-31");
    const StorableTimes held = platform.storableTimes(here);
    if (!held.modified || held.modified->holds(dateTextStamp(date)->seconds))
        GTEST_SKIP() << "the temporary directory's volume holds 9999";
    controls.date2 = date;
    listAndRename();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(
        date + QStringLiteral(" cannot be stored as a modified date: "
                              "the files here hold modified dates from ")))
        << ui.messages[0].toStdString();
    EXPECT_EQ(dir.names(), QList<QByteArray>{"f.txt"});
    EXPECT_EQ(platform.fileTimes(here, "f.txt")->modified.seconds, 946684800);
    EXPECT_FALSE(controls.undoEnabled);
}

TEST_F(RenamingTest, ALinkIsRenamedButNothingIsWrittenThroughIt) {
    dir.makeDir("links");
    dir.makeDir("outside");
    dir.touch("outside/secret.txt", "secret");
    dir.setModified("outside/secret.txt", 946684800); // 2000-01-01
    const QByteArray secret = dir.nativePath() + "/outside/secret.txt";
    ::chmod(secret.constData(), 0444);
    ASSERT_EQ(
        ::symlink("../outside/secret.txt", (dir.nativePath() + "/links/link.txt").constData()), 0);
    ASSERT_TRUE(platform.changeDirectory(QStringLiteral("links")));
    controls.normal = true;
    controls.date2 = generalDateText(dateTimeValue({2020, 2, 3, 4, 5, 6}));
    listAndRename();
    // The date goes on the link's own time; its attributes take the
    // other-error path.
    EXPECT_EQ(ui.messages, QStringList{kOther});
    struct stat st {};
    ASSERT_EQ(::lstat((dir.nativePath() + "/links/New_Filename_1.txt").constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    ui.messages.clear();
    controls.normal = false;
    controls.hidden = true;
    controls.date2.clear();
    bench.StartRenaming();
    EXPECT_EQ(ui.messages, QStringList{kOther});

    ASSERT_EQ(::stat(secret.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0444));
    EXPECT_EQ(st.st_mtime, 946684800);
    EXPECT_EQ(::getxattr(secret.constData(), "user.DOSATTRIB", nullptr, 0), -1);
    EXPECT_EQ(dir.read("outside/secret.txt"), "secret");
}

// Shown with its newline as a picture, the file still goes by its own bytes.
TEST_F(RenamingTest, ANameWithANewlineIsRenamedAndGivenBackExactly) {
    files({"line\nbreak.txt"});
    listAndRename();
    EXPECT_EQ(dir.names(), QList<QByteArray>{"New_Filename_1.txt"});
    EXPECT_EQ(dir.read("New_Filename_1.txt"), "line\nbreak.txt");
    bench.UndoRenaming();
    EXPECT_EQ(dir.names(), QList<QByteArray>{"line\nbreak.txt"});
}

// Names that are no UTF-8, or that a text conversion would change, reach the
// system byte for byte, on the way there and back; the bystander, whose name
// a lossy conversion would give, stays as it is.
struct BytesCase {
    const char* label;
    QByteArray current;
    QByteArray next;
    QByteArray bystander;
};

void PrintTo(const BytesCase& c, std::ostream* out) {
    *out << c.label;
}

class RenamingBytes : public RenamingTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(RenamingBytes, EveryNameTravelsAsItsExactBytes) {
    const BytesCase& c = GetParam();
    dir.touch(c.current, c.current);
    dir.touch(c.bystander, c.bystander);
    listWithNewNames({{c.current, c.next}});
    bench.StartRenaming();
    EXPECT_EQ(contents(),
              (QMap<QByteArray, QByteArray>{{c.next, c.current}, {c.bystander, c.bystander}}));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char(';')).toStdString();
    bench.UndoRenaming();
    EXPECT_EQ(contents(),
              (QMap<QByteArray, QByteArray>{{c.current, c.current}, {c.bystander, c.bystander}}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, RenamingBytes,
    ::testing::Values(BytesCase{"latin1Current", "caf\xe9.txt", "cafe.txt", "caf\xc3\xa9.txt"},
                      BytesCase{"invalidNext", "plain.txt", "bad\xff\xfe.txt", "bad.txt"},
                      BytesCase{"invalidBoth", "\xff", "\xfe", "\xef\xbf\xbd"},
                      BytesCase{"escapeBlock", "\xef\x9e\x80z", "y", "z"},
                      BytesCase{"byteOrderMark", "\xef\xbb\xbf\x62.txt", "c.txt", "b.txt"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RenamingTest, CaseOnlyAndUnchangedNames) {
    files({"a.txt", "KEEP.TXT"});
    bench.generation().state.Template = QStringLiteral("S");
    controls.Text1 = QStringLiteral("UpperCase");
    controls.hidden = true;
    listAndRename();
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"A.TXT", "KEEP.TXT"}));
    EXPECT_EQ(attributesOf("KEEP.TXT"), FileAttribute::Hidden); // applied though not renamed
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(RenamingTest, ClashingNamesNeverLoseAFile) {
    files({"a.txt", "b.txt", "c.txt"});
    bench.ListRefresh();
    // Two rows with one new name, and a new name that is another row's name.
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
        const QString source = *list.SourceName(p);
        list.DesChange(p, source == QStringLiteral("c.txt") ? QStringLiteral("a.txt")
                                                            : QStringLiteral("same.txt"));
    }
    bench.StartRenaming();
    EXPECT_TRUE(ui.messages.isEmpty());
    const QList<QByteArray> names = dir.names();
    ASSERT_EQ(names.size(), 3);
    QList<QByteArray> contents;
    for (const QByteArray& name : names)
        contents << dir.read(name);
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (QList<QByteArray>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_TRUE(names.contains("same.txt"));
}

TEST_F(RenamingTest, FailuresShowTheirMessagesAndTheRunGoesOn) {
    files({"exists.txt", "other.txt", "gone.txt", "slash.txt", ".taken", "fine.txt"});
    bench.ListRefresh();
    const QMap<QString, QString> targets = {
        {QStringLiteral("exists.txt"), QStringLiteral(".taken")}, // a hidden file holds it
        {QStringLiteral("other.txt"), QStringLiteral("o2")},
        {QStringLiteral("gone.txt"), QStringLiteral("g2")},
        {QStringLiteral("slash.txt"), QStringLiteral("../escaped")},
        {QStringLiteral(".taken"), QStringLiteral(".taken")},
        {QStringLiteral("fine.txt"), QStringLiteral("fine2")}};
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        list.DesChange(p, targets.value(*list.SourceName(p)));
    platform.failOn(FaultyPlatform::Op::Rename, QStringLiteral("other.txt"),
                    PlatformError::other(EACCES));
    platform.failOn(FaultyPlatform::Op::Rename, QStringLiteral("gone.txt"),
                    PlatformError::fromErrno(ENOENT));
    bench.StartRenaming();
    QStringList expected = {kExists.arg(QStringLiteral(".taken")), kOther, kOther};
    QStringList messages = ui.messages;
    std::sort(messages.begin(), messages.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{".taken", "exists.txt", "fine2", "gone.txt",
                                              "other.txt", "slash.txt"}));
    EXPECT_EQ(dir.read(".taken"), ".taken");
}

// The caption changes every 20 files; events run at most once a frame, and
// once more at the end when the last caption was held back.
TEST_F(RenamingTest, ProgressEveryTwentyFilesDrawnOnceAFrame) {
    using namespace std::chrono_literals;
    for (int i = 0; i < 45; ++i)
        dir.touch("f" + QByteArray::number(i));
    const struct {
        std::chrono::milliseconds perReading;
        int eventRuns;
    } cases[] = {{0ms, 2}, {16ms, 3}};
    for (const auto& c : cases) {
        std::chrono::steady_clock::time_point now{};
        clock = [&] { return now += c.perReading; };
        controls.captions.clear();
        ui.eventRuns = 0;
        listAndRename();
        EXPECT_EQ(controls.captions,
                  (QStringList{QStringLiteral("0\nRenamed"), QStringLiteral("20\nRenamed"),
                               QStringLiteral("40\nRenamed"), QStringLiteral("Start Renaming")}));
        EXPECT_EQ(ui.eventRuns, c.eventRuns) << c.perReading.count() << " ms per reading";
    }
}

// Runs of thousands look their files and new names up on worker threads: a
// chain through every file still moves each one, and undo takes it back.
TEST_F(RenamingTest, AChainThroughThousandsOfFilesMovesEachAndUndoes) {
    constexpr int kFiles = 3000;
    const auto name = [](int i) { return "f" + QByteArray::number(i).rightJustified(4, '0'); };
    for (int i = 0; i < kFiles; ++i)
        dir.touch(name(i), name(i));
    const QMap<QByteArray, QByteArray> before = contents();
    bench.ListRefresh();
    ASSERT_EQ(bench.LastIndex(), kFiles - 1);
    QMap<QByteArray, QByteArray> expected; // new name -> content
    for (std::int32_t p = 0; p < kFiles; ++p) {
        const QByteArray current = encodeFileName(*list.SourceName(p));
        const int number = current.mid(1).toInt();
        const QByteArray next = number + 1 < kFiles ? name(number + 1) : QByteArray("caf\xc3\xa9");
        list.DesChange(p, decodeFileName(next));
        expected[next] = current;
    }
    bench.RenameFiles();
    EXPECT_EQ(contents(), expected);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char(';')).toStdString();
    bench.RestoreNames();
    EXPECT_EQ(contents(), before);
}

TEST_F(RenamingTest, EventsDuringTheRunDoNotChangeWhichFileGetsWhichName) {
    listNumberedFiles();
    QMap<QByteArray, QByteArray> expected; // new name -> content
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        expected[encodeFileName(*list.DesName(p))] = encodeFileName(*list.SourceName(p));
    struct BusyUser : RecordingUi {
        std::function<void()> act;
        void letEventsRun() override { act(); }
    } user;
    user.act = [&] { sortAndGenerateAgain(); };
    Workbench busyBench(platform, list, controls, user);
    busyBench.RenameFiles();
    EXPECT_EQ(contents(), expected);
}

// A message before the first rename lets events run as a dialog does: the
// names the run reads in the list must not change under it.
TEST_F(RenamingTest, AMessageBeforeTheFirstRenameDoesNotChangeWhichFileGetsWhichName) {
    listNumberedFiles();
    // f7 cannot be read, and f3 is left out for the token its new name holds.
    QMap<QByteArray, QByteArray> expected; // name -> content afterwards
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p) {
        const QByteArray current = encodeFileName(*list.SourceName(p));
        if (current == "f3")
            list.DesChange(p, QStringLiteral("f3<Bogus>"));
        const bool stays = current == "f3" || current == "f7";
        expected[stays ? current : encodeFileName(*list.DesName(p))] = current;
    }
    platform.failOn(FaultyPlatform::Op::FileIdentity, QStringLiteral("f7"),
                    PlatformError::other(EIO));
    struct BusyUser : RecordingUi {
        std::function<void()> act;
        void showMessage(const QString& text) override {
            RecordingUi::showMessage(text);
            act();
        }
    } user;
    user.act = [&] { sortAndGenerateAgain(); };
    Workbench busyBench(platform, list, controls, user);
    busyBench.RenameFiles();
    ASSERT_EQ(user.messages.size(), 2) << user.messages.join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(user.messages[0].startsWith(QLatin1String("Files that could not be read")));
    EXPECT_EQ(user.messages[1], QStringLiteral("1 file left out: unknown token <Bogus>."));
    EXPECT_EQ(contents(), expected);
}

TEST_F(RenamingTest, UndoAfterTheFilterNoLongerListsTheFiles) {
    files({"a.txt", "b.txt"});
    bench.setTypeFilter(QStringLiteral("*.TXT"));
    controls.Text2 = QStringLiteral(".bak");
    listAndRename();
    EXPECT_EQ(bench.LastIndex(), -1);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"New_Filename_1.bak", "New_Filename_2.bak"}));
    bench.UndoRenaming();
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.txt", "b.txt"}));
    EXPECT_EQ(bench.LastIndex(), 1);
}

// The undo of a window's run reads it back from the journal folder, where a
// later run in the directory from another window takes its place.
TEST_F(RenamingTest, UndoAfterALaterRunFromAnotherWindowSaysSoAndMovesNothing) {
    files({"a.txt", "b.txt"});
    listAndRename();
    FileListModel otherList;
    FakeControls otherControls;
    otherControls.Text1 = QStringLiteral("Other_#");
    RecordingUi otherUi;
    Workbench other(platform, otherList, otherControls, otherUi);
    other.ListRefresh();
    other.StartRenaming();
    const QList<QByteArray> renamedOn = {"Other_1.txt", "Other_2.txt"};
    ASSERT_EQ(dir.names(), renamedOn);
    bench.UndoRenaming();
    EXPECT_EQ(dir.names(), renamedOn);
    EXPECT_EQ(ui.messages, QStringList(QStringLiteral(
                               "A later renaming run in this directory took the place of this "
                               "window's last run in the journal, so nothing was undone.")));
    // Its own run is still the other window's to undo.
    other.UndoRenaming();
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"New_Filename_1.txt", "New_Filename_2.txt"}));
}

TEST_F(RenamingTest, UndoSkipsANameCreatedAgain) {
    files({"a.txt", "b.txt"});
    listAndRename();
    dir.touch("a.txt", "new a");
    bench.UndoRenaming();
    EXPECT_EQ(dir.read("a.txt"), "new a");
    EXPECT_EQ(dir.names().size(), 3);
    EXPECT_TRUE(dir.exists("b.txt"));
}

// Each file holds its own name; rows are shown in the case's order. Where a
// row's new name is another row's current name, the run orders the renames
// (a cycle goes through a temporary name), and undo gives every name back.
struct OrderCase {
    const char* label;
    std::vector<std::pair<const char*, const char*>> rows; // current -> new, display order
    std::vector<const char*> unlisted;                     // files the listing leaves out
    QMap<QByteArray, QByteArray> expected;                 // name -> content afterwards
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.label;
}

class RenamingOrders : public RenamingTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RenamingOrders, EveryFileGetsItsNameAndUndoGivesThemBack) {
    const OrderCase& c = GetParam();
    for (const auto& [current, next] : c.rows)
        files({current});
    for (const char* name : c.unlisted)
        files({name});
    bench.setTypeFilter(QStringLiteral("*.md"));
    bench.ListRefresh();
    ASSERT_EQ(bench.LastIndex() + 1, std::int32_t(c.rows.size()));
    // Show the rows in the case's order.
    std::vector<std::int32_t> order;
    for (const auto& [current, next] : c.rows) {
        for (std::int32_t row = 0; row <= bench.LastIndex(); ++row) {
            if (list.cellText(FileListModel::SourceColumn, row) == QString::fromUtf8(current))
                order.push_back(row);
        }
    }
    ASSERT_TRUE(list.setOrder(order));
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        list.DesChange(p, QString::fromUtf8(c.rows[std::size_t(p)].second));
    const QMap<QByteArray, QByteArray> before = contents();
    bench.StartRenaming();
    EXPECT_EQ(contents(), c.expected);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char(';')).toStdString();
    bench.UndoRenaming();
    EXPECT_EQ(contents(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RenamingOrders,
    ::testing::Values(
        OrderCase{
            "swap", {{"a.md", "b.md"}, {"b.md", "a.md"}}, {}, {{"a.md", "b.md"}, {"b.md", "a.md"}}},
        OrderCase{"threeCycle",
                  {{"a.md", "b.md"}, {"b.md", "c.md"}, {"c.md", "a.md"}},
                  {},
                  {{"a.md", "c.md"}, {"b.md", "a.md"}, {"c.md", "b.md"}}},
        OrderCase{"shiftOfFour",
                  {{"a.md", "d.md"}, {"b.md", "a.md"}, {"c.md", "b.md"}, {"d.md", "c.md"}},
                  {},
                  {{"a.md", "b.md"}, {"b.md", "c.md"}, {"c.md", "d.md"}, {"d.md", "a.md"}}},
        OrderCase{"chain",
                  {{"a.md", "b.md"}, {"b.md", "c.md"}},
                  {},
                  {{"b.md", "a.md"}, {"c.md", "b.md"}}},
        // c.txt is not listed: the chain stops at it, silently, and nothing moves.
        OrderCase{"chainIntoAnUnlistedFile",
                  {{"a.md", "b.md"}, {"b.md", "c.txt"}},
                  {"c.txt"},
                  {{"a.md", "a.md"}, {"b.md", "b.md"}, {"c.txt", "c.txt"}}},
        // The first row in display order gets the name; the other keeps its own.
        OrderCase{"twoRowsOneNewName",
                  {{"a.md", "b.md"}, {"b.md", "c.md"}, {"d.md", "b.md"}},
                  {},
                  {{"b.md", "a.md"}, {"c.md", "b.md"}, {"d.md", "d.md"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// A swap whose second file may not move: the first, parked under its
// temporary name, goes back to its own, and nothing is lost or left over.
TEST_F(RenamingTest, ACycleThatCannotCloseLeavesEveryFileItsName) {
    listSwapOfAAndB();
    platform.failOn(FaultyPlatform::Op::Rename, QStringLiteral("b.md"),
                    PlatformError::other(EACCES));
    bench.StartRenaming();
    EXPECT_EQ(ui.messages, QStringList{kOther});
    EXPECT_EQ(contents(), (QMap<QByteArray, QByteArray>{{"a.md", "a.md"}, {"b.md", "b.md"}}));
}

// The same for the undo of a swap: the file parked on the way back, whose
// former name is still held, takes the name the run gave it again.
TEST_F(RenamingTest, AnUndoThatCannotCloseItsCycleLeavesTheRunsNames) {
    listSwapOfAAndB();
    bench.StartRenaming();
    const QMap<QByteArray, QByteArray> swapped = contents();
    ASSERT_EQ(swapped, (QMap<QByteArray, QByteArray>{{"a.md", "b.md"}, {"b.md", "a.md"}}));
    platform.failOn(FaultyPlatform::Op::Rename, QStringLiteral("a.md"),
                    PlatformError::other(EACCES));
    bench.UndoRenaming();
    EXPECT_EQ(contents(), swapped);
}

// Undo moves only the files the run moved: another file put under a name
// the run gave keeps it, and the run's file whose former name it holds too.
TEST_F(RenamingTest, UndoLeavesAFileThatTookARunsNameMeanwhile) {
    listSwapOfAAndB();
    bench.StartRenaming();
    dir.touch("saved-over", "new a");
    ASSERT_EQ(::rename((dir.nativePath() + "/saved-over").constData(),
                       (dir.nativePath() + "/a.md").constData()),
              0);
    bench.UndoRenaming();
    EXPECT_EQ(contents(), (QMap<QByteArray, QByteArray>{{"a.md", "new a"}, {"b.md", "a.md"}}));
}

// The temporary name the run makes from the given random bits.
QByteArray temporaryFrom(std::uint64_t bits) {
    return ".vellicor-" + QByteArray::number(bits, 16).rightJustified(16, '0');
}

// Another user of a shared folder who made the names the run is about to
// park under holds up no cycle: the run tries fresh random names.
TEST_F(RenamingTest, AParkWhoseNameIsTakenTriesAnother) {
    std::uint64_t drawn = 0;
    randomBits = [&] { return ++drawn; };
    QMap<QByteArray, QByteArray> expected{{"a.md", "b.md"}, {"b.md", "a.md"}};
    for (std::uint64_t bits = 1; bits <= 5; ++bits) {
        dir.touch(temporaryFrom(bits), "someone else's");
        expected[temporaryFrom(bits)] = "someone else's";
    }
    files({"a.md", "b.md"});
    listWithNewNames({{"a.md", "b.md"}, {"b.md", "a.md"}});
    bench.StartRenaming();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
    EXPECT_EQ(contents(), expected);
}

// One who holds every name the run could draw leaves the cycles as they
// were, said once for the whole run.
TEST_F(RenamingTest, ParksThatCannotBeMadeAreSaidOnceForTheRun) {
    randomBits = [] { return std::uint64_t(7); };
    dir.touch(temporaryFrom(7), "someone else's");
    files({"a.md", "b.md", "c.md", "d.md", "e.md", "f.md"});
    const QMap<QByteArray, QByteArray> before = contents();
    listWithNewNames({{"a.md", "b.md"},
                      {"b.md", "a.md"},
                      {"c.md", "d.md"},
                      {"d.md", "c.md"},
                      {"e.md", "f.md"},
                      {"f.md", "e.md"}});
    bench.StartRenaming();
    ASSERT_EQ(ui.messages.size(), 1) << ui.messages.join(u'\n').toStdString();
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("temporary name")));
    EXPECT_EQ(contents(), before);
}

// Where no journal can be written the run says so and still renames.
TEST_F(RenamingTest, ARunWithoutItsJournalSaysSoAndGoesOn) {
    files({"a.md"});
    dir.touch("state-is-a-file");
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    ::setenv("XDG_STATE_HOME", (dir.nativePath() + "/state-is-a-file/state").constData(), 1);
    listAndRename();
    ::setenv("XDG_STATE_HOME", savedState.constData(), 1);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(
        ui.messages[0].startsWith(QStringLiteral("The renaming run could not write its journal")));
    EXPECT_TRUE(dir.exists("New_Filename_1.md"));
}

// A folder deeper than the longest path the system takes in one call is
// still opened as the listed directory, so its run keeps a journal as any
// other does (and stays to be undone after a crash).
TEST_F(RenamingTest, ARunInAFolderDeeperThanPathMaxKeepsItsJournal) {
    const QByteArray step(200, 'd');
    // Climbs back and removes the folders, which a path could not reach.
    struct Deep {
        const QByteArray& step;
        int depth = 0;
        ~Deep() {
            for (const char* name : {"a.md", "New_Filename_1.md"})
                (void)::unlink(name);
            for (; depth > 0; --depth)
                (void)(::chdir("..") == 0 && ::rmdir(step.constData()) == 0);
        }
    } deep{step};
    for (; deep.depth * (step.size() + 1) <= PATH_MAX; ++deep.depth) {
        ASSERT_EQ(::mkdir(step.constData(), 0700), 0);
        ASSERT_EQ(::chdir(step.constData()), 0);
    }
    ASSERT_GE(::close(::open("a.md", O_WRONLY | O_CREAT | O_CLOEXEC, 0600)), 0);
    const UniqueFd here(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const DirectoryIdentity identity = *identityOf(here.get());
    ASSERT_GT(platform.currentDirectory().size(), PATH_MAX);

    listAndRename();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
    EXPECT_EQ(::access("New_Filename_1.md", F_OK), 0);
    EXPECT_EQ(readFinishedRun(identity).state, StoredJournal::State::Found);
    bench.UndoRenaming();
    EXPECT_EQ(::access("a.md", F_OK), 0);
}

// Renumbering a folder already numbered, in another order: every file takes
// a name another file had, and each gets the number the list showed.
TEST_F(RenamingTest, RenumberingANumberedFolderRenamesEveryFile) {
    for (int i = 1; i <= 45; ++i) {
        const QByteArray name = "New_Filename_" + QByteArray::number(i).rightJustified(2, '0');
        dir.touch(name + ".txt", name);
    }
    bench.ListRefresh();
    std::vector<std::int32_t> order(list.order().begin(), list.order().end());
    std::reverse(order.begin(), order.end()); // as a sort on another column would
    std::rotate(order.begin(), order.begin() + 7, order.end());
    list.setOrder(order);
    bench.Generate();
    QMap<QByteArray, QByteArray> expected;
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        expected[encodeFileName(*list.DesName(p))] = dir.read(encodeFileName(*list.SourceName(p)));
    bench.StartRenaming();
    EXPECT_EQ(contents(), expected);
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
