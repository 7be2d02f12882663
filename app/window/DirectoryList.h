#pragma once
// The drop-down directory list: the current directory's ancestors, then its
// subdirectories. Names come from the platform layer, so every directory,
// whatever bytes its name holds, can be entered.
#include <QListWidget>

class Platform;

class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    DirectoryList(Platform& platform, QWidget* parent);

    void pointAt(const QString& directory);
    // Highlights the pointed-at directory again, after another entry was
    // picked but could not be entered.
    void highlightDirectory();
    const QString& directory() const { return directory_; }
    // The full path of the entry at row.
    QString pathAt(int row) const;

signals:
    void directoryClicked(const QString& path);
    void focusLost(Qt::FocusReason reason);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // A click enters a directory, so a double click is the one click it
    // started with: the entry that then lies under the pointer is not entered.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Platform& platform_;
    QString directory_;
    int directoryRow_ = -1;
};
