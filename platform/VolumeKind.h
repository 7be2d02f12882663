#pragma once
// Volume kinds as statfs names them (its f_type), for what depends on the
// kind of volume a directory is on: the names it holds, whether it keeps
// file numbers, whether it answers lookups on this machine.
#include <optional>

namespace VolumeKind {
inline constexpr long Fat = 0x4d44;
inline constexpr long Exfat = 0x2011BAB0;
inline constexpr long Ntfs = 0x5346544e;  // the old kernel driver
inline constexpr long Ntfs3 = 0x7366746e; // the newer one
inline constexpr long Fuse = 0x65735546;
inline constexpr long Nfs = 0x6969;
inline constexpr long Smb = 0x517B;
inline constexpr long Cifs = 0xFF534D42;
inline constexpr long Smb2 = 0xFE534D42;
inline constexpr long NinePee = 0x01021997;
inline constexpr long Ceph = 0x00C36400;
} // namespace VolumeKind

// The kind of the directory's volume; empty where it cannot be read.
std::optional<long> volumeKind(int directoryFd);
