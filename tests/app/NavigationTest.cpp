/*
 * Checks how a path is matched to the volume it lies in, and how the last directory used on each
 * volume is remembered. The volume functions get a fixed list of roots, while Navigation works on
 * real directories in a temporary one, with "vol" inside it reported as a second volume. The steps
 * of a navigation test build on each other, since every directory entered changes what a later
 * return to its volume gives.
 */
#include "app/workbench/Navigation.h"

#include "support/FaultyPlatform.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The roots nest, and two differ only by a final "2", so comparing bare prefixes would pick
// wrongly. The order counts too: the indexes expected from driveChoice are places in this list.
const QStringList kRoots = {QStringLiteral("/"), QStringLiteral("/home"),
                            QStringLiteral("/media/usb"), QStringLiteral("/media/usb2")};

TEST(VolumeOf, TheLongestRootThePathLiesIn) {
    const std::pair<const char*, const char*> cases[] = {
        {"/media/usb2/photos", "/media/usb2"},
        {"/media/usb", "/media/usb"},
        {"/media/usb/a/b", "/media/usb"},
        {"/media/usbx", "/"}, // a longer name is no path inside
        {"/home/user", "/home"},
        {"/etc", "/"},
        {"/", "/"},
    };
    for (const auto& [path, volume] : cases)
        EXPECT_EQ(volumeOf(QLatin1String(path), kRoots), QLatin1String(volume)) << path;
    // A root that already ends in a slash needs no second one after it, and is returned as it was
    // spelled.
    EXPECT_EQ(volumeOf(QStringLiteral("/srv/x"), {QStringLiteral("/srv/")}),
              QStringLiteral("/srv/"));
}

TEST(DriveChoice, TheVolumeInForceIsShownAndAddedWhenNotMounted) {
    const DriveChoice mounted = driveChoice(kRoots, QStringLiteral("/media/usb"));
    EXPECT_EQ(mounted.roots, kRoots);
    EXPECT_EQ(mounted.current, 2);
    const DriveChoice gone = driveChoice(kRoots, QStringLiteral("/mnt/gone"));
    // "/mnt/gone" also lies in "/", yet it gets its own entry after roots 0 to 3, hence index 4.
    EXPECT_EQ(gone.roots, kRoots + QStringList{QStringLiteral("/mnt/gone")});
    EXPECT_EQ(gone.current, 4);
}

// Two volumes inside a temporary directory: its own root and "vol" in it.
class VolumesPlatform : public FaultyPlatform {
public:
    QStringList volumes() const override { return roots; }
    QStringList roots;
};

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a", "b", "vol", "vol/c", "vol/d"})
            dir.makeDir(name);
        platform.roots = {dir.path(), path("vol")};
    }
    QString path(const char* name) const {
        return dir.path() + QLatin1Char('/') + QLatin1String(name);
    }

    TempDir dir;
    VolumesPlatform platform;
    RecordingUi ui;
    Navigation navigation{platform, ui};
};

TEST_F(NavigationTest, EachVolumeLeadsBackToTheDirectoryLastUsedOnIt) {
    EXPECT_EQ(navigation.start(), dir.path());
    EXPECT_EQ(navigation.enter(path("vol/c")), path("vol/c"));
    EXPECT_EQ(navigation.enter(path("a")), path("a"));
    // "a" was entered later, but on the outer volume, so it does not replace "vol/c" here.
    EXPECT_EQ(navigation.enterVolume(path("vol")), path("vol/c"));
    EXPECT_EQ(platform.currentDirectory(), path("vol/c"));
    EXPECT_EQ(navigation.enterVolume(dir.path()), path("a"));
    EXPECT_EQ(navigation.drives(path("a")).current, 0);
    EXPECT_EQ(navigation.drives(path("vol/d")).current, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(NavigationTest, ARefusedDirectoryIsSaidAndChangesNothing) {
    navigation.start();
    platform.failOn(FaultyPlatform::Op::ChangeDirectory, path("b"), PlatformError::other(EACCES));
    EXPECT_EQ(navigation.enter(path("b")), std::nullopt);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "You don't currently have permission to access this folder...")});
    EXPECT_EQ(platform.currentDirectory(), dir.path());
    // Nothing was remembered for the volume either.
    navigation.enter(path("vol"));
    // Having moved to "vol", the return shows what was remembered: the directory of start(), where
    // a stored refusal would give "b".
    EXPECT_EQ(navigation.enterVolume(dir.path()), dir.path());
}

TEST_F(NavigationTest, AVolumeThatCannotBeEnteredRevertsSilently) {
    navigation.start();
    navigation.enter(path("vol/d"));
    ASSERT_EQ(::rmdir(path("vol/d").toUtf8().constData()), 0); // as a medium taken out
    navigation.enter(path("a"));
    // "vol" itself still exists, but the directory remembered for it is gone: the result is
    // nothing, not the volume's root.
    EXPECT_EQ(navigation.enterVolume(path("vol")), std::nullopt);
    EXPECT_EQ(navigation.enterVolume(path("missing")), std::nullopt);
    EXPECT_EQ(platform.currentDirectory(), path("a"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
