// Setting attributes on a volume that keeps modes but no user extended
// attributes: what cannot be stored fails whole, leaving the mode as it was
// and never changed meanwhile (a file server mounted through FUSE rewrites
// its attributes at every mode change, so one lent and given back is a loss).
#include "platform/FileAttributes.h"
#include "platform/LinuxPlatform.h"
#include "support/NoXattrVolume.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

struct AttributeStepCase {
    const char* label;
    mode_t before;
    std::uint32_t attributes;
    bool succeeds;
    mode_t after;
};

void PrintTo(const AttributeStepCase& c, std::ostream* os) {
    *os << c.label;
}

class AttributeStepWithoutXattrs : public ::testing::TestWithParam<AttributeStepCase> {};

TEST_P(AttributeStepWithoutXattrs, ChangesTheModeOnlyWhenEverythingAskedIsStored) {
    NoXattrVolume volume;
    if (!volume.skipReason.isEmpty())
        GTEST_SKIP() << volume.skipReason.toStdString();
    const AttributeStepCase& c = GetParam();
    const QByteArray path = volume.nativePath() + "/f.txt";
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chmod(path.constData(), c.before), 0);
    LinuxPlatform platform;
    const DirHandle dir = platform.openDirectory(volume.path()).value();

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, path.constData(), IN_ATTRIB), 0);
    const Status set = platform.setAttributes(dir, "f.txt", c.attributes);
    EXPECT_EQ(set.ok(), c.succeeds);
    char events[4096];
    const bool modeTouched = ::read(watch, events, sizeof events) > 0;
    ::close(watch);
    EXPECT_EQ(modeTouched, c.succeeds);
    if (!c.succeeds) {
        EXPECT_EQ(set.kind(), ErrorKind::Other);
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.after);
    EXPECT_LT(::getxattr(path.constData(), "user.DOSATTRIB", nullptr, 0), 0);
}

using namespace FileAttribute;
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeStepWithoutXattrs,
    ::testing::Values(
        AttributeStepCase{"HiddenOnAReadOnlyFileKeepsItReadOnly", 0444, Hidden, false, 0444},
        AttributeStepCase{"ReadOnlyAndSystemKeepTheWriteBits", 0644, ReadOnly | System, false,
                          0644},
        AttributeStepCase{"ReadOnlyAloneNeedsNoRecord", 0664, ReadOnly, true, 0444},
        AttributeStepCase{"NormalAloneGivesTheWriteBitBack", 0444, Normal, true, 0644}),
    [](const ::testing::TestParamInfo<AttributeStepCase>& info) { return info.param.label; });

} // namespace
