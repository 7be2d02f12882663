/*
 * Keeps the plan of a rename run in a binary file, one for each directory, and reads it back.
 * writeRecord and readJournal must agree on the order and width of the fields: opening text,
 * identity, directory, rows, steps, end mark. writeJournal fills a temporary file, flushes it,
 * renames it over the journal and then flushes the folder, and this order is what lets the journal
 * outlast a crash. Reader and writer both remember their first error, so callers can run through
 * many fields and test once at the end.
 */
#include "app/RenameJournal.h"

#include "platform/UniqueFd.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written without its closing NUL, as the strlen in readJournal expects. A change to the layout
// needs another text here, or files in the old layout would be read as the new one.
constexpr char kMagic[] = "vellicor rename journal 1\n";
constexpr char kEnd[] = "end\n";
constexpr std::size_t kFlushAt = 1 << 20;

// Little-endian fields into a buffer that goes to the file a megabyte at a time.
class JournalWriter {
public:
    explicit JournalWriter(int fd) : fd_(fd) { buffer_.reserve(kFlushAt * 2); }

    void raw(QByteArrayView bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= qsizetype(kFlushAt))
            (void)flush(); // an error sticks and comes back from the last flush
    }
    // The type of the argument decides how many bytes are written, so the reader must ask for the
    // same type. That is why callers cast counts and slots to a fixed width.
    template <typename T> void number(T value) {
        const T little = qToLittleEndian(value);
        raw(QByteArrayView(reinterpret_cast<const char*>(&little), sizeof little));
    }
    // The length goes first in four bytes, with no terminator after the text: "a.txt" takes 9
    // bytes, 05 00 00 00 and then the five letters.
    void text(QByteArrayView bytes) {
        number(std::uint32_t(bytes.size()));
        raw(bytes);
    }
    Status flush() {
        const char* data = buffer_.constData();
        qsizetype left = buffer_.size();
        // write may take only part of the data, so the loop goes on with the rest, and an
        // interrupted call is tried again. After an error nothing more is written.
        while (left > 0 && error_ == 0) {
            const ssize_t written = ::write(fd_, data, std::size_t(left));
            if (written < 0 && errno != EINTR)
                error_ = errno;
            if (written > 0) {
                data += written;
                left -= written;
            }
        }
        // Emptied after an error too, so the buffer does not keep growing while the remaining
        // fields are still being added.
        buffer_.clear();
        return error_ == 0 ? Status() : Status::fromErrno(error_);
    }

private:
    int fd_;
    int error_ = 0;
    QByteArray buffer_;
};

// Reads the fields back, failing for good at the first one that does not fit.
class JournalReader {
public:
    explicit JournalReader(QByteArrayView data) : data_(data) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == data_.size(); }

    QByteArrayView raw(std::size_t size) {
        // Compares with what is left instead of adding size to at_, so a huge length from a
        // damaged file cannot overflow the sum.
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
        // Gives zero after a failure, so a count that could not be read starts no loop.
        return ok_ ? qFromLittleEndian<T>(bytes.data()) : T{};
    }
    QByteArrayView text() { return raw(number<std::uint32_t>()); }

private:
    // Only a view: the content passed in must outlive the reader and the pieces it hands out.
    QByteArrayView data_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

QByteArray homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // An unset or empty HOME falls back to the user database, and to "/" when that has no entry.
    const passwd* user = ::getpwuid(::getuid());
    return user ? QByteArray(user->pw_dir) : QByteArray("/");
}

// mkdir -p, private to the user.
Status makeFolders(const QByteArray& path) {
    // The search starts after the leading slash: "/a/b/c" makes "/a", "/a/b" and, when no slash is
    // left, the whole path.
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        // A folder that is already there is fine. A plain file of that name passes here as well,
        // but then the next mkdir or the O_DIRECTORY open in writeJournal fails.
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return Status::fromErrno(errno);
        if (slash < 0)
            return {};
    }
}

// Reads until read returns 0, not by a size asked beforehand; an interrupted read is tried again.
Result<QByteArray> readWhole(const QByteArray& path) {
    UniqueFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return PlatformError::fromErrno(errno);
    QByteArray content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0)
            return content;
        if (got < 0 && errno != EINTR)
            return PlatformError::fromErrno(errno);
        if (got > 0)
            content.append(buffer, got);
    }
}

// Device 5 and inode 77 give "5-77.journal". Writing, reading and removing all use this name, so
// they meet at the same file.
QByteArray journalName(const DirectoryIdentity& identity) {
    return QByteArray::number(identity.device) + '-' + QByteArray::number(identity.inode) +
           ".journal";
}

// Errors on the way are not looked at: the writer keeps the first one and the last flush returns
// it.
Status writeRecord(int fd, const RenameRecord& record) {
    JournalWriter out(fd);
    out.raw(kMagic);
    out.number(record.identity.device);
    out.number(record.identity.inode);
    out.text(record.directory);
    out.number(std::uint32_t(record.size()));
    for (std::uint32_t row = 0; row < record.size(); ++row) {
        out.number(record.file(row).inode);
        out.number(record.file(row).birth);
        for (NameSlot slot : {NameSlot::Current, NameSlot::Temporary, NameSlot::New})
            out.text(record.name(row, slot));
    }
    out.number(std::uint32_t(record.steps.size()));
    for (const RenameStep& step : record.steps) {
        out.number(step.row);
        out.number(std::uint8_t(step.from));
        out.number(std::uint8_t(step.to));
    }
    out.raw(kEnd);
    return out.flush();
}

// Relies on New having the highest value of the slots; a slot added after it would be refused
// here.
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

// Written whole under a name of its own in the journal folder, then renamed
// over the journal: a crash or a full disk part-way leaves the journal as
// it was, so a run recorded before can still be put back.
Status writeJournal(const RenameRecord& record) {
    const QByteArray folderPath = journalFolder();
    if (const Status made = makeFolders(folderPath); !made)
        return made;
    // The open folder serves openat, renameat and unlinkat, so all of them work in the same folder
    // even if its path changes meanwhile. It is also needed for the fsync at the end.
    UniqueFd folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return Status::fromErrno(errno);
    const QByteArray name = journalName(record.identity);
    QByteArray temporary;
    UniqueFd fd;
    // O_EXCL refuses a name that exists, so no other file is overwritten. Only that refusal leads
    // to another random name; any other error ends the loop.
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temporary =
            name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
        fd = UniqueFd(::openat(folder.get(), temporary.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd && errno != EEXIST)
            break;
    }
    if (!fd)
        return Status::fromErrno(errno);
    Status written = writeRecord(fd.get(), record);
    // The content must be on the disk before the rename, or a power loss could leave the journal's
    // name on an incomplete file. close is checked too, as it can report a late write error.
    if (written && (::fsync(fd.get()) != 0 || fd.close() != 0))
        written = Status::fromErrno(errno);
    if (written &&
        ::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0)
        written = Status::fromErrno(errno);
    // Removes the half-made temporary file; the journal under its real name has not been touched
    // at this point.
    if (!written) {
        (void)::unlinkat(folder.get(), temporary.constData(), 0);
        return written;
    }
    // The rename lasts only once the folder is on the disk too.
    if (::fsync(folder.get()) != 0)
        return Status::fromErrno(errno);
    return {};
}

Status removeJournal(const DirectoryIdentity& identity) {
    // A journal that is already gone counts as removed.
    if (::unlink(journalPath(identity).constData()) != 0 && errno != ENOENT)
        return Status::fromErrno(errno);
    return {};
}

// A missing, unreadable or damaged journal gives nullopt, never part of a record. The reads follow
// writeRecord field by field, and the record is handed out only after the checks at the end.
std::optional<RenameRecord> readJournal(const DirectoryIdentity& identity) {
    const auto content = readWhole(journalPath(identity));
    if (!content)
        return std::nullopt;
    JournalReader in(*content);
    RenameRecord record;
    if (in.raw(std::strlen(kMagic)) != QByteArrayView(kMagic))
        return std::nullopt;
    record.identity.device = in.number<std::uint64_t>();
    record.identity.inode = in.number<std::uint64_t>();
    record.directory = in.text().toByteArray();
    const std::uint32_t rows = in.number<std::uint32_t>();
    // Testing ok() ends the loop at the first missing field; a damaged count could otherwise add
    // billions of empty rows.
    for (std::uint32_t row = 0; row < rows && in.ok(); ++row) {
        FileIdentity file;
        file.inode = in.number<std::uint64_t>();
        file.birth = in.number<std::uint64_t>();
        const QByteArrayView current = in.text();
        const QByteArrayView temporary = in.text();
        const QByteArrayView next = in.text();
        record.add(current, temporary, next, file);
    }
    const std::uint32_t steps = in.number<std::uint32_t>();
    for (std::uint32_t i = 0; i < steps && in.ok(); ++i) {
        const std::uint32_t row = in.number<std::uint32_t>();
        const std::uint8_t from = in.number<std::uint8_t>();
        const std::uint8_t to = in.number<std::uint8_t>();
        // Checked before the cast to NameSlot and before record.name is asked for this row further
        // down.
        if (row >= rows || !validSlot(from) || !validSlot(to))
            return std::nullopt;
        record.steps.push_back({row, NameSlot(from), NameSlot(to)});
    }
    // The end mark must be there with nothing after it, which catches files cut short or run on.
    // Comparing the identity refuses a journal that was put under another directory's name.
    if (in.raw(std::strlen(kEnd)) != QByteArrayView(kEnd) || !in.ok() || !in.atEnd() ||
        record.identity != identity)
        return std::nullopt;
    // A step to or from a temporary name needs one to have been recorded.
    for (const RenameStep& step : record.steps) {
        for (NameSlot slot : {step.from, step.to}) {
            if (record.name(step.row, slot).isEmpty())
                return std::nullopt;
        }
    }
    return record;
}
