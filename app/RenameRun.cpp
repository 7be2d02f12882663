#include "app/RenameRun.h"

#include "filetimes/FileDates.h"
#include "platform/FileAttributes.h"

#include <QLocale>

namespace {

constexpr int kProgressEvery = 20;

// A new name must stay a plain name in this directory: a "/" would move the
// file elsewhere, and "." or ".." are not files.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

// The rename never replaces, so it is simply tried: a normal file already
// holding the new name (not merely a new spelling of this one) means the row
// is left as it is, without a message, as the lookup before it would have.
bool RenameRun::skipsSilently(const PlatformError& error, const QString& src,
                              const QString& dst) const {
    return error.kind == ErrorKind::FileExists && src.toLower() != dst.toLower() &&
           platform_.isNormalFile(directory_, dst);
}

void RenameRun::reportRenameError(const PlatformError& error, const QString& target) {
    switch (error.kind) {
    case ErrorKind::FileNotFound: // the file went away since the listing
        return;
    case ErrorKind::FileExists:
        ui_.showMessage(QStringLiteral("Cannot rename to '") + target +
                        QStringLiteral("' because that filename aready exists..."));
        return;
    case ErrorKind::Other:
        ui_.showMessage(QStringLiteral("Read-Only media or file name conflict Error occured."));
        return;
    }
}

void RenameRun::treatFile(std::size_t index, const QString& date1, const QString& date2) {
    const QString src = UndoSource.text(index);
    const QString dst = UndoDest.text(index);
    // A row without a name is no file of the directory.
    if (src.isEmpty())
        return;
    const DirHandle& dir = directory_;
    if (!date1.isEmpty() || !date2.isEmpty()) {
        const auto dated = SetFileDates(platform_, dir, src, date1, date2);
        if (!dated)
            reportRenameError(dated.error(), dst);
    }
    if (AttrValue != -1) {
        if (const Status set = platform_.setAttributes(dir, src, std::uint32_t(AttrValue)); !set)
            reportRenameError(set.error(), dst);
    }
    if (src == dst)
        return;
    if (!isPlainName(dst)) {
        reportRenameError(PlatformError::other(EINVAL), dst);
    } else if (const Status moved = platform_.rename(dir, src, dst); moved) {
        renamed_[index] = true;
    } else if (!skipsSilently(moved.error(), src, dst)) {
        reportRenameError(moved.error(), dst);
    }
}

// The pairs as shown when the run starts: the window handles events during
// the run, and a sort, a new listing or a new generation then must not
// change which file gets which name.
void RenameRun::takePairs() {
    const std::int32_t last = list_.lastIndex();
    const std::size_t entries = std::size_t(std::max(last + 1, 0));
    UndoSource.reset(entries);
    UndoDest.reset(entries);
    renamed_.assign(entries, false);
    for (std::int32_t index = 0; index <= last; ++index) {
        const std::int32_t row = list_.rowAt(index);
        UndoSource.set(std::size_t(index), list_.cellUtf8(FileListModel::SourceColumn, row));
        UndoDest.set(std::size_t(index), list_.cellUtf8(FileListModel::DesColumn, row));
    }
}

void RenameRun::RenameFiles(const DirHandle& directory) {
    controls_.setUndoEnabled(true);
    controls_.setRenameEnabled(false);
    {
        BusyPointer busy(ui_);
        const bool anyChecked = controls_.readOnlyChecked() || controls_.hiddenChecked() ||
                                controls_.systemChecked() || controls_.normalChecked();
        AttrValue = !anyChecked ? -1
                                : (controls_.readOnlyChecked() ? FileAttribute::ReadOnly : 0) |
                                      (controls_.hiddenChecked() ? FileAttribute::Hidden : 0) |
                                      (controls_.systemChecked() ? FileAttribute::System : 0);
        // The run stays in the directory it was started in, whatever is
        // chosen while it lets events through; its undo goes there too.
        directory_ = directory;
        takePairs();
        const QString date1 = controls_.headerCreationDate();
        const QString date2 = controls_.headerModifiedDate();
        const QLocale locale = QLocale::system();
        // The caption changes every 20 files; the window draws it once a frame.
        EventPacer pacer(clock);

        for (std::size_t index = 0; index < UndoSource.size(); ++index) {
            treatFile(index, date1, date2);
            if (index % kProgressEvery == 0) {
                controls_.setRenameCaption(locale.toString(qulonglong(index)) +
                                           QStringLiteral("\nRenamed"));
                if (pacer.due())
                    ui_.letEventsRun();
            }
        }
        if (pacer.heldBack())
            ui_.letEventsRun();
        controls_.setTypeBoxText(controls_.extension());
        controls_.setRenameCaption(QStringLiteral("Start Renaming"));
    }
    controls_.setRenameEnabled(true);
}

void RenameRun::RestoreNames() {
    controls_.setUndoEnabled(false);
    controls_.setRenameEnabled(false);
    for (std::size_t index = 0; index < UndoSource.size(); ++index) {
        // Entries the run could not rename name another file now: leave it be.
        if (!renamed_[index])
            continue;
        // A file holding the former name again makes the rename fail, as
        // the rename never replaces; errors are ignored here.
        const QString source = UndoSource.text(index);
        const QString dest = UndoDest.text(index);
        if (dest != source)
            (void)platform_.rename(directory_, dest, source);
    }
    controls_.setRenameEnabled(true);
}
