// What the save dialog lists of a real directory.
#include "export/core/FolderContents.h"

#include "platform/FileAttributes.h"
#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using namespace Qt::StringLiterals;

// The helpers use ASSERT, which returns only from the helper: a failed setup step marks the test
// as failed, but its body goes on.
class FolderContentsTest : public testing::Test {
protected:
    void setAttributes(const char* name, std::uint32_t attributes) {
        ASSERT_TRUE(platform.setAttributes(dir.handle(), name, attributes)) << name;
    }
    // The target is stored as given and resolved from the link's own directory, so a bare name
    // means an entry beside the link.
    void link(const char* target, const char* name) {
        ASSERT_EQ(::symlink(target, (dir.nativePath() + '/' + name).constData()), 0) << name;
    }

    TempDir dir;
    LinuxPlatform platform;
};

// The System attribute counts differently for the two lists: the directory "system" is shown, but
// system.csv is left out. Names are sorted without regard to case, so "alpha" comes before "Beta"
// and "A.csv" before "b.csv". A dangling link and a pipe are still listed as files.
TEST_F(FolderContentsTest, ListsVisibleDirectoriesAndTheMatchingVisibleFilesIgnoringCase) {
    for (const char* name : {"Beta", "alpha", ".dot", "marked", "system", "dir.csv"})
        dir.makeDir(name);
    setAttributes("marked", FileAttribute::Hidden);
    setAttributes("system", FileAttribute::System); // shown: only hidden ones are left out
    link("alpha", "to-dir");
    link("marked", "to-marked"); // a link's attributes are its target's

    for (const char* name :
         {"b.csv", "A.csv", "x.txt", ".dot.csv", "hidden.csv", "system.csv", "locked.csv"})
        dir.touch(name);
    setAttributes("hidden.csv", FileAttribute::Hidden);
    setAttributes("system.csv", FileAttribute::System);
    setAttributes("locked.csv", FileAttribute::ReadOnly);
    link("x.txt", "link.csv");
    link("missing", "dangling.csv");
    // Opening a pipe for reading blocks until a writer comes, so a listing that opened its entries
    // would hang here.
    ASSERT_EQ(::mkfifo((dir.nativePath() + "/pipe.csv").constData(), 0644), 0);

    const auto contents = readFolderContents(platform, dir.path(), u"*.csv"_s);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->subdirectories,
              (QStringList{u"alpha"_s, u"Beta"_s, u"dir.csv"_s, u"system"_s, u"to-dir"_s}));
    EXPECT_EQ(contents->files, (QStringList{u"A.csv"_s, u"b.csv"_s, u"dangling.csv"_s,
                                            u"link.csv"_s, u"locked.csv"_s, u"pipe.csv"_s}));

    const auto everything = readFolderContents(platform, dir.path(), u"*"_s);
    ASSERT_TRUE(everything);
    EXPECT_TRUE(everything->files.contains(u"x.txt"_s));
}

// A directory that cannot be read gives no result at all, which callers can tell from the two
// empty lists of the next test.
TEST_F(FolderContentsTest, NothingWhereTheDirectoryCannotBeRead) {
    EXPECT_FALSE(readFolderContents(platform, dir.path() + u"/missing"_s, u"*"_s));
    dir.touch("file");
    EXPECT_FALSE(readFolderContents(platform, dir.path() + u"/file"_s, u"*"_s));
}

// Its names can be read but none of its entries looked at, so none of them
// can be entered or saved over: both lists stay empty.
TEST_F(FolderContentsTest, ADirectoryThatMayNotBeSearchedShowsNothing) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root searches any directory";
    dir.makeDir("closed");
    dir.makeDir("closed/inner");
    dir.touch("closed/kept.csv");
    const QByteArray closed = dir.nativePath() + "/closed";
    // Mode 0400 lets the names be read but, without the search bit, no entry be examined.
    ASSERT_EQ(::chmod(closed.constData(), 0400), 0);
    const auto contents = readFolderContents(platform, dir.path() + u"/closed"_s, u"*"_s);
    ::chmod(closed.constData(), 0700);
    // The mode is restored before this check, which may leave the test: without the search bit the
    // entries inside could not be deleted.
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->subdirectories, QStringList());
    EXPECT_EQ(contents->files, QStringList());
}
} // namespace
