#pragma once
// What the window benchmarks compare a renaming run with, in the same run:
// a directory's names in the order the window renames them, a plain
// renameat2 loop, and the other renamers (Debian's perl rename and mmv),
// each started in a directory of its own.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// A directory's names in one buffer, so reading a million of them leaves no
// small blocks behind in the heap to count in the window's memory.
struct NameList {
    std::string bytes;                 // each name NUL-terminated
    std::vector<std::uint32_t> starts; // where each name starts
    std::size_t size() const { return starts.size(); }
    const char* operator[](std::size_t i) const { return bytes.data() + starts[i]; }
    void add(const char* name) {
        starts.push_back(std::uint32_t(bytes.size()));
        bytes.append(name).append(1, '\0');
    }
};

// Every name but the dot names.
NameList namesIn(const QByteArray& path);
// In the order the window lists and renames them.
NameList namesInListOrder(const QByteArray& path);
std::size_t countStartingWith(const QByteArray& path, const char* prefix);

// One renameat2 per pair in the current directory, in order, the names read
// beforehand: the least a renaming run can do. Failed renames count into
// failures.
double renameLoopSeconds(const NameList& from, const NameList& to, std::size_t& failures);

bool onPath(const char* program);

// A renamer the window is compared with: its program and arguments, run in
// the current directory; with namesOnInput, it reads the names in list
// order on its standard input.
struct Peer {
    const char* label; // names its figures
    std::vector<const char*> argv;
    bool namesOnInput = false;
};

// Runs the peer in a fresh directory of count files (the benchmark's
// directory called label), checks it gave every file newPrefix, and prints
// its time and the window's time against it; or says it is not installed
// or failed.
void timePeer(const Peer& peer, const char* label, std::int64_t count, const char* newPrefix,
              double windowSeconds);

} // namespace bench
