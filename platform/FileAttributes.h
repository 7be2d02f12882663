#pragma once
// File attribute bits as the rest of the program speaks them.
#include <cstdint>

namespace FileAttribute {
inline constexpr std::uint32_t Normal = 0;
inline constexpr std::uint32_t ReadOnly = 1;
inline constexpr std::uint32_t Hidden = 2;
inline constexpr std::uint32_t System = 4;
inline constexpr std::uint32_t Directory = 16;
inline constexpr std::uint32_t Archive = 32;
// The bits a caller may set; the directory bit comes from the file type.
inline constexpr std::uint32_t Settable = ReadOnly | Hidden | System | Archive;
} // namespace FileAttribute
