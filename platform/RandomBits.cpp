#include "platform/RandomBits.h"

#include <cerrno>
#include <sys/random.h>

std::uint64_t systemRandomBits() {
    std::uint64_t bits = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&bits);
    std::size_t got = 0;
    // Blocks only before the kernel's pool is first filled, early at boot.
    while (got < sizeof bits) {
        const ssize_t read = ::getrandom(bytes + got, sizeof bits - got, 0);
        if (read > 0)
            got += std::size_t(read);
        else if (read < 0 && errno != EINTR)
            break;
    }
    return bits;
}
