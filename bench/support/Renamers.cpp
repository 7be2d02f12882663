/*
 * Times renaming by a bare system call loop and by other programs, as figures to hold a window's
 * own time against. timePeer runs its steps in order: find the program, make a fresh directory and
 * enter it, build the input, time the child, then count the new names before any figure is
 * printed. The loop and the child both work in the current directory, so the directory the names
 * came from must be entered first.
 */
#include "bench/support/Renamers.h"

#include "bench/support/BenchSupport.h"
#include "platform/NameOrder.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

NameList namesIn(const QByteArray& path) {
    NameList names;
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.add(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

NameList namesInListOrder(const QByteArray& path) {
    NameList names = namesIn(path);
    // Only the 4-byte offsets are moved; the names stay where they are in the buffer. Each view
    // reads from its offset to the closing NUL.
    std::sort(names.starts.begin(), names.starts.end(), [&](std::uint32_t a, std::uint32_t b) {
        return comesFirstInNameOrder(QByteArrayView(names.bytes.data() + a),
                                     QByteArrayView(names.bytes.data() + b));
    });
    return names;
}

std::size_t countStartingWith(const QByteArray& path, const char* prefix) {
    const NameList names = namesIn(path);
    std::size_t count = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        count += std::string_view(names[i]).starts_with(prefix);
    return count;
}

double renameLoopSeconds(const NameList& from, const NameList& to, std::size_t& failures) {
    // Names are paired by position. With 10 in from and 8 in to, 8 renames are tried and 2 are
    // added to failures, which is not reset here.
    const std::size_t pairs = std::min(from.size(), to.size());
    failures += from.size() - pairs;
    return seconds([&] {
        // A name already taken counts as a failure instead of being overwritten.
        for (std::size_t i = 0; i < pairs; ++i)
            failures += ::renameat2(AT_FDCWD, from[i], AT_FDCWD, to[i], RENAME_NOREPLACE) != 0;
    });
}

bool onPath(const char* program) {
    const QByteArray path = qgetenv("PATH");
    for (const QByteArray& dir : path.split(':')) {
        if (::access((dir + '/' + program).constData(), X_OK) == 0)
            return true;
    }
    return false;
}

namespace {

// Runs argv in the current directory, feeding it input on its standard
// input; the time includes writing that input. Negative when it failed.
double peerSeconds(std::vector<const char*> argv, const std::string& input) {
    argv.push_back(nullptr);
    int pipeEnds[2];
    // Without close-on-exec the child would inherit the write end of its own input and never see
    // it end. The copy made onto standard input does not carry the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    pid_t child = 0;
    int status = 0;
    const double elapsed = seconds([&] {
        if (::posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char**>(argv.data()),
                           environ) != 0) {
            child = 0;
            return;
        }
        ::close(pipeEnds[0]);
        // A write may take only part of the input, so the loop goes on from done; an interrupted
        // one is tried again. Closing the pipe before waitpid matters, as the child may read until
        // the end of its input.
        for (std::size_t done = 0; done < input.size();) {
            const ssize_t written = ::write(pipeEnds[1], input.data() + done, input.size() - done);
            if (written < 0 && errno != EINTR)
                break;
            done += written > 0 ? std::size_t(written) : 0;
        }
        ::close(pipeEnds[1]);
        ::waitpid(child, &status, 0);
    });
    posix_spawn_file_actions_destroy(&actions);
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

std::string namesAsLines(const QByteArray& path) {
    const NameList names = namesInListOrder(path);
    std::string lines;
    for (std::size_t i = 0; i < names.size(); ++i)
        lines.append(names[i]).append(1, '\n');
    return lines;
}

} // namespace

void timePeer(const Peer& peer, const char* label, std::int64_t count, const char* newPrefix,
              double windowSeconds) {
    if (!onPath(peer.argv.front())) {
        std::printf("%s: not installed\n", peer.argv.front());
        return;
    }
    const QByteArray path = freshDirectoryOfEmptyFiles(label, count);
    enterDirectory(path);
    const std::string input = peer.namesOnInput ? namesAsLines(path) : std::string();
    const double elapsed = peerSeconds(peer.argv, input);
    const std::size_t renamed = countStartingWith(path, newPrefix);
    // A zero exit code is not enough: the number of files with the new prefix must also match.
    if (elapsed < 0 || renamed != std::size_t(count)) {
        std::printf("%s_failed: renamed %zu of %lld\n", peer.label, renamed,
                    static_cast<long long>(count));
        return;
    }
    figure((std::string(peer.label) + "_s").c_str(), elapsed);
    figure((std::string("ratio_vs_") + peer.label).c_str(), windowSeconds / elapsed);
    std::fflush(stdout);
}

} // namespace bench
