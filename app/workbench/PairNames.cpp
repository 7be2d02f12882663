/*
 * Gives file name bytes by position, either read through from a list's column or from copies of
 * its own. view borrows list and rows, which must outlive it; keepOnly turns that into owned
 * copies of the chosen names.
 */
#include "app/workbench/PairNames.h"

#include "platform/FileName.h"

void PairNames::view(const FileListModel& list, int column, const std::vector<std::int32_t>& rows) {
    clear();
    list_ = &list;
    column_ = column;
    rows_ = &rows;
    size_ = rows.size();
    for (std::size_t position = 0; position < size_; ++position) {
        // Only names whose UTF-8 differs from the file name are stored.
        const QByteArrayView utf8 = list.cellUtf8(column, rows[position]);
        if (!utf8IsFileName(utf8))
            converted_.emplace(position, fileNameFromUtf8(utf8));
    }
}

void PairNames::keepOnly(const std::function<bool(std::size_t position)>& keeps) {
    TextColumn kept;
    kept.reset(size_);
    for (std::size_t position = 0; position < size_; ++position) {
        if (keeps(position))
            kept.set(position, bytes(position));
    }
    kept.squeeze();
    // The copies are complete before clear() ends the view that bytes reads, and positions left
    // out still count in the size.
    const std::size_t size = size_;
    clear();
    kept_ = std::move(kept);
    size_ = size;
}

QByteArrayView PairNames::bytes(std::size_t position) const {
    if (!list_)
        return kept_.utf8(position);
    if (!converted_.empty()) {
        if (const auto found = converted_.find(position); found != converted_.end())
            return found->second;
    }
    return list_->cellUtf8(column_, (*rows_)[position]);
}
