/*
 * Maps an errno to its kind: EEXIST and ENOTEMPTY both become FileExists, unlisted values Other,
 * code unchanged.
 */
#include "PlatformError.h"

#include <cerrno>

PlatformError PlatformError::fromErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return {ErrorKind::FileNotFound, errnoValue};
    case EEXIST:
    case ENOTEMPTY:
        return {ErrorKind::FileExists, errnoValue};
    default:
        return {ErrorKind::Other, errnoValue};
    }
}
