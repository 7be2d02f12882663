#pragma once
// The run-time file error numbers that the export writers report as their
// status and that the save code turns into messages for the user.
#include <QtGlobal>

namespace FileError {
inline constexpr qint16 None = 0;
inline constexpr qint16 Overflow = 6;
inline constexpr qint16 OutOfMemory = 7;
inline constexpr qint16 TypeMismatch = 13;
inline constexpr qint16 BadFileNameOrNumber = 52;
inline constexpr qint16 FileNotFound = 53;
inline constexpr qint16 FileAlreadyOpen = 55;
inline constexpr qint16 DriveFailed = 56;
inline constexpr qint16 DeviceIoError = 57;
inline constexpr qint16 DiskFull = 61;
inline constexpr qint16 TooManyFiles = 67;
inline constexpr qint16 DeviceUnavailable = 68;
inline constexpr qint16 PermissionDenied = 70;
inline constexpr qint16 DiskNotReady = 71;
inline constexpr qint16 PathFileAccessError = 75;
inline constexpr qint16 PathNotFound = 76;

// The number for a failed system call's errno; anything without a closer
// match is a path or file access error.
qint16 fromErrno(int errnoValue);
} // namespace FileError
