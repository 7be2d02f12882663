#include "app/workbench/BatchCommand.h"

#include "app/workbench/CommandTemplate.h"
#include "app/workbench/PatternTokens.h"
#include "app/workbench/Wildcard.h"
#include "platform/FileAttributes.h"
#include "platform/FileName.h"

#include <QList>

namespace {

// The Debian alternative first, then terminals common on other desktops.
constexpr const char* kTerminals[] = {"x-terminal-emulator", "gnome-terminal", "konsole",
                                      "xfce4-terminal", "xterm"};

QString batchErrorMessage(ErrorKind kind) {
    return kind == ErrorKind::FileNotFound
               ? QStringLiteral("Executable File Not Found...")
               : QStringLiteral("Drive, File, Admin Error Encountered...");
}

bool isInternalTemplate(const QString& commandTemplate) {
    return commandTemplate.contains(QStringLiteral("SetFileAttributes")) ||
           commandTemplate.contains(QStringLiteral("Delete")) ||
           commandTemplate.contains(QStringLiteral("Filecopy"));
}

QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The folder part of a path: "." for a bare name, "/" for one at the root.
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// A program's arguments are separated by runs of blanks: the empty words
// between two blanks of the template are no arguments.
QStringList argumentVector(const QStringList& words, const QList<CommandWord>& line) {
    QStringList argv;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!words[i].isEmpty())
            argv.append(line[i].text);
    }
    return argv;
}

// Runs the internal commands and the launcher for one template.
class BatchRun {
public:
    BatchRun(Platform& platform, const FileListModel& list, WorkbenchControls& controls,
             DirHandle directory, bool usesNewNames)
        : platform_(platform), list_(list), controls_(controls), dir_(std::move(directory)),
          usesNewNames_(usesNewNames) {}

    // The files left out because their new names still hold a token.
    const LeftOutNames& leftOut() const { return leftOut_; }

    Status internalCommands(const QStringList& words, std::uint32_t attributes, std::int32_t last) {
        for (std::int32_t i = 0; i <= last; ++i) {
            if (skips(i))
                continue;
            const QList<CommandWord> line = fillWords(words, sourcePath(i), destName(i));
            controls_.setCommandCaption(commandLineText(line));
            if (const Status done = internalCommand(line, attributes); !done)
                return done;
        }
        return {};
    }

    Status startOncePerFile(const QStringList& words, std::int32_t last) {
        for (std::int32_t i = 0; i <= last; ++i) {
            if (skips(i))
                continue;
            // The paths handed over must still name the listed files.
            if (!dir_.pathStillLeadsHere())
                return PlatformError::other(ENOENT);
            const QList<CommandWord> line = fillWords(words, sourcePath(i), destName(i));
            controls_.setCommandCaption(commandLineText(line));
            if (const Status started = platform_.startProgram(argumentVector(words, line));
                !started)
                return started;
        }
        return {};
    }

private:
    // A row without a name is no file; a new name that still holds a token
    // is no name to hand a command.
    bool skips(std::int32_t position) {
        return sourceName(position).isEmpty() ||
               (usesNewNames_ && leftOut_.leftOut(sourceName(position), destName(position)));
    }
    QString sourceName(std::int32_t position) const {
        return list_.SourceName(position).value_or(QString());
    }
    QString sourcePath(std::int32_t position) const { return dir_.pathOf(sourceName(position)); }
    // A path inside the listed directory, by its path or typed relative, is
    // taken relative to the open directory; anything else as it stands.
    QString local(const QString& path) const {
        const QString inside = dir_.pathOf(QString());
        return path.startsWith(inside) && path.size() > inside.size() ? path.sliced(inside.size())
                                                                      : path;
    }
    QString destName(std::int32_t position) const {
        return list_.DesName(position).value_or(QString());
    }

    // A missing word is an error, as in a command line cut short.
    Status internalCommand(const QList<CommandWord>& line, std::uint32_t attributes) {
        const QString& command = line.first().text;
        const bool copy = command == QStringLiteral("Filecopy");
        if (!copy && command != QStringLiteral("Delete") &&
            command != QStringLiteral("SetFileAttributes"))
            return {};
        if (line.size() < (copy ? 3 : 2))
            return PlatformError::other(EINVAL);
        const QString name = local(line[1].text);
        if (copy) {
            const QString target = local(line[2].text);
            const Status copied = platform_.copyFile(dir_, name, target);
            // Which of the two paths was not found decides the message.
            return reported(copied,
                            platform_.attributes(dir_, FileName::fromText(name)) ? target : name);
        }
        if (command == QStringLiteral("Delete"))
            return deleteMatching(line[1]);
        return reported(platform_.setAttributes(dir_, FileName::fromText(name), attributes), name);
    }

    // Expands only the wildcards the user typed, and only in the last part
    // of the path; anything else names exactly one file.
    Status deleteMatching(const CommandWord& word) {
        const QString path = local(word.text);
        const qsizetype start = path.lastIndexOf(QLatin1Char('/')) + 1;
        const QStringView pattern = QStringView(path).sliced(start);
        const QList<bool> wildcard = word.wildcard.sliced(word.text.size() - path.size() + start);
        if (!wildcard.contains(true))
            return reported(platform_.removeFile(dir_, path), path);
        const QString folder = folderOf(path);
        QStringList matches;
        auto opened = folder == QStringLiteral(".") ? Result<DirHandle>(dir_)
                                                    : platform_.openDirectory(dir_.pathOf(folder));
        if (!opened) // a folder that is missing or cannot be read: a path error
            return PlatformError::other(opened.error().code);
        const Status listed = platform_.enumerate(*opened, [&](const DirEntry& entry) {
            const bool directory =
                entry.attributes && (*entry.attributes & FileAttribute::Directory);
            // As in a shell, only a typed "." matches a leading one (hidden files).
            const bool dotMatched =
                !entry.name.startsWith(QLatin1Char('.')) || pattern.startsWith(QLatin1Char('.'));
            if (!directory && dotMatched && wildcardMatch(pattern, wildcard, entry.name))
                matches.append(start == 0 ? entry.name : joinPath(folder, entry.name));
            return true;
        });
        if (!listed) // a folder that is missing or cannot be read: a path error
            return PlatformError::other(listed.error().code);
        if (matches.isEmpty())
            return PlatformError{ErrorKind::FileNotFound, ENOENT};
        for (const QString& match : matches) {
            if (const Status removed = platform_.removeFile(dir_, match); !removed)
                return removed;
        }
        return {};
    }

    // The system reports a missing folder on the way as "not found" too; to
    // the user only a missing file itself is "file not found".
    Status reported(const Status& status, const QString& path) const {
        if (status || status.kind() != ErrorKind::FileNotFound)
            return status;
        const auto folder = platform_.attributes(dir_, FileName::fromText(folderOf(path)));
        if (folder && (*folder & FileAttribute::Directory))
            return status;
        return PlatformError::other(status.error().code);
    }

    Platform& platform_;
    const FileListModel& list_;
    WorkbenchControls& controls_;
    const DirHandle dir_;
    const bool usesNewNames_;
    LeftOutNames leftOut_;
};

} // namespace

void BatchCommand::Execute(const DirHandle& directory) {
    const std::uint32_t attributes = controls_.checkedAttributes();
    const QString commandTemplate = controls_.batchCommand();
    controls_.addBatchCommandItem(commandTemplate);
    const QStringList words = templateWords(commandTemplate);
    BatchRun run(platform_, list_, controls_, directory,
                 commandTemplate.contains(kDestPlaceholder));
    Status status;
    if (isInternalTemplate(commandTemplate))
        status = run.internalCommands(words, attributes, list_.lastIndex());
    else if (holdsPlaceholder(commandTemplate))
        status = run.startOncePerFile(words, list_.lastIndex());
    else
        status = platform_.startProgram(argumentVector(words, fillWords(words, {}, {})));
    if (!status)
        ui_.showMessage(batchErrorMessage(status.kind()));
    if (const QString leftOut = run.leftOut().message(); !leftOut.isEmpty())
        ui_.showMessage(leftOut);
}

void BatchCommand::OpenCommandInterpreter() {
    Status started = PlatformError{ErrorKind::FileNotFound, ENOENT};
    for (const char* terminal : kTerminals) {
        started = platform_.startProgram({QLatin1String(terminal)});
        if (started || started.kind() != ErrorKind::FileNotFound)
            break;
    }
    if (!started)
        ui_.showMessage(batchErrorMessage(started.kind()));
}
