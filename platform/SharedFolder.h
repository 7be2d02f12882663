#pragma once
// Folders that other users may write too (sticky and open to others, as the
// system's temporary folder): there a name may have been planted by someone
// else. The rules of the kernel's protected_symlinks and protected_regular,
// kept here whatever the system's settings say.
#include <QByteArray>
#include <sys/stat.h>

bool isSharedFolder(const struct stat& folder);
// A link in folder leads on only when it is ours or the folder owner's, and
// an existing file there is written into or replaced only on the same terms.
bool mayFollowLinkIn(const struct stat& folder, const struct stat& link);
bool mayWriteFileIn(const struct stat& folder, const struct stat& file);

// The path a save to path reaches: each link in its last place followed, one
// at a time, while its folder allows it. 0, or EACCES for a link another user
// planted in a shared folder, ELOOP for too many links, or the errno of a
// step that failed (ENOENT for a link that leads nowhere); a name that does
// not exist yet is no error.
int followOwnLinks(QByteArray& path);
