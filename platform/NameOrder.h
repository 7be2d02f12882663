#pragma once
// The order the listing gives a directory's names: the order in which an
// NTFS volume lists them (each UTF-16 code unit upper-cased with the simple
// case mapping, then compared as numbers), so photo_2 follows photo_19 and
// numbering follows the names instead of ext4's hash order.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <dirent.h>
#include <functional>
#include <string_view>
#include <vector>

// Appends the comparison key of a raw file name: its UTF-16 code units as
// decodeFileName gives them, each upper-cased.
void appendNameOrderKey(QByteArrayView name, std::vector<char16_t>& keys);
// Whether the name a, with key keyA, comes before b. Names equal but for
// letter case (two files only where case matters) go by their bytes.
bool comesFirst(std::u16string_view keyA, QByteArrayView a, std::u16string_view keyB,
                QByteArrayView b);
bool comesFirstInNameOrder(QByteArrayView a, QByteArrayView b);

// Calls visit with each entry of an open directory in the order readdir
// gives them, "." and ".." left out. Returns errno of a failed read, or 0.
int readEachEntry(DIR* dir, const std::function<void(const dirent& entry)>& visit);

// The names of an open directory, "." and ".." left out, in name order.
struct DirectoryNames {
    QByteArray buffer;                  // each name NUL-terminated
    std::vector<std::uint32_t> offsets; // where each name starts, in order
    int error = 0;                      // errno of a failed read; the names so far are kept
    const char* name(std::size_t i) const { return buffer.constData() + offsets[i]; }
};
DirectoryNames readNamesInOrder(DIR* dir);
