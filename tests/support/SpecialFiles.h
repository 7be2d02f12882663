#pragma once
// Directory entries that are not files: a named pipe, a socket and a device
// node, made under a path relative to the current directory.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

inline bool makeFifo(const char* path) {
    return ::mkfifo(path, 0644) == 0;
}

// A socket node that outlives its descriptor, as a server's left-over one.
inline bool makeSocket(const char* path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

// A character device with the numbers of /dev/zero, endless to read. Making
// one takes root; where it fails, why says so.
inline bool makeZeroDevice(const char* path, std::string& why) {
    if (::mknod(path, S_IFCHR | 0666, makedev(1, 5)) == 0)
        return true;
    why = std::string("cannot make a device node here: ") + std::strerror(errno);
    return false;
}
