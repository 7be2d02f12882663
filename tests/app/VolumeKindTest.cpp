// What a run may rely on from the volume it renames on: file numbers that
// last from one mount to the next, and lookups answered on this machine.
#include "app/workbench/RenameRecord.h"
#include "platform/UniqueFd.h"
#include "support/FatVolume.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

UniqueFd openFolder(const QString& path) {
    return UniqueFd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY));
}

TEST(VolumeKind, ALocalDiskKeepsNumbersAndLooksUpLocally) {
    QTemporaryDir dir;
    const UniqueFd folder = openFolder(dir.path());
    ASSERT_TRUE(folder);
    EXPECT_TRUE(keepsFileNumbers(folder.get()));
    EXPECT_TRUE(looksUpLocally(folder.get()));
}

TEST(VolumeKind, AFuseStickDoesNeither) {
    FatVolume volume;
    if (!volume.skipReason.isEmpty())
        GTEST_SKIP() << volume.skipReason.toStdString();
    const UniqueFd folder = openFolder(volume.mountPoint);
    ASSERT_TRUE(folder);
    EXPECT_FALSE(keepsFileNumbers(folder.get()));
    EXPECT_FALSE(looksUpLocally(folder.get()));
}

TEST(VolumeKind, NoDescriptorPromisesNothing) {
    EXPECT_FALSE(keepsFileNumbers(-1));
    EXPECT_FALSE(looksUpLocally(-1));
}

} // namespace
