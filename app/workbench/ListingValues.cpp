#include "app/workbench/ListingValues.h"

#include "app/workbench/PatternTokens.h"
#include "platform/FileName.h"
#include "platform/ListingThreads.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Reading a file costs tens of microseconds; fewer files than this per
// thread would not pay for starting one.
constexpr std::size_t kRowsPerThread = 64;
constexpr unsigned kMostThreads = 8;
constexpr std::size_t kPieceBytes = 1 << 16;

const FileValues kNoValues;

} // namespace

void ListingValues::reset(const DirHandle& directory) {
    directory_ = directory;
    read_ = NoSource;
    values_ = {};
}

void ListingValues::read(std::uint8_t sources, const FileListModel& list) {
    const std::uint8_t missing = sources & ~read_;
    if (missing == NoSource)
        return;
    const std::size_t rows = std::size_t(list.lastIndex() + 1);
    values_.resize(rows);
    read_ |= missing;
    if (rows == 0)
        return;
    // Never on the window's thread: one worker at least, even for one file.
    const std::size_t threads =
        std::clamp<std::size_t>(rows / kRowsPerThread, 1, std::min(listingThreads(), kMostThreads));
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t row = next++; row < rows; row = next++) {
                const QString name = list.cellText(FileListModel::SourceColumn, std::int32_t(row));
                readRow(missing, name, values_[row]);
            }
        });
    }
}

const FileValues& ListingValues::of(std::int32_t row) const {
    return row >= 0 && std::size_t(row) < values_.size() ? values_[std::size_t(row)] : kNoValues;
}

void ListingValues::readRow(std::uint8_t sources, const QString& name, FileValues& values) const {
    if (name.isEmpty())
        return;
    if (sources & ListedDates) {
        if (const auto times = platform_.fileTimes(directory_, FileName::fromText(name))) {
            values.modified = times->modified;
            values.creation = times->creation;
        }
    }
    if (!(sources & (PhotoTags | AudioTags)))
        return;
    QByteArray content;
    std::size_t wanted = kValueBytes;
    // Whether a song's tag could still say it is longer than kValueBytes.
    bool sizing = sources & AudioTags;
    (void)platform_.readInPieces(directory_, name, kPieceBytes, [&](QByteArrayView piece) {
        content.append(piece.first(std::min(piece.size(), qsizetype(wanted) - content.size())));
        if (sizing && content.size() >= qsizetype(kTagHeaderBytes)) {
            sizing = false;
            // What follows the tag too: the audio's first frames tell its kind.
            if (const auto tag = leadingTagBytes(content))
                wanted = std::clamp(*tag + kPieceBytes, kValueBytes, kMostValueBytes);
        }
        return content.size() < qsizetype(wanted);
    });
    if (sources & PhotoTags)
        readPhotoTags(content, values);
    if (sources & AudioTags)
        readAudioTags(content, values);
}
