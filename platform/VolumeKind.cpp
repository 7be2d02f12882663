/*
 * Asks fstatfs about the open descriptor itself, so no path is looked up again.
 */
#include "platform/VolumeKind.h"

#include <sys/vfs.h>

std::optional<long> volumeKind(int directoryFd) {
    struct statfs volume {};
    if (::fstatfs(directoryFd, &volume) != 0)
        return std::nullopt;
    return long(volume.f_type);
}
