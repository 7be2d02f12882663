// Who may be trusted in a folder that others may write: the owner of a link
// or file must be us or the folder's owner, where the folder is sticky and
// open to others; elsewhere everything is ours to follow and write.
#include "platform/SharedFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

enum class Owner { Us, FolderOwner, Stranger };

struct TrustCase {
    const char* label;
    mode_t folderMode;
    Owner owner;
    bool trusted;
};

class SharedFolderRule : public ::testing::TestWithParam<TrustCase> {};

TEST_P(SharedFolderRule, TrustsOnlyUsAndTheFolderOwnerWhereOthersMayWrite) {
    const uid_t us = ::geteuid();
    struct stat folder {};
    folder.st_mode = S_IFDIR | GetParam().folderMode;
    folder.st_uid = us + 1;
    struct stat entry {};
    entry.st_uid = GetParam().owner == Owner::Us            ? us
                   : GetParam().owner == Owner::FolderOwner ? us + 1
                                                            : us + 2;
    entry.st_mode = S_IFLNK | 0777;
    EXPECT_EQ(mayFollowLinkIn(folder, entry), GetParam().trusted);
    entry.st_mode = S_IFREG | 0666;
    EXPECT_EQ(mayWriteFileIn(folder, entry), GetParam().trusted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedFolderRule,
    ::testing::Values(TrustCase{"stickyForAllByStranger", 01777, Owner::Stranger, false},
                      TrustCase{"stickyForAllByUs", 01777, Owner::Us, true},
                      TrustCase{"stickyForAllByFolderOwner", 01777, Owner::FolderOwner, true},
                      TrustCase{"stickyForTheGroupByStranger", 01770, Owner::Stranger, false},
                      TrustCase{"openButNotSticky", 0777, Owner::Stranger, true},
                      TrustCase{"stickyButClosed", 01755, Owner::Stranger, true}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
