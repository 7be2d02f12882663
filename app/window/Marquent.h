#pragma once
// The main window: source selection (drive, directory, file type), the
// pattern fields, the attribute boxes, the batch command line, the menus and
// the file list. It forwards events to the workbench procedures and gives
// them its controls' values.
#include "app/workbench/Navigation.h"
#include "app/workbench/Workbench.h"
#include "app/workbench/WorkbenchControls.h"
#include "filelist/core/FileListModel.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

class ControlFreeze;
class DirectoryList;
class ListPlus;
class LoadSave;
class PicShow;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Marquent : public QMainWindow, private WorkbenchControls {
    Q_OBJECT
public:
    // ui: where messages and the busy pointer go; real dialogs when null.
    // options: what the workbench is built with (see WorkbenchOptions).
    explicit Marquent(Platform& platform, WorkbenchUi* ui = nullptr, WorkbenchOptions options = {},
                      QWidget* parent = nullptr);
    ~Marquent() override;

    Workbench& workbench() { return *workbench_; }
    FileListModel& list();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MarquentInternals; // tests read the two flags

    // The controls by their names; control arrays by index. Tests find them by
    // the same object names.
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Attributes = nullptr;
    QComboBox* drvList = nullptr;
    QLineEdit* Dr = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command4 = nullptr;
    DirectoryList* dirList = nullptr;
    ListPlus* ListPlus1 = nullptr;
    QComboBox* Text1 = nullptr;
    QComboBox* Text2 = nullptr;
    QComboBox* Zeros = nullptr;
    QPushButton* Command2 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QLineEdit*, 2> R1{};
    QPushButton* Command5 = nullptr;
    QCheckBox* CheckN0 = nullptr;
    std::array<QCheckBox*, 4> Check1{}; // 1 Read-Only, 2 Hidden, 3 System
    QPushButton* Command1 = nullptr;
    QComboBox* Text3 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* CMDr = nullptr;

    QAction* Undo_Rename = nullptr;
    QAction* DeleteFileMenu = nullptr;
    QAction* SaveSc = nullptr;
    QAction* PrintC = nullptr;
    QAction* ExitNow = nullptr;
    std::array<QAction*, 2> FindInFile{};
    std::array<QAction*, 5> About{};
    QAction* qe = nullptr;

    // Set by a mouse press on Select that took the focus from the open
    // directory list, so the click does not open it again.
    bool SelectToggleGuard = false;
    bool Activated = false; // the first activation listed the directory

    void createControls();
    void createMenus();
    void createFreeze();
    void connectControls();
    void startUp();
    void activateOnce();
    void layoutForSize(QSize inner);
    void showCaptionColour();

    // The current name of the file whose row the last left click selected.
    std::optional<QString> clickedFileName();
    void listClicked();
    void disarmDelete();
    void listDoubleClicked();
    void deleteClicked();
    void headerClicked(int column);
    void typeBoxConfirmed();
    void selectClicked();
    // The focus left the directory drop-down or its box: it closes.
    void dropDownLeft(Qt::FocusReason reason);
    void closeDropDownByKey();
    void changeDirectory(const QString& path);
    void driveChanged(int index);
    void leaveDirectory();
    void showDirectory(const QString& directory);
    void refreshDrives();

    // WorkbenchControls
    QString pattern() const override;
    void setPattern(const QString& text) override;
    QString extension() const override;
    QString zeros() const override;
    void setZeros(const QString& text) override;
    QString replaceFrom() const override;
    QString replaceTo() const override;
    bool readOnlyChecked() const override;
    bool hiddenChecked() const override;
    bool systemChecked() const override;
    bool normalChecked() const override;
    QString headerCreationDate() const override;
    QString headerModifiedDate() const override;
    void setFileOperationRunning(bool running) override;
    void setRenameCaption(const QString& caption) override;
    void setRenameEnabled(bool enabled) override;
    void setUndoEnabled(bool enabled) override;
    void setTypeBoxText(const QString& text) override;
    void showListedDirectory(const QString& path) override;
    QString batchCommand() const override;
    void addBatchCommandItem(const QString& text) override;
    void setCommandCaption(const QString& text) override;
    QString windowCaption() const override;
    void setWindowCaption(const QString& caption) override;
    void setNameConflictNote(const QString& note) override;

    Platform& platform_;
    QString caption_;      // the title without the conflict note
    QString conflictNote_; // how many new names cannot be given, or empty
    std::unique_ptr<WorkbenchUi> ownUi_;
    WorkbenchUi& ui_;
    Navigation navigation_;
    std::unique_ptr<Workbench> workbench_;
    // Hidden between saves, so it keeps its folder and type.
    LoadSave* loadSave_ = nullptr;
    QPointer<PicShow> preview_;
    std::unique_ptr<ControlFreeze> freeze_;
    // The file the Delete item names, in the directory listed at the click:
    // read then, never again.
    QString deleteName_;
    DirHandle deleteDirectory_;
    // Set while Escape hands the focus back to the directory box, whose
    // focus would open the drop-down again.
    bool dropDownStaysShut_ = false;
};
