#include "export/core/FileError.h"

#include <cerrno>

qint16 FileError::fromErrno(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return None;
    case ENOMEM:
        return OutOfMemory;
    case ENAMETOOLONG:
        return BadFileNameOrNumber;
    case EIO:
        return DeviceIoError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case EMFILE:
    case ENFILE:
        return TooManyFiles;
    case ENXIO:
    case ENODEV:
        return DeviceUnavailable;
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDenied;
    case ENOMEDIUM:
        return DiskNotReady;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return PathNotFound;
    default:
        return PathFileAccessError;
    }
}
