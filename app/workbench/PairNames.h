#pragma once
// One side of a renaming run's pairs, the current or the new names, by
// position in display order, as the exact bytes the system is given. Until
// its first rename a run lets no event through, so the list stays as it is
// and its names are read where they stand: a copy of a million of them would
// double what the names cost. Once events run the list may change, and only
// the names the run's record does not hold are kept, copied.
#include "filelist/core/FileListModel.h"
#include "filelist/core/TextColumn.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class PairNames {
public:
    // The names of a column of list, a row of it per position as rows gives;
    // list and rows must stay unchanged while viewed.
    void view(const FileListModel& list, int column, const std::vector<std::int32_t>& rows);
    // Copies the names of the positions keeps is true for and stops viewing
    // the list; the other positions read empty from then on.
    void keepOnly(const std::function<bool(std::size_t position)>& keeps);
    void clear() { *this = PairNames(); }
    std::size_t size() const { return size_; }
    // Safe to call from several threads at once.
    QByteArrayView bytes(std::size_t position) const;

private:
    const FileListModel* list_ = nullptr;
    int column_ = 0;
    const std::vector<std::int32_t>* rows_ = nullptr;
    // The few names whose bytes are not the list's UTF-8 of them, by position.
    std::unordered_map<std::size_t, QByteArray> converted_;
    TextColumn kept_;
    std::size_t size_ = 0;
};
