// Journals that no run of ours wrote: names that lead out of the directory,
// entries that are no file. None may move a file or hold the program up; each
// is set aside with one message.
#include "app/workbench/RenameJournal.h"
#include "support/Deadline.h"
#include "support/SpecialFiles.h"
#include "support/WorkbenchRig.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The listed directory "d" with "inside.txt", beside "elsewhere" with
// "outside.txt", all in the rig's temporary directory.
class ForgedJournal : public ::testing::Test, protected WorkbenchRig {
protected:
    void SetUp() override {
        dir.makeDir("d");
        dir.makeDir("elsewhere");
        dir.touch("d/inside.txt", "inside");
        dir.touch("elsewhere/outside.txt", "outside");
        ASSERT_EQ(::chdir("d"), 0);
        listed = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(listed, 0);
        identity = *identityOf(listed);
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(journalFolder())));
    }
    void TearDown() override { ::close(listed); }

    // A run that moved each pair's file from its first name to its second, so
    // its undo would move it back; each file as it is now, as a run records it.
    void forge(const std::vector<std::pair<QByteArray, QByteArray>>& moves) {
        RenameRecord record;
        record.identity = identity;
        for (const auto& [current, next] : moves) {
            const auto file = fileAt(listed, next);
            const std::uint32_t row = record.add(current, "", next, file.valueOr({}));
            record.steps.push_back({row, NameSlot::Current, NameSlot::New});
        }
        ASSERT_TRUE(writeJournal(record).ok());
    }
    // Every name of the rig's directory, with the contents of the two folders.
    QMap<QByteArray, QByteArray> everything() const {
        QMap<QByteArray, QByteArray> all;
        for (const QByteArray& name : dir.names())
            all[name] = {};
        for (const QByteArray folder : {"d", "elsewhere"}) {
            for (const QByteArray& name : namesIn(dir.nativePath() + '/' + folder))
                all[folder + '/' + name] = dir.read(folder + '/' + name);
        }
        return all;
    }

    int listed = -1;
    DirectoryIdentity identity;
};

class Forgeries;
struct Forgery {
    const char* label;
    std::function<void(Forgeries&)> make;
};

class Forgeries : public ForgedJournal, public ::testing::WithParamInterface<Forgery> {
public:
    void forgeNames(const std::vector<std::pair<QByteArray, QByteArray>>& moves) { forge(moves); }
    QByteArray outside() const { return dir.nativePath() + "/elsewhere/outside.txt"; }
    QByteArray journal() const { return journalPath(identity); }
};

TEST_P(Forgeries, NoneMovesAFileOrHangs) {
    GetParam().make(*this);
    const QMap<QByteArray, QByteArray> before = everything();
    {
        Deadline deadline(10);
        bench.ListRefresh();
        bench.UndoRenaming();
    }
    EXPECT_EQ(everything(), before);
    ASSERT_EQ(ui.messages.size(), 1) << ui.messages.join(u'\n').toStdString();
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("damaged"))) << ui.messages[0].toStdString();
    EXPECT_FALSE(controls.undoEnabled);
    // Set aside: never read again, kept for whoever wants to look.
    EXPECT_EQ(::access(journal().constData(), F_OK), -1);
    EXPECT_EQ(::access((journal() + ".damaged").constData(), F_OK), 0);
    bench.ListRefresh();
    EXPECT_EQ(ui.messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, Forgeries,
    ::testing::Values(
        Forgery{"parentFolder",
                [](Forgeries& t) {
                    t.forgeNames({{"../moved-out.txt", "inside.txt"}});
                }},
        Forgery{"absolutePaths",
                [](Forgeries& t) {
                    t.forgeNames({{"inside.txt", "inside.txt"}, {"pulled.txt", t.outside()}});
                }},
        Forgery{"dot",
                [](Forgeries& t) {
                    t.forgeNames({{".", "inside.txt"}});
                }},
        Forgery{"dotDot",
                [](Forgeries& t) {
                    t.forgeNames({{"inside.txt", ".."}});
                }},
        Forgery{"nul",
                [](Forgeries& t) {
                    t.forgeNames({{QByteArray("back.txt"), QByteArray("inside.txt\0x", 12)}});
                }},
        Forgery{"longName",
                [](Forgeries& t) {
                    t.forgeNames({{QByteArray(300, 'n'), "inside.txt"}});
                }},
        Forgery{"truncated",
                [](Forgeries& t) {
                    t.forgeNames({{"back.txt", "inside.txt"}});
                    QFile file(QFile::decodeName(t.journal()));
                    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                    ASSERT_TRUE(file.resize(file.size() - 3));
                }},
        Forgery{"pipe", [](Forgeries& t) { ASSERT_TRUE(makeFifo(t.journal().constData())); }},
        Forgery{
            "linkToDevZero",
            [](Forgeries& t) { ASSERT_EQ(::symlink("/dev/zero", t.journal().constData()), 0); }}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
