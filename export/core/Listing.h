#pragma once
// The listing as the export writers and printing see it: the title and, in
// display order, each listed file's number, creation-date text, name and its
// length read from disk when the listing was taken.
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <variant>
#include <vector>

class DirHandle;
class FileListModel;
class Platform;

struct ListingRow {
    QString number;
    QString date;
    qint64 size = 0;
    QString name;
};

class Listing {
public:
    Listing(const FileListModel& model, QString directory, std::vector<std::int32_t> rows,
            std::vector<qint64> sizes);

    // "Directory " and the listed directory.
    QString title() const { return QStringLiteral("Directory ") + directory_; }
    std::size_t size() const { return rows_.size(); }
    // Names as they are, so that their bytes can be written back exactly.
    ListingRow row(std::size_t position) const;
    // The same for people to read, as in the window: a byte of a name that is
    // no UTF-8 shows as U+FFFD, never as the code point that carries it, and a
    // control character as its picture.
    QString shownTitle() const;
    ListingRow shownRow(std::size_t position) const;

private:
    const FileListModel& model_;
    QString directory_;
    std::vector<std::int32_t> rows_; // model row index per listed position
    std::vector<qint64> sizes_;
};

// What a row gets whose file's length cannot be read (the file is gone, say).
enum class UnreadableLength {
    Fail,   // the whole read fails with the file error
    Listed, // the size the listing showed, when it shows one
};

// Reads every listed file's length, in display order, in the listed
// directory (its title shows the directory's path). Rows without a file name (the placeholder of an
// empty listing) are no files and are left out. Fails with the file error number of the first
// length that cannot be read and, by unreadable, is not taken from the listing.
std::variant<Listing, qint16> readListing(const FileListModel& model, const Platform& platform,
                                          const DirHandle& directory,
                                          UnreadableLength unreadable = UnreadableLength::Fail);
