#pragma once
// Which names a directory's volume can hold. FAT, exFAT and NTFS, mounted by
// the kernel or through FUSE, keep names the other system's way: at most
// 255 UTF-16 units, letter case folded, and the rules of isWindowsName.
// Every other volume takes any name of at most 255 bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

enum class NameStyle : std::uint8_t { Posix, Windows };

inline constexpr int kLongestName = 255; // bytes, or UTF-16 units on Windows-style volumes

// Posix when the volume cannot be told.
NameStyle volumeNameStyle(int directoryFd);
// The directory's change time in nanoseconds: it moves whenever an entry is
// added, removed or renamed. Empty when it cannot be read.
std::optional<std::int64_t> directoryChangeTime(int directoryFd);
// Every entry name of the directory, "." and ".." left out, as text
// (decodeFileName); empty when it cannot be read to its end.
std::optional<std::vector<QString>> entryNames(int directoryFd);
// The same as each name's exact bytes.
std::optional<std::vector<QByteArray>> entryNameBytes(int directoryFd);

// A name as a Windows-style volume compares it: each UTF-16 unit upper-cased.
QString foldedName(QStringView name);

// Why a Windows-style volume refuses a name it could otherwise hold.
enum class WindowsFault : std::uint8_t { None, Character, TrailingDotOrBlank, DeviceName };
struct WindowsNameCheck {
    WindowsFault fault = WindowsFault::None;
    QChar character; // the first refused one
};
WindowsNameCheck checkWindowsName(QStringView name);
