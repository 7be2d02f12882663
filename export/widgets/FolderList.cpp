/*
 * Shows a directory's ancestors and subdirectories as one indented list and enters the entry that
 * is clicked or activated. Entries carry their full path under kPathRole, so labels serve for
 * display only. Clicks and reread() go through setPath, which lets fill read the directory before
 * it touches the list and emits changed only when the path differs.
 */
#include "export/widgets/FolderList.h"

#include "platform/FileName.h"

#include <QDir>
#include <QMouseEvent>

namespace {
constexpr int kPathRole = Qt::UserRole;

QString joined(const QString& directory, const QString& name) {
    return directory == u"/" ? directory + name : directory + QLatin1Char('/') + name;
}

// "/usr/share" gives "/", "/usr", "/usr/share"; the index in the chain is also the entry's depth.
QStringList ancestorsOf(const QString& directory) {
    QStringList chain{QStringLiteral("/")};
    for (const QString& part : directory.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        chain.append(joined(chain.last(), part));
    return chain;
}
} // namespace

FolderList::FolderList(Reader read, QWidget* parent) : QListWidget(parent), read_(std::move(read)) {
    // The path is copied out first, because setPath clears the list and deletes this item.
    const auto enter = [this](QListWidgetItem* item) { setPath(item->data(kPathRole).toString()); };
    connect(this, &QListWidget::itemClicked, this, enter);
    connect(this, &QListWidget::itemActivated, this, enter);
}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

QString FolderList::pathAt(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(kPathRole).toString() : QString();
}

bool FolderList::setPath(const QString& directory) {
    const QString clean = QDir::cleanPath(directory);
    if (!fill(clean))
        return false;
    if (clean != path_) {
        path_ = clean;
        emit changed(path_);
    }
    return true;
}

void FolderList::startAt(const QString& directory) {
    path_ = QDir::cleanPath(directory);
}

void FolderList::reread() {
    QString directory = path_;
    // Climbs one level per failed read and stops at "/" even when that fails too; path_ then keeps
    // its old value.
    while (!setPath(directory) && directory != u"/")
        directory = QDir::cleanPath(directory + QStringLiteral("/.."));
}

bool FolderList::fill(const QString& directory) {
    const std::optional<QStringList> subdirectories = read_(directory);
    if (!subdirectories)
        return false;
    clear();
    const auto add = [this](const QString& label, const QString& path, int depth) {
        auto* entry = new QListWidgetItem(
            QString(depth * 2, QLatin1Char(' ')) + displayFileName(label), this);
        entry->setData(kPathRole, path);
    };
    const QStringList chain = ancestorsOf(directory);
    for (int depth = 0; depth < chain.size(); ++depth)
        add(depth == 0 ? chain[0] : chain[depth].section(QLatin1Char('/'), -1), chain[depth],
            depth);
    // The chain's last entry is the directory itself; its subdirectories follow below.
    setCurrentRow(int(chain.size()) - 1);
    for (const QString& name : *subdirectories)
        add(name, joined(directory, name), int(chain.size()));
    return true;
}
