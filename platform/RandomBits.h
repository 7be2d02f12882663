#pragma once
// Bits from the system's random source (getrandom), for names nobody may
// guess, not for sorting or generated names.
#include <cstdint>

std::uint64_t systemRandomBits();
