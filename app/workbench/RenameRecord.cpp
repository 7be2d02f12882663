#include "app/workbench/RenameRecord.h"

#include "platform/VolumeNaming.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <stdexcept>

std::uint32_t RenameRecord::add(QByteArrayView current, QByteArrayView temporary,
                                QByteArrayView next, FileIdentity file) {
    if (files_.size() != size())
        throw std::logic_error("rename record rows without files");
    files_.push_back(file);
    return addNames(current, temporary, next);
}

std::uint32_t RenameRecord::addNames(QByteArrayView current, QByteArrayView temporary,
                                     QByteArrayView next) {
    for (QByteArrayView name : {current, temporary, next}) {
        if (bytes_.size() + std::size_t(name.size()) > UINT32_MAX)
            throw std::length_error("rename record full");
        bytes_.append(name.data(), std::size_t(name.size()));
        ends_.push_back(std::uint32_t(bytes_.size()));
    }
    return std::uint32_t(size() - 1);
}

void RenameRecord::setFiles(FlatArray<FileIdentity> files) {
    if (files.size() != size())
        throw std::length_error("rename record files do not match its rows");
    files_ = std::move(files);
}

void RenameRecord::squeeze() {
    bytes_.shrinkToFit();
    ends_.shrinkToFit();
    files_.shrinkToFit();
}

QByteArrayView RenameRecord::name(std::uint32_t row, NameSlot slot) const {
    const std::size_t index = std::size_t(row) * 3 + std::size_t(slot);
    const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
    return {bytes_.data() + start, qsizetype(ends_[index] - start)};
}

void RenameRecord::setTemporary(std::uint32_t row, QByteArrayView name) {
    const QByteArrayView old = this->name(row, NameSlot::Temporary);
    if (old.size() != name.size())
        throw std::length_error("temporary names differ in length");
    std::copy(name.begin(), name.end(), bytes_.data() + (old.data() - bytes_.data()));
}

RenameRecord
recordPlan(std::vector<RenameStep> plan,
           const std::function<void(RenameRecord&, std::uint32_t displayRow, bool parked)>& add,
           std::vector<std::uint32_t>& displayRows) {
    RenameRecord record;
    displayRows.clear();
    std::uint32_t rows = 0;
    for (const RenameStep& step : plan)
        rows = std::max(rows, step.row + 1);
    constexpr std::uint32_t kNone = UINT32_MAX;
    constexpr std::uint32_t kParked = UINT32_MAX - 1;
    constexpr std::uint32_t kMoved = UINT32_MAX - 2;
    // Display row -> record row, after first marking which rows the plan
    // moves and whether its first step parks them.
    std::vector<std::uint32_t> recordRows(rows, kNone);
    for (const RenameStep& step : plan) {
        if (recordRows[step.row] == kNone)
            recordRows[step.row] = step.to == NameSlot::Temporary ? kParked : kMoved;
    }
    for (std::uint32_t row = 0; row < rows; ++row) {
        if (recordRows[row] == kNone)
            continue;
        add(record, row, recordRows[row] == kParked);
        recordRows[row] = std::uint32_t(displayRows.size());
        displayRows.push_back(row);
    }
    // The plan's own steps become the record's, renumbered in place: a
    // million of them are not kept twice.
    for (RenameStep& step : plan)
        step.row = recordRows[step.row];
    record.steps = std::move(plan);
    record.squeeze();
    return record;
}

void carryOut(const std::vector<RenameStep>& steps, const RenameRecord& record, FileSlots& where,
              const std::function<Status(const RenameStep&, QByteArrayView from,
                                         QByteArrayView to)>& rename) {
    std::optional<std::uint32_t> unparked;
    for (const RenameStep& step : steps) {
        if (unparked) {
            if (step.row == *unparked && step.from == NameSlot::Temporary)
                unparked.reset();
            continue;
        }
        if (where[step.row] != step.from)
            continue;
        if (rename(step, record.name(step.row, step.from), record.name(step.row, step.to)))
            where[step.row] = step.to;
        else if (step.to == NameSlot::Temporary)
            unparked = step.row;
    }
}

namespace {
// FAT keeps times to two seconds, and a FUSE driver may show a file's time to
// the second until the file is looked up again (after a rename), then as
// stored: where files are known by name, times that close are one.
bool sameTime(const FileStamp& seen, const FileStamp& recorded, bool exactly) {
    if (exactly)
        return seen == recorded;
    const std::int64_t apart = seen.seconds - recorded.seconds;
    return apart >= -2 && apart <= 2;
}
} // namespace

bool RenameRecord::isRowFile(std::uint32_t row, const FileIdentity& seen, bool byNumber) const {
    const FileIdentity& file = files_[row];
    if (byNumber && (seen.inode != file.inode ||
                     (seen.birth != 0 && file.birth != 0 && seen.birth != file.birth)))
        return false;
    // Number and birth time name one file for good, edited since or not.
    if (byNumber && seen.birth != 0 && file.birth != 0)
        return true;
    return seen.size == file.size &&
           (sameTime(seen.modified, file.modified, byNumber) ||
            (runModified && sameTime(seen.modified, *runModified, byNumber)));
}

FileSlots locateFiles(const Platform& platform, const DirHandle& directory,
                      const RenameRecord& record) {
    FileSlots where(record.size());
    for (std::uint32_t row = 0; row < record.size(); ++row) {
        for (NameSlot slot : {NameSlot::New, NameSlot::Temporary, NameSlot::Current}) {
            const QByteArrayView name = record.name(row, slot);
            // A file that was not renamed is under its former name.
            if (name.isEmpty() ||
                (slot == NameSlot::New && name == record.name(row, NameSlot::Current)))
                continue;
            const auto file = platform.fileIdentity(directory, name);
            if (file && record.isRowFile(row, *file, true)) {
                where[row] = slot;
                break;
            }
        }
    }
    return where;
}

std::optional<LocatedByName> locateFilesByName(const Platform& platform, const DirHandle& directory,
                                               const RenameRecord& record) {
    const std::optional<std::vector<QByteArray>> entries = entryNameBytes(directory.fd());
    if (!entries)
        return std::nullopt;
    // The exact spellings the directory holds: a volume that folds case finds
    // a.txt under A.TXT too, which would make every case-only row two files.
    const QSet<QByteArray> held(entries->begin(), entries->end());
    // Each row's names that hold a file like the row's, and how many rows
    // such a name could be the file of.
    std::vector<std::vector<NameSlot>> matches(record.size());
    QHash<QByteArray, int> claims;
    for (std::uint32_t row = 0; row < record.size(); ++row) {
        for (NameSlot slot : {NameSlot::Current, NameSlot::Temporary, NameSlot::New}) {
            const QByteArrayView name = record.name(row, slot);
            // A file the run did not rename has one name, not two.
            if (name.isEmpty() || !held.contains(name.toByteArray()) ||
                (slot == NameSlot::New && name == record.name(row, NameSlot::Current)))
                continue;
            const auto file = platform.fileIdentity(directory, name);
            if (file && record.isRowFile(row, *file, false)) {
                matches[row].push_back(slot);
                ++claims[name.toByteArray()];
            }
        }
    }
    LocatedByName found{FileSlots(record.size()), {}};
    for (std::uint32_t row = 0; row < record.size(); ++row) {
        if (matches[row].empty())
            continue;
        if (matches[row].size() == 1 &&
            claims.value(record.name(row, matches[row].front()).toByteArray()) == 1)
            found.where[row] = matches[row].front();
        else
            found.ambiguous.push_back(row);
    }
    return found;
}

std::size_t countAt(const FileSlots& where, NameSlot slot) {
    return std::size_t(std::count(where.begin(), where.end(), std::optional<NameSlot>(slot)));
}
