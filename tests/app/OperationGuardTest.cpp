// What the user does while an operation lets window events run: nothing of
// it may start inside the operation or turn it onto other files.
#include "app/workbench/Workbench.h"
#include "platform/FileName.h"
#include "support/WorkbenchRig.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Numbers below 100 fit the two-digit names, so name order is number order. The deleteOne case
// needs f59.txt to exist.
constexpr int kFiles = 60;

class OperationGuardTest : public ::testing::Test, protected WorkbenchRig {
protected:
    OperationGuardTest() {
        // Events run at every progress step: each reading of the clock is a frame later.
        clock = [this] { return now += 20ms; };
    }
    // f00.txt .. f59.txt here and, with other contents, in the unlisted "B".
    void twoDirectories() {
        // Each file holds its own first name, with "B " before it in the subdirectory, so after a
        // rename the content still tells which file it was and where it came from.
        dir.makeDir("B");
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray name = "f" + QByteArray::number(i).rightJustified(2, '0') + ".txt";
            dir.touch(name, name);
            dir.touch("B/" + name, "B " + name);
        }
    }
    // Moves on only when the clock is read, so the progress steps do not depend on how fast the
    // machine is.
    std::chrono::steady_clock::time_point now{};
};

// The label becomes the end of the test's name, so it must be unique and made of letters and
// digits. The action gets the whole rig, to reach the window's controls as well as the workbench.
struct Intervention {
    const char* label;
    std::function<void(WorkbenchRig&)> act;
};

class DuringARun : public OperationGuardTest, public ::testing::WithParamInterface<Intervention> {};

// The outcome is worked out before the run and compared with the disk afterwards, so whatever an
// intervention started or redirected shows up as a wrong name or content.
TEST_P(DuringARun, NothingStartsAndTheRunFinishesWithTheNamesItShowed) {
    twoDirectories();
    bench.ListRefresh();
    QMap<QByteArray, QByteArray> expected; // new name -> content
    for (std::int32_t p = 0; p <= bench.LastIndex(); ++p)
        expected[encodeFileName(*list.DesName(p))] = encodeFileName(*list.SourceName(p));
    // The folder is in the directory's names as well, so it needs an entry here; its empty content
    // is skipped below.
    expected["B"] = {};
    // Taken before the run, while both directories still hold the same names; afterwards the names
    // outside "B" are the new ones.
    const QList<QByteArray> inB = [&] {
        QList<QByteArray> names;
        for (const QByteArray& name : dir.names())
            if (name != "B")
                names << name;
        return names;
    }();
    ui.duringEvents = [&](int eventRun) {
        // Acts at a single event run, when the operation is already under way.
        if (eventRun == 2)
            GetParam().act(*this);
    };

    bench.StartRenaming();
    // The undo below is to run undisturbed, without a second intervention.
    ui.duringEvents = nullptr;
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
    EXPECT_EQ(dir.names(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.key() != "B") {
            EXPECT_EQ(dir.read(it.key()), it.value());
        }
    }
    for (const QByteArray& name : inB)
        EXPECT_EQ(dir.read("B/" + name), "B " + name);
    // Only the run told the window; what it refused did not.
    EXPECT_EQ(controls.operationRunning, (QList<bool>{true, false}));

    // The changeDirectory case moved the platform to "B" during the run, yet the undo has to
    // restore the files of the directory the run worked in.
    bench.UndoRenaming();
    EXPECT_EQ(dir.names().size(), kFiles + 1);
    EXPECT_EQ(dir.read("f00.txt"), "f00.txt");
    EXPECT_EQ(dir.read("B/f00.txt"), "B f00.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Interventions, DuringARun,
    ::testing::Values(Intervention{"changeDirectory",
                                   [](WorkbenchRig& rig) {
                                       // The move itself has to succeed, otherwise the refresh
                                       // after it would not be aimed at other files.
                                       ASSERT_TRUE(
                                           rig.platform.changeDirectory(QStringLiteral("B")));
                                       rig.bench.ListRefresh();
                                   }},
                      Intervention{"undo", [](WorkbenchRig& rig) { rig.bench.UndoRenaming(); }},
                      Intervention{"secondRun",
                                   [](WorkbenchRig& rig) { rig.bench.StartRenaming(); }},
                      Intervention{"contentSearch",
                                   [](WorkbenchRig& rig) {
                                       // Every file's content has an "f" in it, so a search that
                                       // did start would find matches.
                                       rig.ui.answers = QStringList{QStringLiteral("f")};
                                       rig.bench.Search(Workbench::SearchScope::FileContents);
                                   }},
                      Intervention{"batchDelete",
                                   [](WorkbenchRig& rig) {
                                       rig.controls.Text3 = QStringLiteral("Delete Sourcefiles$");
                                       rig.bench.Execute();
                                   }},
                      Intervention{"deleteOne",
                                   [](WorkbenchRig& rig) {
                                       rig.bench.DeleteListedFile(rig.bench.directory(),
                                                                  QStringLiteral("f59.txt"));
                                   }},
                      Intervention{"generate",
                                   [](WorkbenchRig& rig) {
                                       // New names made from this text in the middle of the run
                                       // would differ from those noted before it.
                                       rig.controls.Text1 = QStringLiteral("other#");
                                       rig.bench.Generate();
                                   }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(OperationGuardTest, AContentSearchStaysInItsDirectory) {
    twoDirectories();
    for (const char* name : {"f01.txt", "f03.txt"})
        dir.touch(name, "needle");
    // Only "B" has the text in f02.txt, and its f01.txt and f03.txt lack it, so a search that
    // followed the change of directory would list other rows.
    dir.touch("B/f02.txt", "needle");
    bench.ListRefresh();
    ui.duringEvents = [&](int eventRun) {
        if (eventRun != 2)
            return;
        ASSERT_TRUE(platform.changeDirectory(QStringLiteral("B")));
        bench.ListRefresh();
        bench.StartRenaming();
    };
    ui.answers = QStringList{QStringLiteral("needle")};
    bench.Search(Workbench::SearchScope::FileContents);
    // Stops the test on a wrong count, as the names of both rows are dereferenced next.
    ASSERT_EQ(bench.LastIndex(), 1);
    EXPECT_EQ(*list.SourceName(0), QStringLiteral("f01.txt"));
    EXPECT_EQ(*list.SourceName(1), QStringLiteral("f03.txt"));
    // f00.txt under its old name in both places shows that the run asked for during the search
    // renamed neither.
    EXPECT_TRUE(dir.exists("f00.txt") && dir.exists("B/f00.txt"));
    EXPECT_EQ(controls.operationRunning, (QList<bool>{true, false}));
}

} // namespace
