#pragma once
// The save dialog's directory list: the directory's ancestors from the root,
// then its subdirectories, each indented by its depth. A click (or Enter)
// on an entry enters it, so the highlighted entry is the directory saved into. Names come from the
// platform layer, so every directory can be entered whatever bytes its name holds.
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FolderList : public QListWidget {
    Q_OBJECT
public:
    // The subdirectories to list under a directory, in the order shown, or
    // nothing when it cannot be read. The dialog reads its files in the
    // same pass, so a directory is read once each time it is shown.
    using Reader = std::function<std::optional<QStringList>(const QString& directory)>;

    FolderList(Reader read, QWidget* parent);

    const QString& path() const { return path_; }
    // False, with nothing changed, when the directory cannot be read.
    bool setPath(const QString& directory);
    // Takes directory as the path without reading it: the next reread()
    // reads it, so a list that is never shown never reads.
    void startAt(const QString& directory);
    // Reads the entries again; a directory that is gone gives way to the
    // nearest ancestor that can still be read.
    void reread();
    // The full path of the entry at row.
    QString pathAt(int row) const;

signals:
    void changed(const QString& path);

protected:
    // The list changes under the pointer at the first click: the second
    // click of a double click must not enter what then lies there.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool fill(const QString& directory);

    Reader read_;
    QString path_;
};
