#pragma once
// The save dialog: the user picks the drive, directory, name and type of the
// listing file. It is hidden, never closed, after a choice, so it keeps its
// drive, directory and name between saves. It browses on its own and leaves
// the process's current directory, which the list's names depend on, alone.
#include "export/core/SaveTargetPrompt.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <array>
#include <optional>

class FolderList;
class Platform;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class LoadSave : public QDialog, public SaveTargetPrompt {
    Q_OBJECT
public:
    explicit LoadSave(Platform& platform, QWidget* owner = nullptr);

    // Sets the dialog up for saving a listing ("Save As...", the types
    // "*.csv", "*.rtf", "*.xls", type "csv"), shows it modally and waits.
    std::optional<SaveTarget> askSaveTarget() override;

    // The name box's text as last taken; empty after a cancel.
    const QString& SaveFileName() const { return saveFileName_; }
    // The last three letters of the picked type.
    const QString& SaveType() const { return saveType_; }
    // The directory a bare name is saved in.
    QString directory() const;

    QLineEdit* txtSearchSpec;
    QListWidget* filList;
    FolderList* dirList;
    QComboBox* drvList;
    QComboBox* Combo1;
    // Command1(1) is the default button, Command1(2) "Cancel".
    QPushButton* Command1(int index) const { return command1_[std::size_t(index - 1)]; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void takeName();
    void rereadLists();
    std::optional<QStringList> readFolder(const QString& directory);
    void rereadFiles();
    void showFiles(const QStringList& names);
    void driveChosen(int index);
    void directoryChanged(const QString& path);
    void showDriveOf(const QString& path);
    QString driveOf(const QString& path) const;
    bool nameKeyFiltered(QKeyEvent* event);
    void dropRefusedCharacters(const QString& edited);

    Platform& platform_;
    std::array<QPushButton*, 2> command1_{};
    std::array<QLabel*, 4> labels_{};
    QString pattern_;
    QString saveFileName_;
    QString saveType_;
    QHash<QString, QString> lastDirectory_; // per drive root
};
