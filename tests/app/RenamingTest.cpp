#include "app/Workbench.h"
#include "filetimes/DateText.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"
#include "support/FakeControls.h"
#include "support/FaultyPlatform.h"
#include "support/ListOrder.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"
#include "support/WorkbenchRig.h"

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
    void listAndRename() {
        bench.ListRefresh();
        bench.StartRenaming();
    }
    std::uint32_t attributesOf(const char* name) {
        return *platform.attributes(here, QString::fromUtf8(name));
    }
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
    ASSERT_TRUE(platform.setAttributes(here, QStringLiteral("f.txt"),
                                       FileAttribute::ReadOnly | FileAttribute::Archive));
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
        AttributeCase{"noneWithDate", false, false, false, false, true, FileAttribute::Normal},
        AttributeCase{"readOnlySystemWithDate", true, false, true, false, true,
                      FileAttribute::ReadOnly | FileAttribute::System}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RenamingTest, HeaderDatesReachTheFiles) {
    files({"f.txt"});
    const CivilDateTime when{2020, 2, 3, 4, 5, 6};
    controls.date1 = generalDateText(dateTimeValue({2019, 1, 1, 0, 0, 0}));
    controls.date2 = generalDateText(dateTimeValue(when));
    listAndRename();
    const FileTimes times = *platform.fileTimes(here, QStringLiteral("New_Filename_1.txt"));
    EXPECT_EQ(times.modified.seconds, stampFromLocal(when)->seconds);
    EXPECT_EQ(times.creation.seconds, stampFromLocal({2019, 1, 1, 0, 0, 0})->seconds);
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
    // Dates and attributes of the link row take the other-error path.
    EXPECT_EQ(ui.messages, (QStringList{kOther, kOther}));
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
        bench.run().clock = [&] { return now += c.perReading; };
        controls.captions.clear();
        ui.eventRuns = 0;
        listAndRename();
        EXPECT_EQ(controls.captions,
                  (QStringList{QStringLiteral("0\nRenamed"), QStringLiteral("20\nRenamed"),
                               QStringLiteral("40\nRenamed"), QStringLiteral("Start Renaming")}));
        EXPECT_EQ(ui.eventRuns, c.eventRuns) << c.perReading.count() << " ms per reading";
    }
}

TEST_F(RenamingTest, EventsDuringTheRunDoNotChangeWhichFileGetsWhichName) {
    for (int i = 0; i < 45; ++i)
        dir.touch("f" + QByteArray::number(i), "f" + QByteArray::number(i));
    bench.ListRefresh();
    QMap<QByteArray, QByteArray> expected; // new name -> content
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        expected[encodeFileName(*list.DesName(p))] = encodeFileName(*list.SourceName(p));
    // While the run lets events through, the user sorts and regenerates.
    struct BusyUser : RecordingUi {
        std::function<void()> act;
        void letEventsRun() override { act(); }
    } user;
    user.act = [&] {
        reverseOrder(list);
        controls.Text1 = QStringLiteral("other#");
        bench.Generate();
    };
    Workbench busyBench(platform, list, controls, user);
    busyBench.RenameFiles();
    EXPECT_EQ(dir.names(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(dir.read(it.key()), it.value());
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

TEST_F(RenamingTest, UndoSkipsANameCreatedAgain) {
    files({"a.txt", "b.txt"});
    listAndRename();
    dir.touch("a.txt", "new a");
    bench.UndoRenaming();
    EXPECT_EQ(dir.read("a.txt"), "new a");
    EXPECT_EQ(dir.names().size(), 3);
    EXPECT_TRUE(dir.exists("b.txt"));
}

TEST_F(RenamingTest, UndoLeavesAloneWhatTheRunDidNotRename) {
    files({"a", "b", "d"});
    bench.ListRefresh();
    // a -> b is refused (b exists), b -> c goes, then d -> b goes.
    const QMap<QString, QString> targets = {{QStringLiteral("a"), QStringLiteral("b")},
                                            {QStringLiteral("b"), QStringLiteral("c")},
                                            {QStringLiteral("d"), QStringLiteral("b")}};
    std::vector<std::int32_t> byName = shownOrder(list);
    std::sort(byName.begin(), byName.end(), [&](std::int32_t x, std::int32_t y) {
        return list.cellText(FileListModel::SourceColumn, x) <
               list.cellText(FileListModel::SourceColumn, y);
    });
    list.setOrder(byName);
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        list.DesChange(p, targets.value(*list.SourceName(p)));
    bench.StartRenaming();
    EXPECT_EQ(dir.read("b"), "d");
    EXPECT_EQ(dir.read("c"), "b");
    bench.UndoRenaming();
    // No file was given another file's name.
    EXPECT_EQ(dir.read("a"), "a");
    EXPECT_EQ(dir.read("d"), "d");
    EXPECT_EQ(dir.read("c"), "b");
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a", "c", "d"}));
}

} // namespace
