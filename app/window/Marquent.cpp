#include "app/window/Marquent.h"

#include "app/window/ControlFreeze.h"
#include "app/window/DialogUi.h"
#include "app/window/DirectoryList.h"
#include "app/window/KeyFilter.h"
#include "app/window/PicShow.h"
#include "app/window/ProgramIcon.h"
#include "app/workbench/Documentation.h"
#include "app/workbench/FileActions.h"
#include "app/workbench/NameRules.h"
#include "export/core/SaveSource.h"
#include "export/widgets/LoadSave.h"
#include "export/widgets/MessageBoxUi.h"
#include "export/widgets/PrintSource.h"
#include "filelist/core/Sorting.h"
#include "filelist/widgets/ListPlus.h"
#include "platform/FileName.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace {

const QString kWindowCaption = QStringLiteral("Vellicor 7.02 : lndustrial Version");

} // namespace

Marquent::Marquent(Platform& platform, WorkbenchUi* ui, WorkbenchOptions options, QWidget* parent)
    : QMainWindow(parent), platform_(platform),
      ownUi_(ui ? nullptr : std::make_unique<DialogUi>(this)), ui_(ui ? *ui : *ownUi_),
      navigation_(platform, ui_) {
    setObjectName(QStringLiteral("Marquent"));
    setWindowCaption(kWindowCaption);
    // The dialogs this window owns show it too.
    setWindowIcon(programIcon());
    setCentralWidget(new QWidget(this));
    createControls();
    workbench_.reset(new Workbench(platform, list(), static_cast<WorkbenchControls&>(*this), ui_,
                                   std::move(options)));
    createMenus();
    createFreeze();
    loadSave_ = new LoadSave(platform_, this);
    connectControls();
    centralWidget()->installEventFilter(this);
    move(15, 57);
    resize(898, 501);
    startUp();
}

Marquent::~Marquent() {
    // The children outlive this part of the window while they are deleted;
    // their focus and other events must not reach it any more.
    dirList->disconnect(this);
    for (QObject* watched : std::initializer_list<QObject*>{
             centralWidget(), Dr, dirList, drvList, CheckN0, Check1[1], Check1[2], Check1[3]})
        watched->removeEventFilter(this);
    // The preview is a window of its own, without a parent to take it along.
    delete preview_;
}

void Marquent::connectControls() {
    // The type box: an item chosen, or Enter typed.
    connect(Combo1, &QComboBox::activated, this, [this] { typeBoxConfirmed(); });
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, [this] { typeBoxConfirmed(); });
    // The directory box cannot be typed into; focus opens the list.
    KeyFilter::install(Dr, [](QChar) { return false; });
    Dr->installEventFilter(this);
    connect(Command4, &QPushButton::clicked, this, [this] { selectClicked(); });
    connect(dirList, &DirectoryList::focusLost, this,
            [this](Qt::FocusReason reason) { dropDownLeft(reason); });
    dirList->installEventFilter(this);
    connect(dirList, &DirectoryList::directoryClicked, this,
            [this](const QString& path) { changeDirectory(path); });
    connect(drvList, &QComboBox::activated, this, [this](int index) { driveChanged(index); });
    drvList->installEventFilter(this);

    // Generation triggers; typing alone does not generate.
    connect(Command2, &QPushButton::clicked, this, [this] { workbench_->Generate(); });
    connect(Text1, &QComboBox::activated, this, [this] { workbench_->patternChosen(); });
    connect(Text2, &QComboBox::activated, this, [this] { workbench_->Generate(); });
    connect(Zeros, &QComboBox::activated, this, [this] { workbench_->Generate(); });
    connect(Command5, &QPushButton::clicked, this, [this] { workbench_->replaceClicked(); });
    // An editable box keeps the focus itself and hands typed keys straight
    // to its line edit, past any filter there: the filters sit on the boxes.
    KeyFilter::install(Text1, acceptsPatternKey);
    KeyFilter::install(R1[0], acceptsNameKey);
    KeyFilter::install(R1[1], acceptsNameKey);
    KeyFilter::install(
        Text2, [this](QChar key) { return acceptsExtensionKey(Text2->currentText(), key); });

    // "Normal" and the three others exclude each other on a mouse press.
    CheckN0->installEventFilter(this);
    for (int i = 1; i <= 3; ++i)
        Check1[size_t(i)]->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, [this] { workbench_->StartRenaming(); });
    connect(Undo_Rename, &QAction::triggered, this, [this] { workbench_->UndoRenaming(); });

    connect(Command3, &QPushButton::clicked, this, [this] { workbench_->Execute(); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { workbench_->OpenCommandInterpreter(); });
    connect(FindInFile[0], &QAction::triggered, this,
            [this] { workbench_->Search(Workbench::SearchScope::FileNames); });
    connect(FindInFile[1], &QAction::triggered, this,
            [this] { workbench_->Search(Workbench::SearchScope::FileContents); });

    connect(SaveSc, &QAction::triggered, this, [this] {
        SaveSource(list(), platform_, workbench_->directory(), *loadSave_, ui_,
                   screenTwipsPerPixel(*this));
    });
    connect(PrintC, &QAction::triggered, this,
            [this] { PrintSource(list(), platform_, workbench_->directory(), ui_); });

    connect(ListPlus1, &ListPlus::Click, this, [this] { listClicked(); });
    connect(ListPlus1, &ListPlus::DblClick, this, [this] { listDoubleClicked(); });
    // Del must act on the line the user sees: a key that moves it leaves no
    // file named by an older click.
    connect(ListPlus1, &ListPlus::currentMovedByKey, this, [this] { disarmDelete(); });
    connect(ListPlus1, &ListPlus::headerClicked, this,
            [this](int column) { headerClicked(column); });
    connect(DeleteFileMenu, &QAction::triggered, this, [this] { deleteClicked(); });
    // A new listing holds no clicked row.
    connect(&list(), &FileListModel::rowsReplaced, this, [this] { disarmDelete(); });
    connect(ExitNow, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
    connect(qe, &QAction::triggered, this,
            [this] { (void)platform_.openWithShell(QUrl(installedDocumentation())); });
}

void Marquent::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The caption colour comes from the palette and is checked against it.
    if (event->type() == QEvent::PaletteChange && CMDr)
        showCaptionColour();
}

void Marquent::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, whatever else is open.
    QMainWindow::closeEvent(event);
    QCoreApplication::exit(0);
}

void Marquent::startUp() {
    workbench_->setTypeFilter(QStringLiteral("*"));
    const std::pair<int, const char*> captions[] = {{0, "No."},
                                                    {1, "Creation Dates"},
                                                    {2, "Modified Dates"},
                                                    {3, "Current Filenames"},
                                                    {4, "New Filenames"},
                                                    {5, "Size"}};
    for (const auto& [index, caption] : captions)
        ListPlus1->NameButton(index, QLatin1String(caption));
    const std::pair<int, FileListModel::SortKind> sortKinds[] = {{1, FileListModel::Date},
                                                                 {2, FileListModel::Date},
                                                                 {3, FileListModel::Text},
                                                                 {4, FileListModel::Text},
                                                                 {5, FileListModel::Decimal}};
    for (const auto& [column, kind] : sortKinds)
        list().ASearchTypes(column, kind);
    ListPlus1->setCSelect(5);
    ListPlus1->UserControl_Resize();
    const QString current = navigation_.start();
    Dr->setText(displayFileName(current));
    dirList->pointAt(current);
    refreshDrives();
}

bool Marquent::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        activateOnce();
        // Back from a file manager, say, that moved the folder meanwhile.
        showListedDirectory(platform_.currentDirectory());
    }
    // Without a window manager a window may never be activated: list anyway,
    // once the window is up.
    if (event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] { activateOnce(); });
    return QMainWindow::event(event);
}

void Marquent::activateOnce() {
    if (Activated)
        return;
    Activated = true;
    workbench_->ListRefresh();
}

bool Marquent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize && !isMinimized())
        layoutForSize(static_cast<QResizeEvent*>(event)->size());
    else if (watched == Dr && event->type() == QEvent::FocusIn) {
        if (!dropDownStaysShut_) {
            dirList->show();
            dirList->raise();
        }
    } else if (watched == Dr && event->type() == QEvent::FocusOut) {
        // Tab passing the box closes the drop-down; a click into it keeps it.
        const QWidget* next = QApplication::focusWidget();
        if (next != dirList && !dirList->isAncestorOf(next))
            dropDownLeft(static_cast<QFocusEvent*>(event)->reason());
    } else if ((watched == Dr || watched == dirList) && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && dirList->isVisible()) {
        closeDropDownByKey();
        return true;
    } else if (watched == drvList && event->type() == QEvent::FocusIn) {
        refreshDrives();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == CheckN0) {
            for (int i = 1; i <= 3; ++i)
                Check1[size_t(i)]->setChecked(false);
        } else if (watched == Check1[1] || watched == Check1[2] || watched == Check1[3]) {
            CheckN0->setChecked(false);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

FileListModel& Marquent::list() {
    return ListPlus1->model();
}

std::optional<QString> Marquent::clickedFileName() {
    const std::optional<std::int32_t> position = ListPlus1->clickedPosition();
    if (!position || *position > list().lastIndex())
        return std::nullopt;
    return list().SourceName(*position);
}

void Marquent::listClicked() {
    // Only a click on a file's row aims Delete; any other click disarms it.
    const std::optional<QString> name = clickedFileName();
    if (!name || name->isEmpty()) {
        disarmDelete();
        return;
    }
    deleteName_ = *name;
    // Kept with its directory: a later change of directory must not turn the
    // item onto a file of the same name elsewhere.
    deleteDirectory_ = workbench_->directory();
    DeleteFileMenu->setText(QStringLiteral("Delete ' ") + displayFileName(deleteName_) +
                            QStringLiteral(" '..."));
    DeleteFileMenu->setVisible(true);
    // A hidden action reads as disabled, so a run that froze it while hidden
    // gives it back disabled: enable it again here, or after a running freeze.
    freeze_->setEnabled(DeleteFileMenu, true);
}

void Marquent::disarmDelete() {
    DeleteFileMenu->setVisible(false);
    deleteName_.clear();
    deleteDirectory_ = {};
}

void Marquent::deleteClicked() {
    if (deleteName_.isEmpty())
        return;
    const DirHandle directory = deleteDirectory_;
    const QString name = deleteName_;
    disarmDelete();
    workbench_->DeleteListedFile(directory, name);
}

void Marquent::listDoubleClicked() {
    const std::optional<QString> clicked = clickedFileName();
    // A row without a name is no file of the directory.
    if (!clicked || clicked->isEmpty())
        return;
    const QString& name = *clicked;
    const DirHandle& dir = workbench_->directory();
    switch (openActionFor(name, platform_.isProgram(dir, name))) {
    case OpenAction::Preview: {
        if (!preview_)
            preview_ = new PicShow;
        // Only a regular file of a picture's length: a pipe or a device
        // would block or never end.
        const auto content = platform_.readWholeFile(dir, name, PicShow::maxFileBytes);
        preview_->showPicture(content ? *content : QByteArray());
        return;
    }
    case OpenAction::Nothing:
        return;
    case OpenAction::OpenWithShell:
        // The full path as a file URL: the opener cannot take the name for
        // an address or an option; a moved directory opens nothing. An
        // application handed a pipe or a device would hang on it or read it
        // forever.
        if (dir.pathStillLeadsHere() && platform_.isRegularFile(dir, name))
            (void)platform_.openWithShell(fileUrl(dir.pathOf(name)));
        return;
    }
}

void Marquent::headerClicked(int column) {
    if (workbench_->operationRunning())
        return;
    disarmDelete();
    BusyPointer busy(ui_);
    SortButtonClick(list(), column);
    // Which of two rows gets a name first follows the order shown.
    workbench_->CheckNewNames();
}

void Marquent::typeBoxConfirmed() {
    if (workbench_->operationRunning())
        return;
    workbench_->setTypeFilter(Combo1->currentText());
    workbench_->ListRefresh();
}

void Marquent::selectClicked() {
    if (workbench_->operationRunning())
        return;
    Undo_Rename->setEnabled(false);
    if (!SelectToggleGuard) {
        dirList->setVisible(!dirList->isVisible());
        if (dirList->isVisible()) {
            dirList->raise();
            dirList->setFocus();
        }
    }
    SelectToggleGuard = false;
}

void Marquent::dropDownLeft(Qt::FocusReason reason) {
    if (!dirList->isVisible())
        return;
    dirList->hide();
    // Only the press on "Select" that took the focus away must not open
    // the list again; after a click elsewhere the next press opens it.
    SelectToggleGuard = reason == Qt::MouseFocusReason && QApplication::focusWidget() == Command4;
}

void Marquent::closeDropDownByKey() {
    dirList->hide();
    if (Dr->hasFocus())
        return;
    dropDownStaysShut_ = true;
    Dr->setFocus(Qt::OtherFocusReason);
    dropDownStaysShut_ = false;
}

// A change of directory waits while an operation runs: it takes effect for
// the next listing, never inside the operation.
void Marquent::changeDirectory(const QString& path) {
    if (workbench_->operationRunning())
        return;
    leaveDirectory();
    if (const auto current = navigation_.enter(path))
        showDirectory(*current);
    else
        dirList->highlightDirectory();
}

void Marquent::driveChanged(int index) {
    if (workbench_->operationRunning())
        return;
    const auto current = navigation_.enterVolume(drvList->itemText(index));
    if (!current) {
        refreshDrives(); // back to the volume in force
        return;
    }
    leaveDirectory();
    showDirectory(*current);
}

void Marquent::leaveDirectory() {
    Undo_Rename->setEnabled(false);
    // Header dates belong to the old directory.
    ListPlus1->ClearDate();
}

void Marquent::showDirectory(const QString& directory) {
    Dr->setText(displayFileName(directory));
    dirList->pointAt(directory);
    workbench_->ListRefresh();
}

void Marquent::refreshDrives() {
    const DriveChoice choice = navigation_.drives(
        dirList->directory().isEmpty() ? platform_.currentDirectory() : dirList->directory());
    drvList->clear();
    drvList->addItems(choice.roots);
    drvList->setCurrentIndex(choice.current);
}
