#include "app/workbench/RenameJournal.h"

#include "platform/FileReplacement.h"
#include "platform/PrivateFolder.h"
#include "platform/UniqueFd.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <pwd.h>
#include <set>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr char kMagic[] = "vellicor rename journal 4\n";
constexpr char kEnd[] = "end\n";
constexpr std::size_t kFlushAt = 1 << 20;
// Room for a run of well over a million rows whose three names are all of
// the longest a name can be; anything larger is no journal of ours.
constexpr qint64 kLargestJournal = qint64(1) << 30;
constexpr qsizetype kLongestName = 255;
// Finished runs kept for an undo after a restart, the most recent ones.
constexpr std::size_t kFinishedRunsKept = 50;

// Little-endian fields into a buffer that goes to the file a megabyte at a time.
class JournalWriter {
public:
    explicit JournalWriter(FileReplacement& file) : file_(file) { buffer_.reserve(kFlushAt * 2); }

    void raw(QByteArrayView bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= qsizetype(kFlushAt))
            (void)flush(); // an error sticks and comes back from the last flush
    }
    template <typename T> void number(T value) {
        const T little = qToLittleEndian(value);
        raw(QByteArrayView(reinterpret_cast<const char*>(&little), sizeof little));
    }
    void text(QByteArrayView bytes) {
        number(std::uint32_t(bytes.size()));
        raw(bytes);
    }
    Status flush() {
        if (written_)
            written_ = file_.write(buffer_);
        buffer_.clear();
        return written_;
    }

private:
    FileReplacement& file_;
    Status written_;
    QByteArray buffer_;
};

// Reads the fields back, failing for good at the first one that does not fit.
class JournalReader {
public:
    explicit JournalReader(QByteArrayView data) : data_(data) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == data_.size(); }

    QByteArrayView raw(std::size_t size) {
        if (!ok_ || std::size_t(data_.size() - at_) < size) {
            ok_ = false;
            return {};
        }
        const QByteArrayView piece = data_.sliced(at_, qsizetype(size));
        at_ += qsizetype(size);
        return piece;
    }
    template <typename T> T number() {
        const QByteArrayView bytes = raw(sizeof(T));
        return ok_ ? qFromLittleEndian<T>(bytes.data()) : T{};
    }
    QByteArrayView text() { return raw(number<std::uint32_t>()); }

private:
    QByteArrayView data_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

QByteArray homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user ? QByteArray(user->pw_dir) : QByteArray("/");
}

Result<int> openFolder(bool create) {
    return openPrivateFolder(journalFolder(), create);
}

// A name the journal may hold: one plain name of the directory, never a
// path that leads out of it.
bool isPlainName(QByteArrayView name) {
    return !name.isEmpty() && name.size() <= kLongestName && name != "." && name != ".." &&
           !name.contains('/') && !name.contains('\0');
}

QByteArray journalName(const DirectoryIdentity& identity) {
    return QByteArray::number(identity.device) + '-' + QByteArray::number(identity.inode) +
           ".journal";
}

Status writeRecord(FileReplacement& file, const RenameRecord& record) {
    JournalWriter out(file);
    out.raw(kMagic);
    out.number(record.identity.device);
    out.number(record.identity.inode);
    out.number(record.identity.birth);
    out.number(record.identity.generation);
    out.text(record.directory);
    out.number(std::uint8_t(record.runModified.has_value()));
    const FileStamp runModified = record.runModified.value_or(FileStamp{});
    out.number(runModified.seconds);
    out.number(runModified.nanoseconds);
    out.number(std::uint32_t(record.size()));
    for (std::uint32_t row = 0; row < record.size(); ++row) {
        const FileIdentity& file = record.file(row);
        out.number(file.inode);
        out.number(file.birth);
        out.number(file.size);
        out.number(file.modified.seconds);
        out.number(file.modified.nanoseconds);
        for (NameSlot slot : {NameSlot::Current, NameSlot::Temporary, NameSlot::New})
            out.text(record.name(row, slot));
    }
    out.number(std::uint32_t(record.steps.size()));
    for (const RenameStep& step : record.steps) {
        out.number(step.row);
        out.number(std::uint8_t(step.from));
        out.number(std::uint8_t(step.to));
    }
    out.number(std::uint32_t(record.looks.size()));
    for (const LookChange& change : record.looks) {
        out.number(change.row);
        for (const FileLook* look : {&change.before, &change.after}) {
            out.number(look->mode);
            out.number(std::uint8_t(look->dosAttrib.has_value()));
            out.text(look->dosAttrib.value_or(QByteArray()));
            out.number(look->modified.seconds);
            out.number(look->modified.nanoseconds);
        }
    }
    out.raw(kEnd);
    return out.flush();
}

bool validSlot(std::uint8_t slot) {
    return slot <= std::uint8_t(NameSlot::New);
}

} // namespace

QByteArray journalFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const QByteArray base =
        state && state[0] == '/' ? QByteArray(state) : homeFolder() + "/.local/state";
    return base + "/vellicor";
}

QByteArray journalPath(const DirectoryIdentity& identity) {
    return journalFolder() + '/' + journalName(identity);
}

namespace {

QByteArray finishedName(const DirectoryIdentity& identity) {
    return journalName(identity) + ".finished";
}

// Written whole under a name of its own in the journal folder, then renamed
// over the old file: a crash or a full disk part-way leaves that as it was,
// so a run recorded before can still be put back.
Status writeRecordAs(Platform& platform, const RenameRecord& record, const QByteArray& name) {
    const auto started = platform.replacePrivateFile(journalFolder(), name, [&] {
        return name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
               ".tmp";
    });
    if (!started)
        return started.error();
    FileReplacement& file = **started;
    if (const Status written = writeRecord(file, record); !written)
        return written;
    if (const Status committed = file.commit(); !committed)
        return committed;
    return file.syncDirectory();
}

// The finished runs beyond the most recent kFinishedRunsKept, by the time
// each was written.
void pruneFinishedRuns() {
    const auto opened = openFolder(false);
    if (!opened)
        return;
    const UniqueFd folder(*opened);
    std::vector<std::pair<FileStamp, QByteArray>> finished;
    forEachName(folder.get(), [&](const char* name) {
        if (!QByteArrayView(name).endsWith(".journal.finished"))
            return;
        if (const std::optional<FileStamp> modified = modifiedIn(folder.get(), name))
            finished.push_back({*modified, QByteArray(name)});
    });
    if (finished.size() <= kFinishedRunsKept)
        return;
    std::sort(finished.begin(), finished.end(), std::greater<>());
    for (std::size_t i = kFinishedRunsKept; i < finished.size(); ++i)
        dropPrivateFile(folder.get(), finished[i].second.constData());
}

// What readPrivateFile says of a file that is there but cannot be a
// journal: too large, or no regular file (a link, a pipe, a folder). Any
// other error is the system's, and says nothing of the file.
bool isNoJournalOfOurs(int error) {
    return error == EFBIG || error == EINVAL || error == EISDIR || error == ELOOP;
}

// Whether the journal under name is of another directory that had the same
// number, by its first bytes: the million rows of one are not read for that.
// One that cannot tell is read whole.
bool isOfAnEarlierDirectory(int folderFd, const QByteArray& name,
                            const DirectoryIdentity& identity) {
    const qsizetype magic = qsizetype(std::strlen(kMagic));
    const auto start = readPrivateFileStart(folderFd, name, magic + 4 * 8);
    if (!start || start->size() < magic + 4 * 8)
        return false;
    JournalReader in(*start);
    if (in.raw(magic) != QByteArrayView(kMagic))
        return false;
    DirectoryIdentity found;
    found.device = in.number<std::uint64_t>();
    found.inode = in.number<std::uint64_t>();
    found.birth = in.number<std::uint64_t>();
    found.generation = in.number<std::uint64_t>();
    return in.ok() && found.device == identity.device && found.inode == identity.inode &&
           found.isOtherThan(identity);
}

StoredJournal readRecordFrom(const Platform& platform, const DirectoryIdentity& identity,
                             const QByteArray& name) {
    using State = StoredJournal::State;
    const auto opened = openFolder(false);
    if (!opened)
        return {};
    const UniqueFd folder(*opened);
    StoredJournal stored;
    if (isOfAnEarlierDirectory(folder.get(), name, identity)) {
        stored.state = State::Stale;
        return stored;
    }
    const auto content = platform.readPrivateFile(folder.get(), name, kLargestJournal);
    stored.state = State::Damaged;
    if (!content) {
        if (content.error().kind == ErrorKind::FileNotFound) {
            stored.state = State::None;
        } else if (!isNoJournalOfOurs(content.error().code)) {
            stored.state = State::Unreadable;
            stored.error = content.error().code;
        }
        return stored;
    }
    RenameRecord& record = stored.record;
    JournalReader in(*content);
    if (in.raw(std::strlen(kMagic)) != QByteArrayView(kMagic))
        return stored;
    record.identity.device = in.number<std::uint64_t>();
    record.identity.inode = in.number<std::uint64_t>();
    record.identity.birth = in.number<std::uint64_t>();
    record.identity.generation = in.number<std::uint64_t>();
    record.directory = in.text().toByteArray();
    const bool runModified = in.number<std::uint8_t>() != 0;
    const FileStamp stamp{in.number<std::int64_t>(), in.number<std::int32_t>()};
    if (runModified)
        record.runModified = stamp;
    const std::uint32_t rows = in.number<std::uint32_t>();
    for (std::uint32_t row = 0; row < rows && in.ok(); ++row) {
        FileIdentity file;
        file.inode = in.number<std::uint64_t>();
        file.birth = in.number<std::uint64_t>();
        file.size = in.number<std::uint64_t>();
        file.modified.seconds = in.number<std::int64_t>();
        file.modified.nanoseconds = in.number<std::int32_t>();
        const QByteArrayView current = in.text();
        const QByteArrayView temporary = in.text();
        const QByteArrayView next = in.text();
        if (in.ok() && (!isPlainName(current) || !isPlainName(next) ||
                        (!temporary.isEmpty() && !isPlainName(temporary))))
            return stored;
        record.add(current, temporary, next, file);
    }
    const std::uint32_t steps = in.number<std::uint32_t>();
    for (std::uint32_t i = 0; i < steps && in.ok(); ++i) {
        const std::uint32_t row = in.number<std::uint32_t>();
        const std::uint8_t from = in.number<std::uint8_t>();
        const std::uint8_t to = in.number<std::uint8_t>();
        if (row >= rows || !validSlot(from) || !validSlot(to))
            return stored;
        record.steps.push_back({row, NameSlot(from), NameSlot(to)});
    }
    const std::uint32_t looks = in.number<std::uint32_t>();
    for (std::uint32_t i = 0; i < looks && in.ok(); ++i) {
        LookChange change{in.number<std::uint32_t>(), {}, {}};
        for (FileLook* look : {&change.before, &change.after}) {
            look->mode = in.number<std::uint32_t>() & 07777;
            const bool hasRecord = in.number<std::uint8_t>() != 0;
            const QByteArrayView bytes = in.text();
            if (hasRecord)
                look->dosAttrib = bytes.toByteArray();
            look->modified.seconds = in.number<std::int64_t>();
            look->modified.nanoseconds = in.number<std::int32_t>();
        }
        if (change.row >= rows)
            return stored;
        record.looks.push_back(std::move(change));
    }
    if (in.raw(std::strlen(kEnd)) != QByteArrayView(kEnd) || !in.ok() || !in.atEnd() ||
        record.identity.device != identity.device || record.identity.inode != identity.inode)
        return stored;
    // A step to or from a temporary name needs one to have been recorded.
    for (const RenameStep& step : record.steps) {
        for (NameSlot slot : {step.from, step.to}) {
            if (record.name(step.row, slot).isEmpty())
                return stored;
        }
    }
    stored.state = record.identity.isOtherThan(identity) ? State::Stale : State::Found;
    return stored;
}

} // namespace

Status writeJournal(const RenameRecord& record, Platform& platform) {
    return writeRecordAs(platform, record, journalName(record.identity));
}

Status removeJournal(const DirectoryIdentity& identity) {
    return removePrivateFile(journalPath(identity));
}

StoredJournal readJournal(const DirectoryIdentity& identity, const Platform& platform) {
    return readRecordFrom(platform, identity, journalName(identity));
}

// Kept first and the journal removed after, so a crash between the two
// leaves the run to be found as unfinished, never lost.
Status keepFinishedRun(const RenameRecord& record, Platform& platform) {
    if (const Status kept = writeRecordAs(platform, record, finishedName(record.identity)); !kept)
        return kept;
    pruneFinishedRuns();
    return removeJournal(record.identity);
}

// One step: a crash leaves either the journal, found as unfinished, or the
// finished run.
Status keepJournalAsFinished(const DirectoryIdentity& identity) {
    const auto opened = openFolder(false);
    if (!opened)
        return opened.error();
    const UniqueFd folder(*opened);
    if (const Status kept =
            movePrivateFileOver(folder.get(), journalName(identity), finishedName(identity));
        !kept)
        return kept;
    pruneFinishedRuns();
    return {};
}

StoredJournal readFinishedRun(const DirectoryIdentity& identity, const Platform& platform) {
    return readRecordFrom(platform, identity, finishedName(identity));
}

Result<FileIdentity> finishedRunFile(const DirectoryIdentity& identity) {
    const auto opened = openFolder(false);
    if (!opened)
        return opened.error();
    const UniqueFd folder(*opened);
    return fileAt(folder.get(), finishedName(identity));
}

Status removeFinishedRun(const DirectoryIdentity& identity) {
    return removePrivateFile(journalFolder() + '/' + finishedName(identity));
}

namespace {
Result<QByteArray> setAsideAs(const QByteArray& name, QByteArrayView why) {
    const auto opened = openFolder(false);
    if (!opened)
        return opened.error();
    const UniqueFd folder(*opened);
    for (int attempt = 1; attempt < 100; ++attempt) {
        const QByteArray aside = name + '.' + why.toByteArray() +
                                 (attempt == 1 ? QByteArray() : '-' + QByteArray::number(attempt));
        const Status moved = renamePrivateFile(folder.get(), name, aside);
        if (moved)
            return journalFolder() + '/' + aside;
        if (moved.error().code != EEXIST)
            return moved.error();
    }
    return PlatformError::fromErrno(EEXIST);
}
} // namespace

Result<QByteArray> setJournalAside(const DirectoryIdentity& identity, QByteArrayView why) {
    return setAsideAs(journalName(identity), why);
}

Result<QByteArray> setFinishedRunAside(const DirectoryIdentity& identity, QByteArrayView why) {
    return setAsideAs(finishedName(identity), why);
}

namespace {
// The half-written copies of a journal, for its lock's holder to remove: only
// the holder writes that journal, so any such copy is a dead writer's.
void removeTemporariesOf(int folderFd, const QByteArray& journal) {
    const QByteArray leftover = journal + '.';
    forEachName(folderFd, [&](const char* name) {
        const QByteArrayView entryName(name);
        if (entryName.startsWith(leftover) && entryName.endsWith(".tmp"))
            dropPrivateFile(folderFd, name);
    });
}
} // namespace

Result<FileLock> lockJournal(const DirectoryIdentity& identity) {
    const auto opened = openFolder(true);
    if (!opened)
        return opened.error();
    const UniqueFd folder(*opened);
    const QByteArray name = journalName(identity);
    auto lock = FileLock::tryLock(journalFolder() + '/' + name + ".lock");
    if (lock)
        removeTemporariesOf(folder.get(), name);
    return lock;
}

void removeAbandonedJournalCopies() {
    const auto opened = openFolder(false);
    if (!opened)
        return;
    const UniqueFd folder(*opened);
    constexpr QByteArrayView kJournal(".journal.");
    std::set<QByteArray> journals;
    forEachName(folder.get(), [&](const char* name) {
        const QByteArrayView entryName(name);
        const qsizetype at = entryName.indexOf(kJournal);
        if (at > 0 && entryName.endsWith(".tmp"))
            journals.insert(entryName.first(at + kJournal.size() - 1).toByteArray());
    });
    for (const QByteArray& journal : journals) {
        if (const auto lock = FileLock::tryLock(journalFolder() + '/' + journal + ".lock"))
            removeTemporariesOf(folder.get(), journal);
    }
}
