#include "export/core/Listing.h"

#include "export/core/FileError.h"
#include "filelist/core/FileListModel.h"
#include "platform/FileName.h"
#include "platform/Platform.h"

#include <QLocale>
#include <optional>
#include <utility>

Listing::Listing(const FileListModel& model, QString directory, std::vector<std::int32_t> rows,
                 std::vector<qint64> sizes)
    : model_(model), directory_(std::move(directory)), rows_(std::move(rows)),
      sizes_(std::move(sizes)) {}

ListingRow Listing::row(std::size_t position) const {
    const std::int32_t row = rows_[position];
    return {model_.cellText(FileListModel::NoColumn, row),
            model_.cellText(FileListModel::Date1Column, row), sizes_[position],
            model_.cellText(FileListModel::SourceColumn, row)};
}

QString Listing::shownTitle() const {
    return displayFileName(title());
}

ListingRow Listing::shownRow(std::size_t position) const {
    ListingRow shown = row(position);
    shown.name = displayFileName(shown.name);
    return shown;
}

namespace {
qint16 lengthError(const PlatformError& error) {
    if (error.kind == ErrorKind::FileNotFound)
        return FileError::FileNotFound;
    return error.code == 0 ? FileError::PathFileAccessError : FileError::fromErrno(error.code);
}

// The size column as the listing wrote it, in the system's number form.
std::optional<qint64> listedLength(const FileListModel& model, std::int32_t row) {
    bool ok = false;
    const qint64 length =
        QLocale::system().toLongLong(model.cellText(FileListModel::SizeColumn, row), &ok);
    return ok ? std::optional(length) : std::nullopt;
}
} // namespace

std::variant<Listing, qint16> readListing(const FileListModel& model, const Platform& platform,
                                          const DirHandle& directory, UnreadableLength unreadable) {
    std::vector<std::int32_t> rows;
    std::vector<qint64> sizes;
    for (std::int32_t position = 0; position < model.rowCount(); ++position) {
        const std::int32_t row = model.rowAt(position);
        const QString name = model.cellText(FileListModel::SourceColumn, row);
        if (name.isEmpty())
            continue;
        const Result<std::int64_t> length = platform.fileLength(directory, name);
        std::optional<qint64> size = length ? std::optional<qint64>(*length) : std::nullopt;
        if (!size && unreadable == UnreadableLength::Listed)
            size = listedLength(model, row);
        if (!size)
            return lengthError(length.error());
        rows.push_back(row);
        sizes.push_back(*size);
    }
    return Listing(model, directory.path(), std::move(rows), std::move(sizes));
}
