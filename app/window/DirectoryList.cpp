/*
 * Fills a list with a directory's ancestors, the directory itself and its subdirectories, indented
 * by depth. The label is only for display; the real path travels in the item's data. Picking an
 * entry just emits that path: the listener tries to enter it, then calls pointAt() to rebuild the
 * list or highlightDirectory() to put the selection back.
 */
#include "app/window/DirectoryList.h"

#include "platform/FileName.h"
#include "platform/Platform.h"

#include <QCollator>
#include <QFocusEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int kPathRole = Qt::UserRole;

// The root already ends in a slash, so "/" and "usr" give "/usr", not "//usr".
QString joined(const QString& directory, const QString& name) {
    return directory.endsWith(QLatin1Char('/')) ? directory + name
                                                : directory + QLatin1Char('/') + name;
}
} // namespace

DirectoryList::DirectoryList(Platform& platform, QWidget* parent)
    : QListWidget(parent), platform_(platform) {
    const auto enter = [this](QListWidgetItem* item) {
        emit directoryClicked(item->data(kPathRole).toString());
    };
    connect(this, &QListWidget::itemClicked, this, enter);
    // Enter on the entry the arrow keys picked.
    connect(this, &QListWidget::itemActivated, this, enter);
}

void DirectoryList::pointAt(const QString& directory) {
    directory_ = directory;
    clear();
    // Ancestors, each indented one step more, ending with the directory itself.
    QStringList chain;
    // "/usr/share" gives the chain "/", "/usr", "/usr/share": a slash at position 0 leads to the
    // root, which ends the loop.
    for (QString path = directory;;) {
        chain.prepend(path);
        if (path == QStringLiteral("/") || path.isEmpty())
            break;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        path = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString label =
            path == QStringLiteral("/") ? path : path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        auto* item = new QListWidgetItem(
            QString(depth * 2, QLatin1Char(' ')) + displayFileName(label), this);
        item->setData(kPathRole, path);
        ++depth;
    }
    // Taken before the subdirectories are added, while the last row is still the directory itself.
    directoryRow_ = count() - 1;
    highlightDirectory();

    // If the subdirectories cannot be read, the ancestors still stand as a way out.
    QStringList children = platform_.subdirectories(directory).valueOr({});
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(children.begin(), children.end(), collator);
    for (const QString& name : children) {
        auto* item =
            new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + displayFileName(name), this);
        item->setData(kPathRole, joined(directory, name));
    }
}

void DirectoryList::highlightDirectory() {
    setCurrentRow(directoryRow_);
}

// A row outside the list has no item and gives a null string.
QString DirectoryList::pathAt(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(kPathRole).toString() : QString();
}

void DirectoryList::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void DirectoryList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // Emitted once the base class is done, as a listener may hide the list.
    emit focusLost(event->reason());
}
