/*
 * Tells which naming rules a directory's volume follows, lists the names in it and checks a name
 * against the Windows rules. The kind from statfs settles the style, except for FUSE, which hides
 * the real file system; there the mount type is looked up in mountinfo by device number. Whatever
 * cannot be read ends as Posix. Both listings run through one template that returns the full list
 * or nothing, while folding and checking work on the text alone and touch no disk.
 */
#include "platform/VolumeNaming.h"

#include "platform/FileName.h"
#include "platform/NameOrder.h"
#include "platform/VolumeKind.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The file system type of the mount whose device is dev, from
// /proc/self/mountinfo ("fuse.fusefat", "fuseblk", ...).
QByteArray mountType(dev_t dev) {
    QFile info(QStringLiteral("/proc/self/mountinfo"));
    if (!info.open(QIODevice::ReadOnly))
        return {};
    // The third field of a mountinfo line is the device as major:minor, such as "8:17".
    const QByteArray wanted = QByteArray::number(major(dev)) + ':' + QByteArray::number(minor(dev));
    for (const QByteArray& line : info.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3 || fields[2] != wanted)
            continue;
        // A varying number of optional fields stands before the lone "-", so the type is found
        // from the dash and not by a fixed index: "36 35 8:17 / /media rw shared:1 - vfat ..." has
        // it at 7 and the type at 8.
        const qsizetype dash = fields.indexOf("-");
        return dash >= 0 && dash + 1 < fields.size() ? fields[dash + 1] : QByteArray();
    }
    return {};
}

// Through FUSE: fusefat, exfat-fuse and ntfs-3g by name; a FUSE volume on a
// block device ("fuseblk") is, on a desktop, an NTFS or exFAT disk or stick.
bool isWindowsFuse(int directoryFd) {
    struct stat info {};
    if (::fstat(directoryFd, &info) != 0)
        return false;
    // An unreadable table or an unlisted device gives an empty type, which matches nothing below
    // and so counts as Posix.
    const QByteArray type = mountType(info.st_dev).toLower();
    return type == "fuseblk" ||
           (type.startsWith("fuse.") && (type.contains("fat") || type.contains("ntfs")));
}

// Without a dot indexOf gives -1, and left(-1) is the whole name. "lpt3.log" is a device name;
// "COM0" and "COM10" are not.
bool isDeviceName(QStringView name) {
    // The part before the first dot, trailing blanks dropped: "con .txt" is CON.
    QStringView base = name.left(name.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    static constexpr std::array<const char*, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kPlain) {
        if (base.compare(QLatin1String(device), Qt::CaseInsensitive) == 0)
            return true;
    }
    // The size is tested first because at(3) needs four characters.
    if (base.size() != 4 || base.at(3) < QLatin1Char('1') || base.at(3) > QLatin1Char('9'))
        return false;
    const QStringView stem = base.first(3);
    return stem.compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0 ||
           stem.compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0;
}

} // namespace

NameStyle volumeNameStyle(int directoryFd) {
    // An unreadable kind becomes 0, which no case matches, so it takes the default.
    switch (volumeKind(directoryFd).value_or(0)) {
    case VolumeKind::Fat:
    case VolumeKind::Exfat:
    case VolumeKind::Ntfs:
    case VolumeKind::Ntfs3:
        return NameStyle::Windows;
    case VolumeKind::Fuse:
        return isWindowsFuse(directoryFd) ? NameStyle::Windows : NameStyle::Posix;
    default:
        return NameStyle::Posix;
    }
}

std::optional<std::int64_t> directoryChangeTime(int directoryFd) {
    struct stat info {};
    if (::fstat(directoryFd, &info) != 0)
        return std::nullopt;
    // The cast comes before the multiplication, so the product is 64 bits wide whatever the width
    // of time_t.
    return std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
}

namespace {
template <typename Name>
std::optional<std::vector<Name>> namesOfEntries(int directoryFd,
                                                const std::function<Name(const char*)>& name) {
    // A descriptor of its own, so the caller's keeps its place.
    const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(fd);
    // fdopendir takes fd over only on success, when closedir closes it; after a failure it must be
    // closed here.
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<Name> names;
    const int error =
        readEachEntry(dir, [&](const dirent& entry) { names.push_back(name(entry.d_name)); });
    ::closedir(dir);
    // An error midway drops the names read so far, so a caller cannot take a partial list for the
    // whole directory.
    if (error != 0)
        return std::nullopt;
    return names;
}
} // namespace

std::optional<std::vector<QString>> entryNames(int directoryFd) {
    return namesOfEntries<QString>(directoryFd,
                                   [](const char* name) { return decodeFileName(name); });
}

std::optional<std::vector<QByteArray>> entryNameBytes(int directoryFd) {
    return namesOfEntries<QByteArray>(directoryFd,
                                      [](const char* name) { return QByteArray(name); });
}

// Works unit by unit, so the length stays the same: "straße" becomes "STRAßE", where
// QString::toUpper would write "SS".
QString foldedName(QStringView name) {
    QString folded = name.toString();
    for (QChar& c : folded)
        c = c.toUpper();
    return folded;
}

// The first fault found is the one reported: "a?." gives Character with '?', not
// TrailingDotOrBlank. Length is not tested here, and an empty name passes.
WindowsNameCheck checkWindowsName(QStringView name) {
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"\"*/:<>?\\|").contains(c))
            return {WindowsFault::Character, c};
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return {WindowsFault::TrailingDotOrBlank, {}};
    if (isDeviceName(name))
        return {WindowsFault::DeviceName, {}};
    return {};
}
