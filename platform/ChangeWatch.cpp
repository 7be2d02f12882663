/*
 * Gathers changed names from inotify. The constructor keeps the descriptor only once the watch is
 * in place, and collect() must run before changed() can know of recent events. Once set, lost_
 * stays set.
 */
#include "platform/ChangeWatch.h"

#include "platform/FileStatus.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>

ChangeWatch::ChangeWatch(const DirHandle& directory) {
    if (directory.isCurrentDirectory())
        return;
    // Non-blocking, so collect() ends with EAGAIN when the queue is empty.
    UniqueFd fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!fd)
        return;
    const QByteArray path = pathThroughPrefix(directory.fd());
    if (::inotify_add_watch(fd.get(), path.constData(),
                            IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_ONLYDIR) < 0)
        return;
    fd_ = std::move(fd);
}

void ChangeWatch::collect() {
    if (!fd_ || lost_)
        return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(fd_.get(), buffer, sizeof buffer);
        if (length <= 0) {
            // Nothing more to read now; any other failure loses count.
            if (length < 0 && errno != EAGAIN && errno != EINTR)
                lost_ = true;
            if (length < 0 && errno == EINTR)
                continue;
            return;
        }
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            // An overflow dropped events, and an ignored watch reports no more.
            if (event.mask & (IN_Q_OVERFLOW | IN_IGNORED))
                lost_ = true;
            else if (event.len > 0)
                names_.insert(QByteArray(buffer + at + sizeof event));
            // len includes the null padding after the name, so it leads to the next event.
            at += ssize_t(sizeof event + event.len);
        }
    }
}
