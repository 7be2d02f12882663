#include "Marquent.h"

#include "app/DialogUi.h"
#include "app/DirectoryList.h"
#include "app/Documentation.h"
#include "app/FileActions.h"
#include "app/KeyFilter.h"
#include "app/MenuShortcutPrecedence.h"
#include "app/NameRules.h"
#include "app/PicShow.h"
#include "export/LoadSave.h"
#include "export/MessageBoxUi.h"
#include "export/PrintSource.h"
#include "export/SaveSource.h"
#include "filelist/ListPlus.h"
#include "filelist/ListPlus1Definition.h"
#include "filelist/Sorting.h"
#include "platform/FileName.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

const QString kWindowCaption = QStringLiteral("Vellicor 7.02 : lndustrial Version");
constexpr int kMinimumInnerWidth = 800;
constexpr int kSnapOuterWidth = 810;
constexpr int kMinimumInnerHeight = 260;
constexpr int kSnapOuterHeight = 318;

QFont arial(double points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

template <typename W>
W* place(W* widget, const char* name, int x, int y, int w, int h, const QString& tip = {}) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    widget->setFont(arial(9));
    if (!tip.isEmpty())
        widget->setToolTip(tip);
    return widget;
}

QComboBox* editableList(QWidget* parent, const QStringList& items, const QString& text) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setEditText(text);
    // Left alone, the box counts a typed text that equals an item as that
    // item chosen, on Enter and on leaving the box; only the list chooses.
    QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    return box;
}

QGroupBox* frame(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setFlat(false);
    return box;
}

QString withTempDirectory(QString text) {
    return text.replace(QStringLiteral("C:\\Temp\\"), QDir::tempPath() + QLatin1Char('/'));
}

} // namespace

Marquent::Marquent(Platform& platform, WorkbenchUi* ui, QWidget* parent)
    : QMainWindow(parent), platform_(platform),
      ownUi_(ui ? nullptr : std::make_unique<DialogUi>(this)), ui_(ui ? *ui : *ownUi_),
      navigation_(platform, ui_) {
    setObjectName(QStringLiteral("Marquent"));
    setWindowTitle(kWindowCaption);
    setFont(arial(9));
    setCentralWidget(new QWidget(this));
    createControls();
    workbench_.reset(new Workbench(platform, list(), static_cast<WorkbenchControls&>(*this), ui_));
    createMenus();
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
    for (QObject* watched : std::initializer_list<QObject*>{centralWidget(), Dr, drvList, CheckN0,
                                                            Check1[1], Check1[2], Check1[3]})
        watched->removeEventFilter(this);
}

void Marquent::createControls() {
    QWidget* area = centralWidget();

    Frame4 = place(frame(area, QStringLiteral("Drive :")), "Frame4", 6, 3, 73, 44);
    drvList = place(new QComboBox(Frame4), "drvList", 9, 15, 59, 23);

    Frame3 = place(frame(area, QStringLiteral("Directory :")), "Frame3", 84, 3, 597, 44);
    Dr = place(new QLineEdit(Frame3), "Dr", 9, 15, 451, 22,
               QStringLiteral("Select Source Directory..."));
    Combo1 = place(
        editableList(Frame3,
                     {QStringLiteral("*.JPG"), QStringLiteral("*.GIF"), QStringLiteral("*.PNG"),
                      QStringLiteral("*.DOC"), QStringLiteral("*.TXT"), QStringLiteral("*.*"),
                      QStringLiteral("*.OCX"), QStringLiteral("*.DLL"), QStringLiteral("*.ZIP"),
                      QStringLiteral("*.RAR"), QStringLiteral("*.HTM"), QStringLiteral("*.MP3")},
                     QStringLiteral("*.*")),
        "Combo1", 465, 15, 65, 23, QStringLiteral("Selected File Type..."));
    Command4 =
        place(new QPushButton(QStringLiteral("Select"), Frame3), "Command4", 534, 15, 55, 22);

    ListPlus1 = new ListPlus(area);
    ListPlus1->setObjectName(QStringLiteral("ListPlus1"));
    ListPlus1->readProperties(listPlus1Properties());
    ListPlus1->setToolTip(listPlus1ToolTip());
    ListPlus1->setGeometry(6, 51, 784, 309);

    Frame1 = place(frame(area, QStringLiteral("Generate Filenames  :")), "Frame1", 6, 363, 678, 82);
    Text1 =
        place(editableList(Frame1,
                           {QStringLiteral("File#"), QStringLiteral("Case"),
                            QStringLiteral("LowerCase"), QStringLiteral("UpperCase"),
                            QStringLiteral("Replace Only"), QStringLiteral("Same"),
                            QStringLiteral("Random Lowercase"), QStringLiteral("Random UPPERcase")},
                           QStringLiteral("New_Filename_#")),
              "Text1", 8, 19, 411, 23,
              QStringLiteral(
                  "Filename and number, # is where the number will be placed in the filename..."));
    Text1->setFont(arial(9, true));
    Text1->lineEdit()->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    Text2 =
        place(editableList(Frame1,
                           {QStringLiteral(".???"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                            QStringLiteral(".gif"), QStringLiteral(".doc"), QStringLiteral(".mp3")},
                           QStringLiteral(".???")),
              "Text2", 423, 19, 57, 23, QStringLiteral("Change File Extentions or Not ..."));
    Zeros = place(
        editableList(Frame1,
                     {QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"),
                      QStringLiteral("0000"), QStringLiteral("00000"), QStringLiteral("000000")},
                     QStringLiteral("00000")),
        "Zeros", 487, 19, 81, 23, QStringLiteral("Type of numbering..."));
    Command2 = place(new QPushButton(QStringLiteral("Generate"), Frame1), "Command2", 579, 15, 89,
                     25, QStringLiteral("Create New filenames..."));
    Command2->setFont(arial(9.75, true, true));
    Label1[0] = place(new QLabel(QStringLiteral("Replace :"), Frame1), "Label1(0)", 8, 51, 57, 17);
    Label1[1] = place(new QLabel(QStringLiteral("With :"), Frame1), "Label1(1)", 300, 49, 30, 15);
    for (QLabel* label : Label1)
        label->setFont(arial(9, false, true));
    R1[0] =
        place(new QLineEdit(Frame1), "R1(0)", 64, 48, 233, 22, QStringLiteral("Replace Text..."));
    R1[1] = place(new QLineEdit(Frame1), "R1(1)", 336, 48, 233, 22,
                  QStringLiteral("With this Text..."));
    for (QLineEdit* box : R1)
        box->setMaxLength(20);
    Command5 = place(new QPushButton(QStringLiteral("Replace"), Frame1), "Command5", 579, 48, 89,
                     22, QStringLiteral("Replace Sections of Generated Destination filenames..."));
    Command5->setFont(arial(9, true, true));

    Attributes = place(frame(area, QStringLiteral("Set Attributes :")), "Attributes", 690, 363, 99,
                       82, QStringLiteral("Set file Attributes "));
    const QString attributeTip = QStringLiteral("Files Attributes...");
    CheckN0 = place(new QCheckBox(QStringLiteral("Normal"), Attributes), "CheckN(0)", 9, 15, 86, 15,
                    attributeTip);
    Check1[2] = place(new QCheckBox(QStringLiteral("Hidden"), Attributes), "Check1(2)", 9, 30, 73,
                      15, attributeTip);
    Check1[1] = place(new QCheckBox(QStringLiteral("Read-Only"), Attributes), "Check1(1)", 9, 45,
                      88, 15, attributeTip);
    Check1[3] = place(new QCheckBox(QStringLiteral("System"), Attributes), "Check1(3)", 9, 60, 68,
                      15, attributeTip);

    Command1 = place(new QPushButton(QStringLiteral("Start Renaming"), area), "Command1", 690, 453,
                     98, 43, QStringLiteral("Start the batch renaming process..."));
    Command1->setFont(arial(9.75, true, true));

    Frame2 = place(frame(area, QStringLiteral("Batch Command Line :")), "Frame2", 6, 447, 678, 49);
    Text3 =
        place(editableList(
                  Frame2,
                  {QStringLiteral("Delete Sourcefiles$"),
                   withTempDirectory(QStringLiteral("Filecopy Sourcefiles$ C:\\Temp\\Destnames$")),
                   QStringLiteral("SetFileAttributes Sourcefiles$")},
                  withTempDirectory(QStringLiteral("Filecopy Sourcefiles$ C:\\Temp\\Destnames$"))),
              "Text3", 9, 18, 514, 23,
              QStringLiteral("Run a command line for each of the source filenames..."));
    Command6 = place(new QPushButton(QStringLiteral("CMD"), Frame2), "Command6", 528, 15, 49, 25);
    Command3 = place(new QPushButton(QStringLiteral("Execute"), Frame2), "Command3", 581, 15, 89,
                     25, QStringLiteral("Run your own command line on source directory files..."));
    Command3->setFont(arial(9, true));
    CMDr = place(new QLabel(Frame2), "CMDr", 141, 0, 3, 15);
    CMDr->setForegroundRole(QPalette::Highlight);
    CMDr->adjustSize();

    // Drops down over the list, so it is made last and raised when shown.
    dirList = place(new DirectoryList(platform_, area), "dirList", 93, 18, 451, 210);
    dirList->hide();
}

void Marquent::createMenus() {
    const auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action =
            caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileOption"));
    Undo_Rename = item(file, "Undo_Rename", QStringLiteral("Undo Renaming..."));
    Undo_Rename->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Undo_Rename->setEnabled(false);
    // Not Delete: a Del meant for a box's text must never delete a file.
    new MenuShortcutPrecedence(this, {Undo_Rename});
    item(file, "UndoB", QStringLiteral("-"));
    DeleteFileMenu = item(file, "DeleteFileMenu", QStringLiteral("Delete"));
    DeleteFileMenu->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteFileMenu->setVisible(false);
    SaveSc = item(file, "SaveSc", QStringLiteral("Save Source Directory..."));
    PrintC = item(file, "PrintC", QStringLiteral("&Print Source Directory..."));
    item(file, "Ap", QStringLiteral("-"));
    ExitNow = item(file, "ExitNow", QStringLiteral("E&xit..."));

    QMenu* search = menuBar()->addMenu(QStringLiteral("Search"));
    search->setObjectName(QStringLiteral("Sfd"));
    FindInFile[0] = item(search, "FindInFile(0)", QStringLiteral("Search Source Filenames..."));
    FindInFile[1] =
        item(search, "FindInFile(1)", QStringLiteral("Search Inside Each Source File..."));

    QMenu* about = menuBar()->addMenu(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("FilE"));
    About[0] = item(about, "About(0)",
                    QStringLiteral("Rename and set attributes of up to 1,000,000 files at once."));
    About[1] = item(about, "About(1)", QStringLiteral("-"));
    About[2] =
        item(about, "About(2)",
             QStringLiteral(
                 "Remember : Long filenames will fragment the file table, this will slow down "
                 "the renaming process due "));
    About[3] = item(
        about, "About(3)",
        QStringLiteral("to relocation of large filenames in the file table. DEFRAG the hard disk "
                       "afterwards will greatly increase "));
    About[4] = item(about, "About(4)", QStringLiteral("the speed of file access..."));
    for (int i : {0, 2, 3, 4})
        About[size_t(i)]->setEnabled(false);
    item(about, "QW", QStringLiteral("-"));
    qe = item(about, "qe", QStringLiteral("Tolvane Web Site..."));
}

void Marquent::connectControls() {
    // The type box: an item chosen, or Enter typed.
    connect(Combo1, &QComboBox::activated, this, [this] { typeBoxConfirmed(); });
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, [this] { typeBoxConfirmed(); });
    // The directory box cannot be typed into; focus opens the list.
    KeyFilter::install(Dr, [](QChar) { return false; });
    Dr->installEventFilter(this);
    connect(Command4, &QPushButton::clicked, this, [this] { selectClicked(); });
    connect(dirList, &DirectoryList::focusLost, this, [this] {
        dirList->hide();
        SelectToggleGuard = true;
    });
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
    KeyFilter::install(Text1, acceptsNameKey);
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
    connect(ListPlus1, &ListPlus::headerClicked, this,
            [this](int column) { headerClicked(column); });
    connect(DeleteFileMenu, &QAction::triggered, this, [this] { deleteClicked(); });
    // A new listing holds no clicked row.
    connect(&list(), &FileListModel::rowsReplaced, this, [this] { disarmDelete(); });
    connect(ExitNow, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
    connect(qe, &QAction::triggered, this,
            [this] { (void)platform_.openWithShell(QUrl(installedDocumentation())); });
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
    const std::pair<int, int> sortKinds[] = {{1, 3}, {2, 3}, {3, 1}, {4, 1}, {5, 4}};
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
    if (event->type() == QEvent::WindowActivate)
        activateOnce();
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
        dirList->show();
        dirList->raise();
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

void Marquent::layoutForSize(QSize inner) {
    const int frameWidth = frameGeometry().width() - width();
    const int frameHeight = frameGeometry().height() - height();
    if (inner.width() < kMinimumInnerWidth)
        resize(kSnapOuterWidth - frameWidth, height());
    if (inner.height() < kMinimumInnerHeight)
        resize(width(), kSnapOuterHeight - frameHeight);
    const int w = inner.width();
    const int h = inner.height();
    ListPlus1->resize(w - 10, h - 190);
    Command1->move(w - 104, h - 45);
    Frame2->move(Frame2->x(), h - 50);
    Attributes->move(Attributes->x(), h - 135);
    Frame1->move(Frame1->x(), h - 135);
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
    disarmDelete();
    BusyPointer busy(ui_);
    SortButtonClick(list(), column);
}

void Marquent::typeBoxConfirmed() {
    workbench_->setTypeFilter(Combo1->currentText());
    workbench_->ListRefresh();
}

void Marquent::selectClicked() {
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

void Marquent::changeDirectory(const QString& path) {
    leaveDirectory();
    if (const auto current = navigation_.enter(path))
        showDirectory(*current);
}

void Marquent::driveChanged(int index) {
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

QString Marquent::pattern() const {
    return Text1->currentText();
}
void Marquent::setPattern(const QString& text) {
    Text1->setEditText(text);
}
QString Marquent::extension() const {
    return Text2->currentText();
}
QString Marquent::zeros() const {
    return Zeros->currentText();
}
void Marquent::setZeros(const QString& text) {
    Zeros->setEditText(text);
}
QString Marquent::replaceFrom() const {
    return R1[0]->text();
}
QString Marquent::replaceTo() const {
    return R1[1]->text();
}
bool Marquent::readOnlyChecked() const {
    return Check1[1]->isChecked();
}
bool Marquent::hiddenChecked() const {
    return Check1[2]->isChecked();
}
bool Marquent::systemChecked() const {
    return Check1[3]->isChecked();
}
bool Marquent::normalChecked() const {
    return CheckN0->isChecked();
}
QString Marquent::headerCreationDate() const {
    return ListPlus1->GetDate1();
}
QString Marquent::headerModifiedDate() const {
    return ListPlus1->GetDate2();
}
void Marquent::setRenameCaption(const QString& caption) {
    Command1->setText(caption);
}
void Marquent::setRenameEnabled(bool enabled) {
    // A disabled button hands its focus on to the next box, the batch
    // command line, whose text the next keys would overwrite: the list
    // takes it instead.
    if (!enabled && Command1->hasFocus())
        ListPlus1->setFocus(Qt::OtherFocusReason);
    Command1->setEnabled(enabled);
}
void Marquent::setUndoEnabled(bool enabled) {
    Undo_Rename->setEnabled(enabled);
}
void Marquent::setTypeBoxText(const QString& text) {
    Combo1->setEditText(text);
}
QString Marquent::batchCommand() const {
    return Text3->currentText();
}
void Marquent::addBatchCommandItem(const QString& text) {
    const QString shown = Text3->currentText();
    Text3->addItem(text);
    Text3->setEditText(shown);
}
void Marquent::setCommandCaption(const QString& text) {
    CMDr->setText(text);
    CMDr->adjustSize();
}
QString Marquent::windowCaption() const {
    return windowTitle();
}
void Marquent::setWindowCaption(const QString& caption) {
    setWindowTitle(caption);
}
